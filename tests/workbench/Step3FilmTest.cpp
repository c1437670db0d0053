// The Step III film: inserting pictures and stored elements, the clipboard,
// files dropped on the workbench, the drag of what arrives, deleting, and
// the card windows' controllers while the step is shown.

#include "Step3Fixture.h"

#include "workbench/addressbook/AddressPanel.h"
#include "workbench/gallery/GalleryWiring.h"
#include "workbench/steps/pictureeditor/PictureEditor.h"
#include "workbench/steps/step3/Step3Inserting.h"
#include "workbench/steps/step3/InsertText.h"
#include "workbench/steps/step3/InscriptionEditor.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/lib_Hints.h"
#include "foundation/files/lib_Files.h"
#include "model/cardwindow/ControllerStack.h"
#include "model/cardwindow/Inserter.h"
#include "model/cardwindow/MoveDrag.h"
#include "model/cardwindow/PictureView.h"
#include "model/cardwindow/RecycleBin.h"
#include "model/cardwindow/Step3Controller.h"
#include "model/elements/ElementClipboard.h"
#include "storage/gallery/CommonHandler.h"
#include "storage/gallery/Gallery.h"
#include "storage/gallery/GalleryBinding.h"
#include "storage/gallery/GalleryCustomize.h"
#include "storage/gallery/GalleryWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// One row of the size table: a picture's natural width and height in millimetres, and what must
// come back for a card of 90 by 50. The name becomes the suffix of the test's name, so it has to
// be unique and made of letters, digits and underscores.
struct SizeCase {
    const char* name;
    QSizeF natural;
    QSizeF expected;
};

class InsertedPictureSizes : public ::testing::TestWithParam<SizeCase> {};

// Opens a card in Step III and keeps a small photo file ready. Actions go through film(), while
// the fixture's drag object stands in for the pointer: it counts the drags started, remembers the
// view being dragged, and lets a test hover or drop it at a chosen screen point.
class Step3Film : public Step3InWorkbench {
protected:
    void SetUp() override {
        Step3InWorkbench::SetUp();
        // The step has to be open before the window and the film are fetched, since both are
        // looked up as the current ones. A failed assertion here also keeps the test body from
        // running with null pointers.
        card = openCardInStep(3);
        window = CurrentCardWindow();
        ASSERT_NE(film(), nullptr);
        photo = storage.file(QStringLiteral("photo.jpg"));
        WriteGradient(photo, 60, 40);
    }
    // A picture on the card, selected.
    TPictureElement* selectedPicture() {
        // The card owns the element from here on; the returned pointer is just borrowed and must
        // not be used once the element has been deleted.
        auto* picture = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, true));
        picture->SetOriginalPicture(photo);
        picture->SetBounds(5, 5, 20, 10);
        settle();
        // The selection is checked after settle(), and a missing view counts as a failure instead
        // of crashing. Tests that copy or delete "the selected element" rely on this having
        // passed.
        EXPECT_EQ(GetCurrentView() ? GetCurrentView()->Element() : nullptr, picture);
        return picture;
    }
    // The clipboard takes ownership of the data, so it must come from the heap, must not be
    // deleted by the test, and needs a fresh object for each call.
    static void putOnClipboard(QMimeData* data) { QGuiApplication::clipboard()->setMimeData(data); }
    static QMimeData* elementFormat(const QByteArray& data) {
        auto* mime = new QMimeData;
        mime->setData(ElementClipboardMimeType(), data);
        return mime;
    }
    // Drop points are global screen coordinates. This converts a pixel position inside a window's
    // card view, so the tests do not depend on where the window stands.
    QPoint onCard(TCardWindow* target, QPoint inCardView) const { return target->CardView()->mapToGlobal(inCardView); }
    // A pasted element is looked for at the end of the card's children; an empty card gives null.
    TElement* lastChild(TCard* of) const { return of->ChildCount() ? of->GetChild(of->ChildCount() - 1) : nullptr; }

    TCard* card = nullptr;
    TCardWindow* window = nullptr;
    QString photo;
};

} // namespace

// The limits are the card's 90 by 50. A picture that is too large is scaled by the smaller of the
// two ratios, so that both sides fit and the proportions stay, apart from rounding.
TEST_P(InsertedPictureSizes, FitTheCardInWholeMillimetres) {
    const QSizeF size = InsertedPictureSize(GetParam().natural, QSizeF(90, 50));
    EXPECT_DOUBLE_EQ(size.width(), GetParam().expected.width());
    EXPECT_DOUBLE_EQ(size.height(), GetParam().expected.height());
}

// For 200 x 100 the ratios are 0.45 and 0.5; 0.45 wins and gives 90 x 45. For 40 x 120 the height
// decides: 50/120 makes the width 16.67, rounded to 17. A picture that already fits keeps its
// fractions, 30.5 x 20.25, so rounding belongs to the scaled case alone. 180 x 180 is limited by
// the height to 50 x 50.
INSTANTIATE_TEST_SUITE_P(Sizes, InsertedPictureSizes,
                         ::testing::Values(SizeCase{"too_wide", {200, 100}, {90, 45}},
                                           SizeCase{"too_high", {40, 120}, {17, 50}},
                                           SizeCase{"fits", {30.5, 20.25}, {30.5, 20.25}},
                                           SizeCase{"both_too_large", {180, 180}, {50, 50}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Step3Film, ItsFourButtonsStandInARowUnderTheFilmInsideTheControlPanel) {
    QWidget* panel = MainPanel()->ControlPanel();
    const QRect filmArea = MainPanel()->HolderForFilm()->geometry();
    // The sides and the bottom move in by two pixels; the top edge stays where it is.
    const QRect inside = panel->rect().adjusted(2, 0, -2, -2); // within the panel's rim
    const std::vector<QWidget*> row{film()->DeleteButton(), film()->CopyButton(), film()->PasteButton(),
                                    film()->GalleryButton()};
    const auto check = [&](const char* when) {
        // Holds the first pixel column after the previous button, starting with the film's left
        // edge. The comparison below is strict, so a button ending at column 29 sets this to 30
        // and the next one may start at 31 at the earliest, leaving at least one free column
        // between them.
        int left = filmArea.left();
        for (QWidget* button : row) {
            SCOPED_TRACE(when + std::string(": ") + button->objectName().toStdString());
            EXPECT_EQ(button->parentWidget(), panel);
            EXPECT_TRUE(button->isVisible());
            const QRect place = button->geometry();
            EXPECT_TRUE(inside.contains(place)) << place.y() << " " << place.bottom();
            // QRect's bottom() is the last row inside the rectangle, so bottom() + 1 is the first
            // row below it. Being greater than that leaves at least one empty row between film and
            // button.
            EXPECT_GT(place.top(), filmArea.bottom() + 1) << "clear of the film's bay";
            EXPECT_LT(place.bottom(), inside.bottom()) << "clear of the panel's edge";
            EXPECT_GT(place.left(), left) << "in order, apart";
            EXPECT_LE(place.right(), filmArea.right());
            left = place.right() + 1;
        }
    };
    // The same button pointers are checked twice, before and after another film takes the area,
    // which shows that the row belongs to the control panel and neither moves nor hides with the
    // film on display.
    check("Step III's film");
    // A film of the step fills the film's area; the row stays clear of it.
    film()->InsertTextClick();
    ASSERT_NE(dynamic_cast<TInsertTextPanel*>(FilmList().CurrentFilm()), nullptr);
    check("the insert-text film");
}

TEST_F(Step3Film, AnUnmeasurablePictureGoesInThirtyMillimetresSquareSelectedAndDragged) {
    // The name promises a PNG but the content cannot be read as a picture, so no natural size is
    // available and the fallback of 30 x 30 at the card's corner has to apply.
    const QString broken = storage.file(QStringLiteral("x.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture at all");
    // Closing writes the buffered bytes to disk before the film opens the file by its path.
    file.close();
    const int before = undoCount(card);
    EXPECT_TRUE(film()->InsertFromGallery(broken));
    ASSERT_EQ(card->ChildCount(), 1);
    auto* picture = dynamic_cast<TPictureElement*>(card->GetChild(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(QRectF(picture->Left(), picture->Top(), picture->Width(), picture->Height()), QRectF(0, 0, 30, 30));
    EXPECT_TRUE(picture->AspectLock().on);
    // Adding, sizing and selecting the picture together make a single undo step, so one Undo takes
    // back the whole insertion.
    EXPECT_EQ(undoCount(card), before + 1);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Insert image"));
    ASSERT_NE(GetCurrentView(), nullptr);
    EXPECT_EQ(GetCurrentView()->Element(), picture);
    EXPECT_EQ(drag.count, 1);
    EXPECT_EQ(drag.view, GetCurrentView());
}

TEST_F(Step3Film, AClipboardPictureIsPastedAsAnOpaquePng) {
    QImage image(40, 20, QImage::Format_ARGB32);
    // An alpha of 90 makes the source clearly translucent. If the paste stored the image
    // unchanged, the pixel loop further down would find 90 where it demands 255.
    image.fill(QColor(200, 30, 30, 90));
    auto* mime = new QMimeData;
    mime->setImageData(image);
    putOnClipboard(mime);
    film()->PasteClick();
    ASSERT_EQ(card->ChildCount(), 1);
    auto* picture = dynamic_cast<TPictureElement*>(card->GetChild(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Insert image"));
    // Pixels become millimetres at 96 to the inch: 40 px give 40 * 25.4 / 96 = 10.58 mm and 20 px
    // give 5.29 mm. Both are below the card's limits, so no scaling or rounding takes part.
    EXPECT_NEAR(picture->Width(), 40 * 25.4 / 96, 1e-9);
    EXPECT_NEAR(picture->Height(), 20 * 25.4 / 96, 1e-9);
    const QString stored = picture->GetOriginalPicturePath();
    EXPECT_TRUE(stored.endsWith(QStringLiteral(".png"))) << stored.toStdString();
    // The stored file is read back from disk, so the size and the opacity are proved for what was
    // saved and not just for an image in memory.
    const QImage pasted(stored);
    ASSERT_EQ(pasted.size(), QSize(40, 20));
    for (int y = 0; y < pasted.height(); ++y)
        for (int x = 0; x < pasted.width(); ++x)
            ASSERT_EQ(qAlpha(pasted.pixel(x, y)), 255) << x << "," << y;
    EXPECT_EQ(drag.count, 1);
    // One no reader would take back is not pasted.
    auto* huge = new QMimeData;
    // One pixel past the limit on one side is enough to be refused, and a height of 1 keeps the
    // test image small. The counts that follow must not move: still one child, no new undo step.
    huge->setImageData(QImage(MaxPictureSide + 1, 1, QImage::Format_RGB32));
    putOnClipboard(huge);
    const int before = undoCount(card);
    film()->PasteClick();
    EXPECT_EQ(card->ChildCount(), 1);
    EXPECT_EQ(undoCount(card), before);
}

TEST_F(Step3Film, HostileElementFormatsPasteNothingAndRecordNothing) {
    // Names on the clipboard are resolved inside the temp folder. The folder "plain" really exists
    // there and the link leads to a folder that really exists, so these two cases are turned down
    // for what they are and not because nothing was found.
    const QString temp = GetTempFolder();
    QDir().mkpath(temp + QStringLiteral("plain"));
    const QString outside = storage.file(QStringLiteral("outside.picture"));
    QDir().mkpath(outside);
    QFile::link(outside, temp + QStringLiteral("link.picture"));
    const std::vector<std::pair<const char*, QByteArray>> cases{
        {"climbing out", EncodeElementClipboardName(QStringLiteral(".."))},
        {"absolute", EncodeElementClipboardName(outside)},
        {"too short", QByteArray("\x05\x00", 2)},
        {"missing", EncodeElementClipboardName(QStringLiteral("gone.picture"))},
        {"no element folder", EncodeElementClipboardName(QStringLiteral("plain"))},
        {"a link out of the temp folder", EncodeElementClipboardName(QStringLiteral("link.picture"))},
    };
    const int before = undoCount(card);
    for (const auto& [name, data] : cases) {
        QMimeData* mime = elementFormat(data);
        // An ordinary image travels along with each refused element. The card must stay empty even
        // so: an element format that cannot be used does not make the paste fall back to the
        // picture beside it.
        mime->setImageData(QImage(4, 4, QImage::Format_RGB32));
        putOnClipboard(mime);
        film()->PasteClick();
        EXPECT_EQ(card->ChildCount(), 0) << name;
        EXPECT_EQ(undoCount(card), before) << name;
    }
    EXPECT_EQ(drag.count, 0);
}

TEST_F(Step3Film, APastedElementDroppedOnItsOwnCardLandsAtThePointLessTheGrab) {
    TPictureElement* original = selectedPicture();
    film()->CopyClick();
    // With the original deselected, the view dragged after the paste can be compared with the new
    // element without the old selection getting in the way.
    SetCurrentView(nullptr);
    film()->PasteClick();
    ASSERT_EQ(card->ChildCount(), 2);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Insert"));
    TElement* pasted = lastChild(card);
    ASSERT_NE(pasted, original);
    ASSERT_EQ(drag.count, 1);
    ASSERT_EQ(drag.view->Element(), pasted);
    const QPoint point = onCard(window, QPoint(96, 48));
    // Hovering comes first because the kind of drop is worked out from the pointer's position;
    // over a card view it must already be known before the button is let go.
    drag.hover(point);
    EXPECT_EQ(film()->DropKind(), TStep3Panel::TDropKind::CardView);
    // The last two values say where inside the element the pointer holds it, in pixels. The point
    // at 96, 48 is 25.4 and 12.7 mm; the grab of 24 px is 6.35 mm. The element's left edge
    // therefore lands at 19.05 mm, and its top at 12.7 mm because the vertical grab is 0.
    drag.drop(drag.view, point, 24, 0);
    EXPECT_NEAR(pasted->Left(), 25.4 - 6.35, 1e-9);
    EXPECT_NEAR(pasted->Top(), 12.7, 1e-9);
    EXPECT_TRUE(drag.view->isVisible());
    EXPECT_EQ(GetCurrentView(), drag.view);
}

TEST_F(Step3Film, APastedElementDroppedOnAnotherCardGoesThereAndLeavesItsOwn) {
    selectedPicture();
    film()->CopyClick();
    TCardWindow* first = window;
    TCard* other = CreateCardOfKind(QStringLiteral("businesscard"));
    ASSERT_NE(other, nullptr);
    settle();
    TCardWindow* second = CurrentCardWindow();
    ASSERT_NE(second, first);
    // The windows stand side by side, 0 to 480 and from 500 on, so the drop point lies over the
    // second one alone.
    first->setGeometry(0, 0, 480, 400);
    second->setGeometry(500, 0, 480, 400);
    // Creating the second card made its window the current one. The first must be activated again,
    // or the paste would go into the other card.
    WindowsList()->Activate(first);
    settle();
    film()->PasteClick();
    ASSERT_EQ(card->ChildCount(), 2);
    ASSERT_EQ(drag.count, 1);
    const int otherUndo = undoCount(other);
    dropAt(onCard(second, QPoint(38, 19)));
    EXPECT_EQ(card->ChildCount(), 1);
    ASSERT_EQ(other->ChildCount(), 1);
    // 38 px are 38 * 25.4 / 96 = 10.05 mm and 19 px are 5.03 mm, which the tolerance of 0.01
    // covers.
    EXPECT_NEAR(other->GetChild(0)->Left(), 10.05, 0.01);
    EXPECT_NEAR(other->GetChild(0)->Top(), 5.03, 0.01);
    EXPECT_EQ(undoCount(other), otherUndo + 1);
    EXPECT_EQ(undoCaption(other), QStringLiteral("Copy from another card"));
    EXPECT_EQ(GetCurrentView(), nullptr);
    // The move is a step in the target card's own history, so undoing there empties that card
    // again.
    GetCardHistory(other)->Undo();
    EXPECT_EQ(other->ChildCount(), 0);
}

TEST_F(Step3Film, APastedElementDroppedNowhereIsRemoved) {
    selectedPicture();
    film()->CopyClick();
    film()->PasteClick();
    ASSERT_EQ(card->ChildCount(), 2);
    // A screen point far outside the windows. The paste had raised the count to two; giving up the
    // drag removes the new element and leaves the original alone.
    dropAt(QPoint(-4000, -4000));
    EXPECT_EQ(film()->DropKind(), TStep3Panel::TDropKind::Nowhere);
    EXPECT_EQ(card->ChildCount(), 1);
    EXPECT_EQ(GetCurrentView(), nullptr);
}

TEST_F(Step3Film, DeleteTakesTheSelectedElementAndWithoutOneRecordsNothing) {
    const int before = undoCount(card);
    // Called before anything is selected, so an unchanged undo count shows that an empty delete
    // does not leave a step behind that undoes nothing.
    film()->DeleteClick();
    EXPECT_EQ(undoCount(card), before);
    selectedPicture();
    film()->DeleteClick();
    EXPECT_EQ(card->ChildCount(), 0);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Delete"));
    EXPECT_EQ(GetCurrentView(), nullptr);
}

TEST_F(Step3Film, CopyWithNothingSelectedLeavesTheClipboardAsItWas) {
    // A known text is placed first, so that an emptied or overwritten clipboard would be noticed.
    QGuiApplication::clipboard()->setText(QStringLiteral("keep me"));
    film()->CopyClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("keep me"));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(ElementClipboardMimeType()));
}

TEST_F(Step3Film, PasteTypesTextIntoTheEditedInscriptionAsOneInsertTextStep) {
    selectedPicture();
    film()->CopyClick();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    auto* both = new QMimeData;
    // The element's bytes are copied out before the new data is set, because the clipboard
    // replaces its old data object then and the pointer read above is no longer valid.
    both->setData(ElementClipboardMimeType(), copied->data(ElementClipboardMimeType()));
    both->setText(QStringLiteral("Hello"));
    putOnClipboard(both);
    auto* inscription =
        static_cast<TInscriptionElement*>(card->AddChild(std::make_unique<TInscriptionElement>(), 0, true));
    inscription->SetBounds(30, 5, 50, 12);
    settle();
    ASSERT_EQ(GetCurrentView()->Element(), inscription);
    const int before = undoCount(card);
    // The clipboard now offers both an element and a text. As an inscription is being edited, the
    // text wins: the child count stays at two, the picture and the inscription, and no drag
    // starts.
    film()->PasteClick();
    EXPECT_EQ(inscription->Lines().value(0), QStringLiteral("Hello"));
    EXPECT_EQ(undoCount(card), before + 1);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Insert text"));
    EXPECT_EQ(card->ChildCount(), 2);
    EXPECT_EQ(drag.count, 0);
}

TEST_F(Step3Film, OfThreeDroppedFilesOnlyTheFirstGoesInAndAFolderNone) {
    // Plays a complete drop on the main panel. Events sent this way are handled before the call
    // returns, so the data can live on the stack, unlike clipboard data. A failed assertion inside
    // leaves just this lambda, not the test.
    const auto dropUrls = [](const QStringList& paths) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        mime.setUrls(urls);
        // As the platform delivers a drop: the drag enters the window first.
        QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(MainPanel(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(300, 200), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(MainPanel(), &drop);
    };
    const QString second = storage.file(QStringLiteral("second.jpg"));
    const QString third = storage.file(QStringLiteral("third.jpg"));
    WriteGradient(second, 20, 20);
    WriteGradient(third, 20, 20);
    dropUrls({photo, second, third});
    ASSERT_EQ(card->ChildCount(), 1);
    EXPECT_EQ(QFileInfo(static_cast<TPictureElement*>(card->GetChild(0))->GetOriginalPicturePath()).fileName(),
              QStringLiteral("photo.jpg"));
    EXPECT_EQ(drag.count, 1);
    const QString folder = storage.file(QStringLiteral("dropped.picture"));
    QDir().mkpath(folder);
    // The folder stands first and a good photo second. The count stays at one, so the film looks
    // at the first path and does not search on for a usable one.
    dropUrls({folder, photo});
    EXPECT_EQ(card->ChildCount(), 1);
    // Files are taken in Step III only.
    ShowStep(5);
    settle();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(photo)});
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, &mime, Qt::LeftButton, {});
    // The enter event alone is enough here: once it is not accepted, no drop would follow.
    QCoreApplication::sendEvent(MainPanel(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_FALSE(MainPanel()->acceptDrops());
}

TEST_F(Step3Film, InsertPasteAndDropDoNothingWithoutACardWindow) {
    auto* mime = new QMimeData;
    mime->setImageData(QImage(8, 8, QImage::Format_RGB32));
    putOnClipboard(mime);
    // The clipboard was filled beforehand, so the paste has something to take and is stopped by
    // the missing window alone. The card and window pointers from SetUp are not used after this.
    WindowsList()->CloseAll();
    settle();
    ASSERT_EQ(CurrentCardWindow(), nullptr);
    film()->PasteClick();
    film()->DropFiles({photo});
    EXPECT_FALSE(film()->InsertFromGallery(photo));
    film()->InsertTextClick();
    EXPECT_EQ(drag.count, 0);
    // A paste without a window must stop before it saves the clipboard image; otherwise a stray
    // file would be left in the temp folder.
    EXPECT_FALSE(QFileInfo::exists(GetTempFolder() + QStringLiteral("clipboard.png")));
}

TEST_F(Step3Film, EveryCardWindowCarriesAControllerOfItsOwn) {
    ASSERT_NE(dynamic_cast<TStep3ControllerDouble*>(window->TopController()), nullptr);
    window->NewWindowClick();
    settle();
    TCardWindow* added = CurrentCardWindow();
    ASSERT_NE(added, window);
    auto* controller = dynamic_cast<TStep3ControllerDouble*>(added->TopController());
    ASSERT_NE(controller, nullptr);
    // Two windows sharing one controller would mix up their state, so besides the type the
    // identity is compared as well.
    EXPECT_NE(controller, window->TopController());
}

TEST_F(Step3Film, ShowsTheAddressPanelWhileOpenAndTakesItAlongWhenLeft) {
    ASSERT_NE(AddressPanel(), nullptr);
    EXPECT_TRUE(AddressPanel()->Holder()->isVisible());
    ShowStep(5);
    settle();
    // Either outcome counts as gone: the panel no longer exists, or it exists with its holder
    // hidden.
    EXPECT_TRUE(AddressPanel() == nullptr || !AddressPanel()->Holder()->isVisible());
}

TEST_F(Step3Film, LeavingForStepFiveWhileInsertingTextLeavesEveryStackAtItsBase) {
    // A second window is opened so that the check at the end covers more than one controller
    // stack.
    window->NewWindowClick();
    settle();
    film()->InsertTextClick();
    ASSERT_NE(dynamic_cast<TInsertTextPanel*>(FilmList().CurrentFilm()), nullptr);
    ASSERT_TRUE(CurrentInserter()->Active());
    // The undo step is already open while the user has yet to draw the inscription, so leaving the
    // step happens in the middle of an unfinished insertion.
    EXPECT_EQ(undoCaption(card), QStringLiteral("Insert text"));
    ShowStep(5);
    settle();
    EXPECT_FALSE(CurrentInserter()->Active());
    // A count of one is the bare stack. Anything higher would mean that a controller of the step
    // or of the insertion stayed behind and went on receiving the mouse in Step V.
    for (int i = 0; i < WindowsList()->Count(); ++i)
        EXPECT_EQ(dynamic_cast<TCardWindow*>(WindowsList()->GetWindow(i))->Controllers().Count(), 1) << i;
}

TEST_F(Step3Film, WithTheRealEditingAPasteFloatsTheNewViewAndLeavingTheStepEndsTheDrag) {
    // Puts the program's own editing in place of the fixture's doubles. The step has to be shown
    // again afterwards for the windows to get the real controllers, and the window is fetched anew
    // for the same reason.
    ConnectStep3Editing();
    ShowStep(3);
    settle();
    window = CurrentCardWindow();
    ASSERT_NE(dynamic_cast<TStep3Controller*>(window->TopController()), nullptr);
    selectedPicture();
    film()->CopyClick();
    film()->PasteClick();
    ASSERT_EQ(card->ChildCount(), 2);
    TMoveController* floating = CurrentMoveController();
    ASSERT_NE(floating, nullptr);
    ASSERT_TRUE(floating->Active());
    EXPECT_EQ(floating->View()->Element(), lastChild(card));
    // While the new view floats, the move controller sits on top of the window's stack and so
    // comes before the step's own controller.
    EXPECT_EQ(window->TopController(), floating);
    ShowStep(5);
    settle();
    // The same pointer is used after the step has been left, so the move controller has to outlive
    // the drag it served.
    EXPECT_FALSE(floating->Active());
    EXPECT_EQ(window->Controllers().Count(), 1);
    // The recycle bin may not have been created at all, which counts as hidden.
    EXPECT_EQ(FindRecycleBin() ? FindRecycleBin()->isVisible() : false, false);
}

TEST_F(Step3Film, InsertTextDragsANewInscriptionThatOpensInTheEditor) {
    film()->InsertTextClick();
    auto* insertFilm = dynamic_cast<TInsertTextPanel*>(FilmList().CurrentFilm());
    ASSERT_NE(insertFilm, nullptr);
    EXPECT_FALSE(insertFilm->TextLabel()->text().isEmpty());
    TInserter* inserter = CurrentInserter();
    TCardView* cardView = window->CardView();
    // The press and release points lie well apart, so this is a drag that spans a box for the
    // inscription and not a mere click.
    inserter->MouseDown(cardView, Qt::LeftButton, {}, 20, 20);
    inserter->MouseMove(cardView, {}, 200, 80);
    inserter->MouseUp(cardView, Qt::LeftButton, {}, 200, 80);
    settle();
    ASSERT_EQ(card->ChildCount(), 1);
    EXPECT_NE(dynamic_cast<TInscriptionElement*>(card->GetChild(0)), nullptr);
    EXPECT_EQ(GetCurrentView()->Element(), card->GetChild(0));
    EXPECT_NE(dynamic_cast<TStep3InscriptionEditorPanel*>(FilmList().CurrentFilm()), nullptr);
    EXPECT_FALSE(inserter->Active());
    // Step V leaves a single controller on the stack. Two here mean that one more is in place for
    // continued work in Step III, while the inserter has finished and withdrawn.
    EXPECT_EQ(window->Controllers().Count(), 2);
}

namespace {

// Step III with the program's own gallery and picture editor.
class Step3WithTheGallery : public Step3InWorkbench {
protected:
    // The picture editor is connected before the base opens the workbench, the gallery after it;
    // the storage folder is asked for once the base set-up has run.
    void SetUp() override {
        ConnectPictureEditor();
        Step3InWorkbench::SetUp();
        ConnectGallery();
        pictures = GetStorageFolder(skPictures);
        ASSERT_TRUE(ForceFolders(pictures));
        WriteGradient(pictures + "/harbour.png", 60, 40);
        QFile notes(pictures + "/notes.txt");
        // Opening for writing creates an empty text file. It tells the two kinds of listing apart:
        // a gallery that shows pictures leaves it out, an unrestricted one lists it.
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        card = openCardInStep(3);
        ASSERT_NE(film(), nullptr);
    }
    // The gallery is closed and settled while its hooks are still set, and they are emptied
    // afterwards. The hooks are shared by the whole process, so without this the next test would
    // start with this one's gallery connected.
    void TearDown() override {
        CloseGallery();
        settle();
        GalleryBinding() = {};
        CustomizeFunctions() = {};
        GalleryPageMarkHooks() = {};
        Step3InWorkbench::TearDown();
        EditorFilms().clear();
    }
    static QStringList shown() {
        QStringList names;
        for (const auto& entry : GalleryController()->GridHandler()->Entries())
            names << entry->name;
        return names;
    }

    QString pictures;
    TCard* card = nullptr;
};

} // namespace

TEST_F(Step3WithTheGallery, TheGalleryComesBackToInsertImageWhenThePictureEditorLetsItGo) {
    film()->InsertPictureButton()->Click();
    settle();
    ASSERT_TRUE(GalleryController());
    EXPECT_EQ(GalleryCaption(), "Insert Image");
    EXPECT_EQ(shown(), QStringList({"harbour.png"}));

    // A picture selected: its editor takes the gallery for "replace image".
    auto* picture = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, true));
    picture->SetOriginalPicture(pictures + "/harbour.png");
    picture->SetBounds(5, 5, 20, 10);
    settle();
    auto* editor = dynamic_cast<TStep3PictureEditorPanel*>(FilmList().CurrentFilm());
    ASSERT_NE(editor, nullptr);
    editor->ChangePictureButton()->Click();
    settle();
    // One gallery serves both purposes; its owner film and its caption show on whose behalf it is
    // open, and a chosen picture goes to that owner.
    EXPECT_EQ(GalleryController()->ownerFilm, editor);
    EXPECT_NE(GalleryCaption(), "Insert Image");

    // The editor closes with the selection: the gallery is Step III's again.
    SetCurrentView(nullptr);
    settle();
    EXPECT_EQ(GalleryController()->ownerFilm, film());
    EXPECT_EQ(GalleryCaption(), "Insert Image");
    EXPECT_EQ(shown(), QStringList({"harbour.png"}));
    const int children = card->ChildCount();
    ASSERT_TRUE(GalleryController()->GridHandler()->SelectName("harbour.png"));
    // Opening the entry must add a new picture and start a drag. Had the gallery still belonged to
    // the editor, the choice would have replaced a picture and the count would not have grown.
    GalleryController()->GridHandler()->OpenSelected();
    settle();
    EXPECT_EQ(card->ChildCount(), children + 1);
    EXPECT_EQ(drag.count, 1);
}

// A picture double-clicked in the gallery follows the pointer with a note
// until a click places it. A click into the program's own panels (the
// picture editor's Size field, the gallery's close button) leaves it on its
// card where it was put, selected; Escape gives it up.
TEST_F(Step3WithTheGallery, ANewPictureWaitsForItsClickAndNoPanelThrowsItAway) {
    film()->InsertPictureButton()->Click();
    settle();
    // The tests below aim at the gallery's own button, so the panel is needed as well as the
    // controller.
    ASSERT_TRUE(GalleryController() && GalleryPanel());
    const auto doubleClick = [&] {
        ASSERT_TRUE(GalleryController()->GridHandler()->SelectName("harbour.png"));
        GalleryController()->GridHandler()->OpenSelected();
        settle();
    };
    const auto center = [](QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); };

    doubleClick();
    ASSERT_EQ(card->ChildCount(), 1);
    TElement* picture = card->GetChild(0);
    ASSERT_EQ(drag.count, 1);
    TPlacementGuide* guide = film()->PlacementGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->Note()->isVisible());
    EXPECT_EQ(guide->Note()->Caption(), QStringLiteral("Click on the card to place the picture; Esc cancels."));
    auto* editor = dynamic_cast<TStep3PictureEditorPanel*>(FilmList().CurrentFilm());
    ASSERT_NE(editor, nullptr) << "the new picture's editor is open";
    dropAt(center(editor->WidthEdit()));
    EXPECT_EQ(film()->DropKind(), TStep3Panel::TDropKind::Stay);
    ASSERT_EQ(card->ChildCount(), 1) << "the click into the Size field keeps the picture";
    // The picture stays at the corner where the insertion had put it; the click's position over
    // the field is not turned into a place on the card.
    EXPECT_EQ(QPointF(picture->Left(), picture->Top()), QPointF(0, 0));
    ASSERT_NE(GetCurrentView(), nullptr);
    EXPECT_EQ(GetCurrentView()->Element(), picture);
    // The guide is asked for again and not reached through the earlier pointer, since it ends with
    // the drag.
    EXPECT_EQ(film()->PlacementGuide(), nullptr);

    doubleClick();
    ASSERT_EQ(card->ChildCount(), 2);
    dropAt(center(GalleryPanel()->candle_button));
    EXPECT_EQ(film()->DropKind(), TStep3Panel::TDropKind::Stay);
    EXPECT_EQ(card->ChildCount(), 2) << "the click on the gallery's close button keeps the picture";

    doubleClick();
    ASSERT_EQ(card->ChildCount(), 3);
    ASSERT_NE(film()->PlacementGuide(), nullptr);
    // The key goes to whatever widget has the focus, as a real key press would, and to the main
    // panel if nothing has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : MainPanel(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(card->ChildCount(), 2) << "Escape gives the new picture up";
    EXPECT_EQ(film()->PlacementGuide(), nullptr);
    EXPECT_EQ(GetCurrentView(), nullptr);
}

TEST_F(Step3WithTheGallery, LeavingTheStepTakesItsPlacementAlong) {
    // In Step II the gallery is opened without an owner film. The empty caption and the text file
    // in the list show that neither Step III's caption nor its restriction to pictures has stayed
    // in force.
    ShowStep(2);
    settle();
    OpenGallery(nullptr, {}, {}, pictures, {});
    EXPECT_EQ(GalleryController()->ownerFilm, nullptr);
    EXPECT_TRUE(GalleryCaption().isEmpty());
    EXPECT_EQ(shown(), QStringList({"harbour.png", "notes.txt"}));
}
