#include "FirstCardJourney.h"

#include "Journey.h"
#include "JourneySteps.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelListBox.h"
#include "foundation/lib_MeasurementConvert.h"
#include "model/Card.h"
#include "model/cardwindow/CardWindow.h"
#include "model/cardwindow/PictureView.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"
#include "resources/strings/StorageFolderStrings.h"
#include "storage/gallery/CommonHandler.h"
#include "storage/gallery/Gallery.h"
#include "storage/gallery/GalleryGrid.h"
#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/makeup/MakeUp.h"
#include "workbench/printing/MakeUpImages.h"
#include "workbench/printing/MakeUpPrint.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTransform>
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

// What the checks of the printed page need, taken while the set-up is there:
// the page as the program draws it, with and without crop marks, the card as
// it renders itself and where the page shows it, and where its words lie.
void TakeThePrintedPage(TMakeUp& makeUp, const TInscriptionElement* inscription, FirstCardOutcome& outcome) {
    outcome.sheet = TMakeUpImages(makeUp, FirstCardOutcome::kSheetDpi).RenderPage(0, true).ToQImage();
    const int dpi = FirstCardOutcome::kCardDpi;
    outcome.marked = TMakeUpImages(makeUp, dpi).RenderPage(0, true).ToQImage();
    outcome.unmarked = TMakeUpImages(makeUp, dpi).RenderPage(0, false).ToQImage();
    const std::optional<TFastDIB> card = TMakeUpImages(makeUp, dpi).RenderCard(0);
    if (!card) {
        ADD_FAILURE() << "the card does not render";
        return;
    }
    outcome.card = card->ToQImage();
    // Slots are in the set-up's device pixels.
    const QTransform toPage = QTransform::fromScale(double(dpi) / makeUp.DpiX(), double(dpi) / makeUp.DpiY());
    for (const TMakeUpCardSlot& slot : makeUp.GetPage(0).Slots()) {
        const QSize shown = slot.Turned ? outcome.card.size().transposed() : outcome.card.size();
        const QRectF place =
            toPage.mapRect(TMakeUpPrint::PictureRect(makeUp, slot, TPoint(0, 0), shown.width(), shown.height()));
        outcome.cardPlaces << QRect(place.topLeft().toPoint(), shown);
    }
    if (inscription)
        outcome.words = QRect(MmToPixels(inscription->Left(), dpi), MmToPixels(inscription->Top(), dpi),
                              MmToPixels(inscription->Width(), dpi), MmToPixels(inscription->Height(), dpi)) &
                        outcome.card.rect();
}

} // namespace

FirstCardOutcome RunFirstCardJourney(const std::function<void(const QString& name)>& shot, bool withPicturesForChecks) {
    FirstCardOutcome outcome;
    outcome.firstWords = QStringLiteral("Anna Birch");
    outcome.secondWords = QStringLiteral("Gardens");
    QElapsedTimer clock;
    clock.start();
    const auto takeShot = [&](const QString& name) {
        if (shot)
            shot(name);
    };
    outcome.exitCode = RunProgram([&] {
        TCard* card = Journey::FirstStartWithANewBusinessCard();
        ASSERT_TRUE(card);
        takeShot(QStringLiteral("first-card-step1"));

        // Step II: a background picture from the gallery, tiled and toned.
        ASSERT_TRUE(Journey::EnterStep(2));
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
        takeShot(QStringLiteral("first-card-step2"));

        // Step III: an inscription dragged out on the card and typed in two
        // fonts and sizes.
        ASSERT_TRUE(Journey::EnterStep(3));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("insert_text_button"))));
        QWidget* cardView = CardView();
        ASSERT_TRUE(cardView);
        ASSERT_TRUE(User::Drag(cardView, On(cardView, 0.04, 0.08), On(cardView, 0.43, 0.5)));
        ASSERT_TRUE(User::WaitFor([&] { return ElementsOf<TInscriptionElement>(card).size() == 1; }));
        // The user clicks into the new inscription and types.
        const QPoint inText = On(cardView, 0.2, 0.2);
        ASSERT_TRUE(User::Click(cardView, inText));
        QWidget* textView = cardView->childAt(inText);
        const QString firstFont = PickFont(1);
        User::Type(outcome.firstWords, textView);
        const QString secondFont = PickFont(2);
        ASSERT_NE(firstFont, secondFont);
        for (int larger = 0; larger < 4; ++larger)
            ASSERT_TRUE(User::Click(User::Find(QStringLiteral("font_size_inc_button"))));
        User::Key(Qt::Key_Return, Qt::NoModifier, textView);
        User::Type(outcome.secondWords, textView);
        const QString typed = OnlyOf<TInscriptionElement>(card)->Lines().join(QLatin1Char('\n'));
        EXPECT_TRUE(typed.contains(outcome.firstWords)) << typed.toStdString();
        EXPECT_TRUE(typed.contains(outcome.secondWords)) << typed.toStdString();
        UndoAndRedo("typing", [&] {
            auto* inscription = OnlyOf<TInscriptionElement>(card);
            return inscription && inscription->Lines().join(QLatin1Char('\n')).contains(outcome.secondWords);
        });
        takeShot(QStringLiteral("first-card-inscription"));

        // A picture from the gallery, dropped on the card, given a shape and
        // a shadow.
        ASSERT_TRUE(User::Click(BackTo(QStringLiteral("insert_picture_button"))));
        ASSERT_TRUE(DoubleClickGalleryEntry(IsPictureFile));
        ASSERT_TRUE(User::WaitFor([] { return User::Window("TMoveForm", 0) != nullptr; }))
            << "the new picture does not follow the mouse";
        cardView = CardView();
        // The picture hangs from the pointer by its top-left corner: the user
        // lets it go where it lies on the card's right part.
        User::ReleaseAt(User::Window("TMoveForm"), cardView->mapToGlobal(On(cardView, 0.47, 0.01)));
        ASSERT_TRUE(User::WaitFor([&] { return ElementsOf<TPictureElement>(card).size() == 1; }));
        const auto formed = [&] {
            auto* p = OnlyOf<TPictureElement>(card);
            return p && p->Form().formed;
        };
        const auto shadowed = [&] {
            auto* p = OnlyOf<TPictureElement>(card);
            return p && p->DropShadow().on;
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
        takeShot(QStringLiteral("first-card-picture"));

        // Step V: ten on an A4 page.
        ASSERT_TRUE(Journey::EnterStep(5));
        ASSERT_TRUE(Journey::TenCopiesOnAnA4Page());

        // Step VI: to the PDF printer with crop marks.
        ASSERT_TRUE(Journey::EnterStep(6));
        ASSERT_TRUE(User::Find(QStringLiteral("draw_markers_button")));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("print_button"))));
        const QString said = Journey::TakeMessage();
        const QRegularExpressionMatch file = QRegularExpression(QStringLiteral("\"(.+\\.pdf)\"")).match(said);
        ASSERT_TRUE(file.hasMatch()) << said.toStdString();
        outcome.pdf = file.captured(1);
        outcome.msToPdf = clock.elapsed();
        if (withPicturesForChecks)
            TakeThePrintedPage(*GetMakeUp(), OnlyOf<TInscriptionElement>(card), outcome);
        ASSERT_TRUE(Journey::CloseWorkbench());
    });
    return outcome;
}
