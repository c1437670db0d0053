// A template with names from the address book: a new project from a shipped
// business-card template; in Step III the address book opened from its
// panel, a first contact made, its name and company typed and transferred
// onto the card; a second contact made and transferred, which rewrites those
// inscriptions; the second contact opened again from the tree and its name
// changed, so that the card gets a shadow, looked at with the right button
// and taken over with a double click. Step VI saves the page for a print
// shop as a TIFF file at 300 dpi; the card as saved holds the second
// contact's new name.

#include "Journey.h"
#include "JourneySteps.h"
#include "JourneyWorld.h"

#include "foundation/controls/VelCImage.h"
#include "model/Card.h"
#include "model/CardsList.h"
#include "model/Shadows.h"
#include "model/cardwindow/CardWindow.h"
#include "model/inscriptions/InscriptionElement.h"
#include "workbench/makeup/MakeUp.h"
#include "workbench/printing/MakeUpImages.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QScreen>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The texts of the card's inscriptions, one line each, in child order.
QStringList InscriptionTexts(const TCard* card) {
    QStringList texts;
    for (int i = 0; card && i < card->ChildCount(); ++i)
        if (const auto* inscription = dynamic_cast<const TInscriptionElement*>(card->GetChild(i)))
            texts << inscription->Lines().join(QLatin1Char('\n'));
    return texts;
}

// The texts the inscriptions of a card folder (its "Source" or a shadow of
// it) hold on disk.
QStringList StoredInscriptionTexts(const QString& folder) {
    QStringList texts;
    QDirIterator it(folder, {QStringLiteral("inscription.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            texts << QString::fromUtf8(file.readAll()).trimmed();
    }
    texts.sort();
    return texts;
}

// The contact windows on the screen, in the order they opened.
QList<QWidget*> ContactWindowsShown() {
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("TAddressSlipView") && window->isVisible())
            windows << window;
    return windows;
}

// The contact window that is new beside those the user has seen.
QWidget* NewContactWindow(const QList<QWidget*>& seen) {
    QWidget* found = nullptr;
    User::WaitFor([&] {
        for (QWidget* window : ContactWindowsShown())
            if (!seen.contains(window))
                found = window;
        return found != nullptr;
    });
    if (!found)
        ADD_FAILURE() << "no new contact window showed";
    return found;
}

// The value fields of a contact window's cells, from the top down.
QList<QWidget*> ValueFields(QWidget* contact) {
    QList<QWidget*> fields;
    for (QWidget* field : contact->findChildren<QWidget*>(QStringLiteral("edit")))
        if (field->isVisible())
            fields << field;
    std::sort(fields.begin(), fields.end(),
              [](QWidget* a, QWidget* b) { return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y(); });
    return fields;
}

// Clicks into the cell's value, after its text, and types.
bool TypeInto(QWidget* field, const QString& text) {
    if (!User::Click(field))
        return false;
    User::Key(Qt::Key_End);
    User::Type(text);
    return true;
}

// A new contact from the address book's "Create" button with its name and
// company typed into the first and third cells (Name, Tel, Company).
QWidget* CreateContact(QWidget* book, const QString& name, const QString& company) {
    const QList<QWidget*> seen = ContactWindowsShown();
    if (!User::Click(User::Find(QStringLiteral("create_slip_button"), book)))
        return nullptr;
    QWidget* contact = NewContactWindow(seen);
    if (!contact)
        return nullptr;
    const QList<QWidget*> fields = ValueFields(contact);
    if (fields.size() != 3) {
        ADD_FAILURE() << "a new contact shows " << fields.size() << " cells, not Name, Tel and Company";
        return nullptr;
    }
    if (!TypeInto(fields[0], name) || !TypeInto(fields[2], company))
        return nullptr;
    return contact;
}

// A window dragged by a part of its frame so that its top left corner comes
// to the point of the screen.
bool MoveWindow(QWidget* window, const QString& part, QPoint to) {
    QWidget* handle = User::Find(part, window);
    if (!handle)
        return false;
    const QPoint grab(handle->width() / 2, handle->height() / 2);
    if (!User::Drag(handle, grab, grab + to - window->pos()))
        return false;
    EXPECT_LE((window->pos() - to).manhattanLength(), 2) << "the window did not follow " << part.toStdString();
    return true;
}

// The contact window dragged by its header to stand below the card.
bool MoveBelowCard(QWidget* contact) {
    TCardWindow* window = CurrentCardWindow();
    if (!window)
        return false;
    const QPoint card = window->CardPanel()->mapToGlobal(QPoint(0, window->CardPanel()->height() + 20));
    return MoveWindow(contact, QStringLiteral("header_image"), card);
}

// A point of the card window's shadow panel that the card panel leaves
// uncovered: its strip on the right, below the panel's delete button.
QPoint UncoveredShadowPoint(QWidget* shadowPanel) {
    return QPoint(shadowPanel->width() - 5, shadowPanel->height() * 2 / 3);
}

} // namespace

TEST(Journey, ATemplateNamedThroughTwoContactsWithAShadowSavedForAPrintShop) {
    JourneyWorld world;
    // A fixed day: the shadows' and the print-shop folder's names and the
    // pictures are the same from run to run.
    const QByteArray clock = qgetenv("BRINDLE_CLOCK");
    qputenv("BRINDLE_CLOCK", "2026-03-02T10:00:00");
    const auto putClockBack = qScopeGuard([&] { qputenv("BRINDLE_CLOCK", clock); });
    QString cardFolder;
    const int run = RunProgram([&] {
        TCard* card = Journey::FirstStartWithANewBusinessCard();
        ASSERT_TRUE(card);
        ASSERT_FALSE(Journey::ChooseFirstTemplate(card).isEmpty());
        const QStringList templateTexts = InscriptionTexts(card);

        // Step III: the address book from its panel at the bottom left,
        // once the step's help over the card is closed.
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("step3_button"))));
        ASSERT_TRUE(Journey::CloseExpectedStepHelp());
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("address_book_button"))));
        QWidget* book = User::Window("TAddressBookPanel");
        ASSERT_TRUE(book);
        // At the screen's right edge, off the card.
        const int right = book->screen()->geometry().right() + 1;
        ASSERT_TRUE(MoveWindow(book, QStringLiteral("header_image"), QPoint(right - book->width(), 60)));

        // The first contact, transferred onto the card: its name and
        // company come as two new inscriptions beside the template's.
        QWidget* anna = CreateContact(book, QStringLiteral("Anna Berg"), QStringLiteral("Berg Studio"));
        ASSERT_TRUE(anna);
        ASSERT_TRUE(MoveBelowCard(anna));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("slip_to_card_button"), anna)));
        ASSERT_TRUE(User::WaitFor([&] { return InscriptionTexts(card).size() == templateTexts.size() + 2; }))
            << InscriptionTexts(card).join(", ").toStdString();
        EXPECT_TRUE(InscriptionTexts(card).contains(QStringLiteral("Anna Berg")));
        EXPECT_TRUE(InscriptionTexts(card).contains(QStringLiteral("Berg Studio")));
        User::Picture(QStringLiteral("step3-contact-on-card"));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("close_button"), anna)));

        // The second contact, transferred: the same two inscriptions now
        // carry its name and company; nothing new comes.
        QWidget* boris = CreateContact(book, QStringLiteral("Boris Lind"), QStringLiteral("Lind Print"));
        ASSERT_TRUE(boris);
        ASSERT_TRUE(MoveBelowCard(boris));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("slip_to_card_button"), boris)));
        ASSERT_TRUE(User::WaitFor([&] { return InscriptionTexts(card).contains(QStringLiteral("Boris Lind")); }))
            << InscriptionTexts(card).join(", ").toStdString();
        EXPECT_EQ(InscriptionTexts(card).size(), templateTexts.size() + 2);
        EXPECT_TRUE(InscriptionTexts(card).contains(QStringLiteral("Lind Print")));
        EXPECT_FALSE(InscriptionTexts(card).contains(QStringLiteral("Anna Berg")));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("close_button"), boris)));
        ASSERT_TRUE(User::WaitFor([] { return ContactWindowsShown().isEmpty(); }));

        // The second contact opened again from the tree under its name, and
        // the name changed: closing it gives the card a shadow in which the
        // name is the new one; the card itself stays as it is.
        auto* tree = User::Find<QTreeWidget>(QStringLiteral("address_tree"), book);
        ASSERT_TRUE(tree);
        ASSERT_TRUE(User::WaitFor(
            [&] { return !tree->findItems(QStringLiteral("Boris Lind"), Qt::MatchRecursive).isEmpty(); }));
        ASSERT_TRUE(Journey::ClickTreeFolder(tree, QStringLiteral("Boris Lind")));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("open_slip_button"), book)));
        boris = NewContactWindow({});
        ASSERT_TRUE(boris);
        const QList<QWidget*> fields = ValueFields(boris);
        ASSERT_FALSE(fields.isEmpty());
        ASSERT_TRUE(TypeInto(fields[0], QStringLiteral("qvist")));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("close_button"), boris)));
        TCardWindow* window = CurrentCardWindow();
        ASSERT_TRUE(window);
        QWidget* shadowPanel = window->ShadowPanel();
        ASSERT_TRUE(User::WaitFor([&] { return shadowPanel->isVisible(); })) << "the card shows no shadow";
        cardFolder = card->Folder();
        const QString shadow = GetNewestShadow(cardFolder);
        ASSERT_FALSE(shadow.isEmpty());
        EXPECT_TRUE(StoredInscriptionTexts(shadow).contains(QStringLiteral("Boris Lindqvist")))
            << StoredInscriptionTexts(shadow).join(", ").toStdString();
        EXPECT_TRUE(InscriptionTexts(card).contains(QStringLiteral("Boris Lind")));

        // The right button held on the shadow shows the card as the contact
        // now has it.
        const QPoint onShadow = UncoveredShadowPoint(shadowPanel);
        ASSERT_TRUE(User::Hold(shadowPanel, Qt::RightButton, onShadow));
        EXPECT_TRUE(window->ShadowImage()->isVisible());
        User::Picture(QStringLiteral("step3-contact-shadow"));
        User::Release(shadowPanel, Qt::RightButton, onShadow);
        EXPECT_FALSE(window->ShadowImage()->isVisible());

        // Taken over with a double click: the card carries the new name and
        // keeps its former state as a shadow.
        ASSERT_TRUE(User::DoubleClick(shadowPanel, onShadow));
        ASSERT_TRUE(User::WaitFor([] {
            return InscriptionTexts(CardsList().CurrentCard()).contains(QStringLiteral("Boris Lindqvist"));
        })) << InscriptionTexts(CardsList().CurrentCard()).join(", ").toStdString();
        EXPECT_TRUE(StoredInscriptionTexts(GetNewestShadow(cardFolder)).contains(QStringLiteral("Boris Lind")));

        // Steps V and VI: the page for a print shop as TIFF at 300 dpi.
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("step5_button"))));
        ASSERT_TRUE(User::WaitFor([] { return GetMakeUp() && GetMakeUp()->Jobs().Count() == 1; }));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("step6_button"))));
        const QString tiff = Journey::SavePageForPrintShopAsTiff(world.Desktop());
        ASSERT_FALSE(tiff.isEmpty());
        // The file holds the page as the program draws it now, with the
        // card's new name, and no blank sheet.
        const QImage saved = Journey::ReadTiffPicture(tiff);
        ASSERT_FALSE(saved.isNull());
        const QImage drawn = TMakeUpImages(*GetMakeUp(), 300).RenderPage(0, false).ToQImage();
        ASSERT_EQ(saved.size(), drawn.size());
        EXPECT_LT(Journey::MeanDifference(saved, drawn), 1.0);
        QImage white(saved.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_GT(Journey::MeanDifference(saved, white), 1.0);
        ASSERT_TRUE(Journey::CloseWorkbench());
    });
    EXPECT_EQ(run, 0);

    // The card as the program left it: the second contact's new name and its
    // company, the first contact's name gone.
    ASSERT_FALSE(cardFolder.isEmpty());
    const QStringList stored = StoredInscriptionTexts(cardFolder);
    EXPECT_TRUE(stored.contains(QStringLiteral("Boris Lindqvist"))) << stored.join(", ").toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("Lind Print")));
    EXPECT_FALSE(stored.contains(QStringLiteral("Anna Berg")));
}
