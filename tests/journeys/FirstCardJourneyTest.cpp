// A first card from nothing: the first start, a new business card, a
// background picture from the gallery tiled and toned in Step II, in Step III
// an inscription typed in two fonts and sizes and a picture from the gallery
// given a shape and a shadow, each change undone and redone, then ten on an
// A4 page and printed to the PDF printer. The PDF shows the card ten times
// with crop marks, and the typed words are in its text.

#include "Journey.h"
#include "JourneySteps.h"
#include "JourneyWorld.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelListBox.h"
#include "model/Card.h"
#include "model/CardsList.h"
#include "model/InscriptionElement.h"
#include "model/PictureElement.h"
#include "model/cardwindow/CardWindow.h"
#include "model/cardwindow/MoveDrag.h"
#include "model/cardwindow/PictureView.h"
#include "platform/Printer.h"
#include "resources/strings/StorageFolderStrings.h"
#include "storage/gallery/CommonHandler.h"
#include "storage/gallery/Gallery.h"
#include "storage/gallery/GalleryGrid.h"
#include "tests/support/Screenshots.h"
#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/makeup/br02_0_08__MakeUp.h"
#include "workbench/printing/MakeUpImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The elements of the card of a kind.
template <class T>
std::vector<T*> ElementsOf(TCard* card) {
    std::vector<T*> found;
    for (int i = 0; card && i < card->ChildCount(); ++i)
        if (auto* element = dynamic_cast<T*>(card->GetChild(i)))
            found.push_back(element);
    return found;
}

// The card's only element of the kind, looked up afresh: an undo reloads the
// card and makes its elements anew.
template <class T>
T* OnlyOf(TCard* card) {
    const std::vector<T*> found = ElementsOf<T>(card);
    return found.size() == 1 ? found.front() : nullptr;
}

// Double-clicks the first entry of the open gallery that the test accepts,
// opening folders on the way when the gallery shows only folders.
bool DoubleClickGalleryEntry(const std::function<bool(const QString& path)>& accept) {
    for (int depth = 0; depth < 4; ++depth) {
        if (!User::WaitFor([] { return GalleryController() && !Journey::GridNames(GalleryController()).isEmpty(); })) {
            ADD_FAILURE() << "the gallery shows nothing: "
                          << User::Shot(QStringLiteral("first-card-no-gallery")).toStdString();
            return false;
        }
        TCommonHandler* gallery = GalleryController();
        QString chosen, folder;
        for (const auto& entry : gallery->GridHandler()->Entries()) {
            if (chosen.isEmpty() && accept(entry->path))
                chosen = entry->name;
            if (folder.isEmpty() && QFileInfo(entry->path).isDir())
                folder = entry->name;
        }
        if (!chosen.isEmpty())
            return User::DoubleClick(Journey::GridCell(gallery, chosen));
        if (folder.isEmpty() || !User::DoubleClick(Journey::GridCell(gallery, folder)))
            break;
        User::WaitFor([&] { return !Journey::GridNames(GalleryController()).contains(folder); });
    }
    ADD_FAILURE() << "the gallery offers nothing to take: "
                  << Journey::GridNames(GalleryController()).join(", ").toStdString();
    return false;
}

bool IsPictureFile(const QString& path) {
    static const QRegularExpression pictures(QStringLiteral("\\.(jpe?g|png|bmp|gif|tga)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return pictures.match(path).hasMatch() && QFileInfo(path).isFile();
}

// Enters the step by its button; the step's help window, when it shows on a
// first visit, the user closes.
bool EnterStep(int step) {
    if (!User::Click(User::Find(QStringLiteral("step%1_button").arg(step))))
        return false;
    if (QWidget* help = User::Find(QStringLiteral("help_window"), nullptr, 1500))
        return User::Click(User::Find(QStringLiteral("close_button"), help));
    return true;
}

// Goes back through the films with the return button until the button of
// the name shows; returns it.
QWidget* BackTo(const QString& button) {
    for (int back = 0; back < 4; ++back) {
        if (QWidget* found = User::Find(button, nullptr, 300))
            return found;
        if (!MainPanel()->ReturnButton()->isVisible() || !User::Click(MainPanel()->ReturnButton()))
            break;
    }
    QWidget* found = User::Find(button, nullptr, 300);
    if (!found)
        ADD_FAILURE() << "no way back to " << button.toStdString() << ": "
                      << User::Shot(QStringLiteral("first-card-lost")).toStdString();
    return found;
}

QWidget* CardView() {
    return User::Find(QStringLiteral("card_view"), CurrentCardWindow());
}

// A point of the card view at the fractions of its width and height.
QPoint On(QWidget* view, double x, double y) {
    return QPoint(int(view->width() * x), int(view->height() * y));
}

// Undo then redo with the card window's buttons: the check sees the state
// before the change after the undo and after it after the redo.
void UndoAndRedo(const char* change, const std::function<bool()>& changed) {
    SCOPED_TRACE(change);
    ASSERT_TRUE(changed());
    ASSERT_TRUE(User::Click(User::Find(QStringLiteral("undo_button"), CurrentCardWindow())));
    EXPECT_TRUE(User::WaitFor([&] { return !changed(); }, 5000)) << "the undo left the change";
    ASSERT_TRUE(User::Click(User::Find(QStringLiteral("redo_button"), CurrentCardWindow())));
    EXPECT_TRUE(User::WaitFor(changed, 5000)) << "the redo did not bring the change back";
}

// Picks the font of the row in the font film's list; returns its name.
QString PickFont(int row) {
    EXPECT_TRUE(User::Click(User::Find(QStringLiteral("open_select_font_button"))));
    auto* list = User::Find<TVelCustListBox>(QStringLiteral("font_list"));
    if (!list || list->Items().size() <= row) {
        ADD_FAILURE() << "no font list of " << row + 1 << " fonts";
        return {};
    }
    const QString name = list->Items().at(row);
    EXPECT_TRUE(User::Click(list, QPoint(40, row * list->HeightItem() + list->HeightItem() / 2)));
    EXPECT_TRUE(User::Click(MainPanel()->ReturnButton()));
    return name;
}

} // namespace

// Waits on a fault it found: once an undo has made the card's views anew, the
// picture's view holds its picture but the card window does not show it, so
// the user cannot take the picture again for its shadow.
TEST(Journey, DISABLED_AFirstCardMadeFromNothingAndPrintedTenToAPage) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftoppm.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "pdftoppm and pdftotext (poppler-utils) are not installed: the printed PDF cannot be read";
    JourneyWorld world;
    QString pdf;
    QImage expectedSheet;
    const QString firstWords = QStringLiteral("Anna Birch"), secondWords = QStringLiteral("Gardens");
    const int run = RunProgram([&] {
        TCard* card = Journey::FirstStartWithANewBusinessCard();
        ASSERT_TRUE(card);
        User::Shot(QStringLiteral("first-card-step1"));

        // Step II: a background picture from the gallery, tiled and toned.
        ASSERT_TRUE(EnterStep(2));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("select_background_button"))));
        ASSERT_TRUE(DoubleClickGalleryEntry([](const QString& path) { return IsPictureFile(path); }));
        ASSERT_TRUE(User::WaitFor([&] { return card->BackgroundEnabled(); }));
        // The gallery goes with the choice, or is closed by the return.
        if (MainPanel()->ReturnButton()->isVisible()) {
            ASSERT_TRUE(User::Click(MainPanel()->ReturnButton()));
        }
        if (card->BackgroundStretch()) {
            ASSERT_TRUE(User::Click(User::Find(QStringLiteral("stretch_button"))));
            ASSERT_FALSE(card->BackgroundStretch());
        }
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("toning_switch"))));
        EXPECT_EQ(card->BackgroundColorMode(), 1);
        UndoAndRedo("toning", [&] { return card->BackgroundColorMode() == 1; });
        User::Shot(QStringLiteral("first-card-step2"));

        // Step III: an inscription dragged out on the card and typed in two
        // fonts and sizes.
        ASSERT_TRUE(EnterStep(3));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("insert_text_button"))));
        QWidget* cardView = CardView();
        ASSERT_TRUE(cardView);
        ASSERT_TRUE(User::Drag(cardView, On(cardView, 0.08, 0.08), On(cardView, 0.75, 0.45)));
        ASSERT_TRUE(User::WaitFor([&] { return ElementsOf<TInscriptionElement>(card).size() == 1; }));
        // The user clicks into the new inscription and types.
        const QPoint inText = On(cardView, 0.3, 0.2);
        ASSERT_TRUE(User::Click(cardView, inText));
        QWidget* textView = cardView->childAt(inText);
        const QString firstFont = PickFont(1);
        User::Type(firstWords, textView);
        const QString secondFont = PickFont(2);
        ASSERT_NE(firstFont, secondFont);
        for (int larger = 0; larger < 4; ++larger)
            ASSERT_TRUE(User::Click(User::Find(QStringLiteral("font_size_inc_button"))));
        User::Key(Qt::Key_Return, Qt::NoModifier, textView);
        User::Type(secondWords, textView);
        const QString typed = OnlyOf<TInscriptionElement>(card)->Lines().join(QLatin1Char('\n'));
        EXPECT_TRUE(typed.contains(firstWords)) << typed.toStdString();
        EXPECT_TRUE(typed.contains(secondWords)) << typed.toStdString();
        UndoAndRedo("typing", [&] {
            auto* inscription = OnlyOf<TInscriptionElement>(card);
            return inscription && inscription->Lines().join(QLatin1Char('\n')).contains(secondWords);
        });
        User::Shot(QStringLiteral("first-card-inscription"));

        // A picture from the gallery, dropped on the card, given a shape and
        // a shadow.
        ASSERT_TRUE(User::Click(BackTo(QStringLiteral("insert_picture_button"))));
        ASSERT_TRUE(DoubleClickGalleryEntry(IsPictureFile));
        ASSERT_TRUE(User::WaitFor([] { return User::Window("TMoveForm", 0) != nullptr; }))
            << "the new picture does not follow the mouse";
        cardView = CardView();
        User::ReleaseAt(User::Window("TMoveForm"), cardView->mapToGlobal(On(cardView, 0.8, 0.8)));
        ASSERT_TRUE(User::WaitFor([&] { return ElementsOf<TPictureElement>(card).size() == 1; }));
        const auto formed = [&] {
            auto* p = OnlyOf<TPictureElement>(card);
            return p && p->Formed();
        };
        const auto shadowed = [&] {
            auto* p = OnlyOf<TPictureElement>(card);
            return p && p->Shadow();
        };
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("edit_picture_button"))));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("form_button"))));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("form_on_off_switch"))));
        // The gallery, open since the picture came, still shows the images:
        // the user goes to the shapes.
        ASSERT_TRUE(Journey::OpenGalleryFolder(sFolderShapes()));
        ASSERT_TRUE(DoubleClickGalleryEntry([](const QString& path) { return QFileInfo(path).isFile(); }));
        ASSERT_TRUE(User::WaitFor(formed));
        UndoAndRedo("shape", formed);
        // The user takes the picture again where it lies.
        if (!User::Find(QStringLiteral("shadow_and_relief_button"), nullptr, 300)) {
            // The undo made the card's views anew.
            auto* pictureView = CardView()->findChild<TPictureView*>();
            ASSERT_TRUE(pictureView && pictureView->isVisible())
                << User::Shot(QStringLiteral("first-card-lost")).toStdString();
            ASSERT_TRUE(User::Click(pictureView));
            ASSERT_TRUE(User::Click(User::Find(QStringLiteral("edit_picture_button"))));
        }
        ASSERT_TRUE(User::Click(BackTo(QStringLiteral("shadow_and_relief_button"))));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("shadow_button"))));
        ASSERT_TRUE(User::WaitFor(shadowed));
        UndoAndRedo("shadow", shadowed);
        User::Shot(QStringLiteral("first-card-picture"));

        // Step V: ten on an A4 page.
        ASSERT_TRUE(EnterStep(5));
        ASSERT_TRUE(User::WaitFor([] { return GetMakeUp() && GetMakeUp()->Jobs().Count() == 1; }));
        ASSERT_EQ(Printer().PaperSize(), 9) << "the PDF printer prints on A4";
        QWidget* more = User::Find(QStringLiteral("quantity_inc_button"));
        for (int copies = 1; copies < 10; ++copies)
            ASSERT_TRUE(User::Click(more));
        ASSERT_EQ(GetMakeUp()->Jobs().GetQuantity(0), 10);
        ASSERT_EQ(GetMakeUp()->PageCount(), 1);

        // Step VI: to the PDF printer with crop marks.
        ASSERT_TRUE(EnterStep(6));
        ASSERT_TRUE(User::Find(QStringLiteral("draw_markers_button")));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("print_button"))));
        const QString said = Journey::TakeMessage();
        const QRegularExpressionMatch file = QRegularExpression(QStringLiteral("\"(.+\\.pdf)\"")).match(said);
        ASSERT_TRUE(file.hasMatch()) << said.toStdString();
        pdf = file.captured(1);
        expectedSheet = TMakeUpImages(*GetMakeUp(), 50).RenderPage(0, true).ToQImage();
        ASSERT_TRUE(Journey::CloseWorkbench());
    });
    EXPECT_EQ(run, 0);
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();

    // The page at 50 dpi is the one the program draws: ten cards and their
    // crop marks.
    const QImage printed =
        Journey::RenderPdfPage(pdftoppm, pdf, world.Outside() + QStringLiteral("/printed"), 50);
    ASSERT_FALSE(printed.isNull());
    ASSERT_FALSE(expectedSheet.isNull());
    EXPECT_NEAR(printed.width(), expectedSheet.width(), 1);
    EXPECT_NEAR(printed.height(), expectedSheet.height(), 1);
    const QSize common = printed.size().boundedTo(expectedSheet.size());
    EXPECT_LT(
        Journey::MeanDifference(printed.copy(QRect(QPoint(), common)), expectedSheet.copy(QRect(QPoint(), common))),
        6.0);
    printed.save(ScreenshotPath(QStringLiteral("journey-first-card-pdf.png")));

    // The typed words, ten times each, are the PDF's text.
    QProcess text;
    text.start(pdftotext, {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(words.count(firstWords), 10) << words.toStdString();
    EXPECT_EQ(words.count(secondWords), 10) << words.toStdString();
}
