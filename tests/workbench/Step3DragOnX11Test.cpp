// Drags in Step III with real mouse moves on a real X11 display (xvfb-run,
// QT_QPA_PLATFORM=xcb; skipped elsewhere): the mouse is moved and pressed by
// xdotool as a user would. A right-button drag floats an element in its own
// window over another card window and over the recycle bin and drops it into
// the bin; a left drag moves a frame's edge; a picture double-clicked in the
// gallery hangs from the pointer until a click places it. Pictures of the
// screen go to the build folder (screenshots/); a picture that cannot be
// saved fails the test.

#include "StepsFixture.h"

#include "tests/support/Screenshots.h"

#include "workbench/gallery/GalleryWiring.h"
#include "workbench/steps/pictureeditor/PictureEditor.h"
#include "workbench/steps/step3/Step3.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelCImageGrid.h"
#include "foundation/controls/br_Hints.h"
#include "foundation/controls/lib_Hints.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/pictures/VelPNG.h"
#include "model/CardsList.h"
#include "model/WindowsList.h"
#include "model/cardwindow/CardWindow.h"
#include "model/cardwindow/CurrentElement.h"
#include "model/cardwindow/EditorFilms.h"
#include "model/cardwindow/MoveDrag.h"
#include "model/cardwindow/PictureView.h"
#include "model/cardwindow/RecycleBin.h"
#include "model/cardwindow/ResizeController.h"
#include "model/cardwindow/Step3Controller.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"
#include "storage/gallery/CommonHandler.h"
#include "storage/gallery/Gallery.h"
#include "storage/gallery/GalleryBinding.h"
#include "storage/gallery/GalleryCustomize.h"
#include "storage/gallery/GalleryGrid.h"
#include "storage/gallery/GalleryWindows.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// A round picture whose edge fades out: opaque in the middle, partly
// transparent at the rim, wholly transparent outside it.
void WriteSoftDisc(const QString& path, int size) {
    TFastDIB dib(size, size, 32);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y) {
        uint8_t* p = dib.ScanLine(y);
        for (int x = 0; x < size; ++x, p += 4) {
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            const double cover = std::clamp((1.0 - d) * 5.0, 0.0, 1.0);
            p[0] = uint8_t(60 + 150 * x / size);
            p[1] = uint8_t(90 + 120 * y / size);
            p[2] = uint8_t(220 - 100 * x / size);
            p[3] = uint8_t(std::lround(255 * (1.0 - cover)));
        }
    }
    SavePngFile(dib, path);
}

class Step3DragOnX11 : public CardWindowsInWorkbench {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs a real X11 display (xvfb-run with QT_QPA_PLATFORM=xcb)";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "needs xdotool to move the mouse";
        CardWindowsInWorkbench::SetUp();
        qApp->installEventFilter(&moves);
    }
    void TearDown() override {
        if (IsSkipped())
            return;
        qApp->removeEventFilter(&moves);
        RemoveControllerFromWindows(&controller);
        CardWindowsInWorkbench::TearDown();
    }

    static void xdotool(const QStringList& arguments) {
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
    }
    // Moves the pointer and waits until the program has seen it arrive.
    void mouseTo(QPoint screen) {
        if (QCursor::pos() == screen)
            return;
        xdotool({QStringLiteral("mousemove"), QString::number(screen.x()), QString::number(screen.y())});
        EXPECT_TRUE(QTest::qWaitFor([&] { return moves.last == screen; }, 15000))
            << "the pointer's move to " << screen.x() << "," << screen.y() << " never arrived";
    }
    static void shoot(const QString& name) {
        QCoreApplication::processEvents();
        const QString path = ScreenshotPath(name);
        QFile::remove(path);
        const QRect panel = MainPanel()->frameGeometry();
        const QPixmap screen =
            QGuiApplication::primaryScreen()->grabWindow(0, panel.x(), panel.y(), panel.width(), panel.height());
        ASSERT_TRUE(screen.save(path));
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }

    // The last place the program saw the pointer move to, on any of its widgets.
    struct PointerMoves : QObject {
        QPoint last{-1, -1};
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MouseMove)
                last = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            return false;
        }
    };

    TStep3Controller controller;
    PointerMoves moves;
};

// Step III as the program wires it, with its gallery and picture editor.
class Step3DragOnX11Placing : public Step3DragOnX11 {
protected:
    void SetUp() override {
        Step3DragOnX11::SetUp();
        if (IsSkipped())
            return;
        ConnectSteps();
        ConnectPictureEditor();
        ConnectGallery();
        // Notes in the program's own look.
        RegisterProgramHintDrawer();
        const QString pictures = GetStorageFolder(skPictures);
        ASSERT_TRUE(ForceFolders(pictures));
        WriteSoftDisc(pictures + QStringLiteral("/disc.png"), 120);
    }
    void TearDown() override {
        if (IsSkipped())
            return;
        SetCurrentView(nullptr);
        CloseGallery();
        settle();
        GalleryBinding() = {};
        CustomizeFunctions() = {};
        GalleryPageMarkHooks() = {};
        ClearHintDrawers();
        Step3DragOnX11::TearDown();
        EditorFilms().clear();
    }
    // The gallery's first picture double-clicked by the user; the new
    // picture then follows the pointer.
    void doubleClickThePicture() {
        TDirectoryGridHandler* grid = GalleryController()->GridHandler();
        ASSERT_FALSE(grid->Entries().empty());
        QWidget* cell = grid->Grid()->CellAt(0, 0);
        ASSERT_NE(cell, nullptr);
        mouseTo(cell->mapToGlobal(cell->rect().center()));
        xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                 QStringLiteral("60"), QStringLiteral("1")});
        ASSERT_TRUE(QTest::qWaitFor([] { return CurrentMoveController() && CurrentMoveController()->Active(); }, 5000))
            << "the new picture does not follow the pointer";
    }
    static void click() { xdotool({QStringLiteral("click"), QStringLiteral("1")}); }
};

} // namespace

TEST_F(Step3DragOnX11, AnElementFloatsOverAnotherCardAndIntoTheBin) {
    OpenRecentWork(storedCard(QStringLiteral("Harbour Cafe")));
    TCard* cafe = CardsList().CurrentCard();
    cafe->SetColor(RGBColor(243, 227, 195));
    cafe->SetColorEnabled(true);
    const QString photo = storage.file(QStringLiteral("disc.png"));
    WriteSoftDisc(photo, 200);
    auto* element = static_cast<TPictureElement*>(cafe->AddChild(std::make_unique<TPictureElement>(), 0, true));
    element->SetOriginalPicture(photo);
    element->SetBounds(6, 8, 24, 24);
    auto* inscription =
        static_cast<TInscriptionElement*>(cafe->AddChild(std::make_unique<TInscriptionElement>(), 0, true));
    inscription->SetBounds(40, 10, 45, 14);
    inscription->TypeText(QStringLiteral("Harbour Cafe\nFresh fish daily"));
    TCardWindow* first = CurrentCardWindow();

    std::unique_ptr<TCard> beta = CreateNewCard(QStringLiteral("Lighthouse Tours"), QStringLiteral("businesscard"));
    beta->SetBounds(0, 0, 90, 50);
    SaveElement(beta.get());
    TCard* lighthouse = beta.get();
    CardsList().Add(std::move(beta));
    TCardWindow* second = OpenCardWindow(lighthouse);
    ASSERT_NE(second, nullptr);
    QWidget* area = MainPanel()->HolderForWorkWindow();
    first->setGeometry(10, 10, area->width() / 2 - 20, area->height() - 20);
    second->setGeometry(area->width() / 2, 10, area->width() / 2 - 20, area->height() - 20);
    first->LayoutCardView();
    second->LayoutCardView();
    for (TCardWindow* window : {first, second})
        window->PushController(&controller);
    WindowsList()->Activate(first);
    ShowRecycleBin(MainPanel());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainPanel()));
    ASSERT_NE(FindRecycleBin(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FindRecycleBin()->window()));
    settle();

    TPictureView* view = first->CardView()->findChild<TPictureView*>();
    ASSERT_NE(view, nullptr);
    const QString folderName = GetFileName(element->Folder());
    const QPoint grab(view->width() / 4, view->height() / 4);
    mouseTo(view->mapToGlobal(grab));
    xdotool({QStringLiteral("mousedown"), QStringLiteral("3")});
    ASSERT_TRUE(QTest::qWaitFor([] { return CurrentMoveController() && CurrentMoveController()->Active(); }, 3000));

    // Over the other card, in steps as a hand moves.
    const QPoint overCard = second->CardView()->mapToGlobal(QPoint(60, 40));
    const QPoint from = view->mapToGlobal(grab);
    for (int step = 1; step <= 5; ++step)
        mouseTo(from + (overCard - from) * step / 5);
    EXPECT_EQ(controller.DropKind(), TDropKind::Card);
    EXPECT_EQ(controller.TargetWindow(), second);
    EXPECT_EQ(CurrentMoveController()->Form()->pos(), overCard - grab) << "the grabbed point stays under the mouse";
    shoot(QStringLiteral("drag-over-card.png"));

    QWidget* bin = FindRecycleBin();
    ASSERT_NE(bin, nullptr);
    mouseTo(bin->mapToGlobal(bin->rect().center()));
    EXPECT_EQ(controller.DropKind(), TDropKind::RecycleBin);
    shoot(QStringLiteral("drag-over-bin.png"));

    xdotool({QStringLiteral("mouseup"), QStringLiteral("3")});
    ASSERT_TRUE(QTest::qWaitFor([] { return !CurrentMoveController()->Active(); }, 3000));
    settle();
    EXPECT_EQ(cafe->ChildCount(), 1) << "the picture went into the bin";
    EXPECT_TRUE(IsExistingFile(GetStorageFolder(skRecycleBin) + QLatin1Char('/') + folderName +
                               QStringLiteral("/thumbnail.jpg")));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    mouseTo(MainPanel()->mapToGlobal(QPoint(600, 20)));
    shoot(QStringLiteral("recycle-bin-on-workbench.png"));
}

// A left drag on the left edge of a picture's frame, with real mouse moves:
// the edge follows the mouse, and a drag far past the opposite edge leaves a
// picture that can still be seen and taken hold of.
TEST_F(Step3DragOnX11, ALeftDragOnTheFrameEdgeFollowsTheMouse) {
    OpenRecentWork(storedCard(QStringLiteral("Harbour Cafe")));
    TCard* cafe = CardsList().CurrentCard();
    const QString photo = storage.file(QStringLiteral("disc.png"));
    WriteSoftDisc(photo, 200);
    auto* element = static_cast<TPictureElement*>(cafe->AddChild(std::make_unique<TPictureElement>(), 0, true));
    element->SetOriginalPicture(photo);
    element->SetBounds(20, 10, 30, 30);
    TCardWindow* window = CurrentCardWindow();
    window->PushController(&controller);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainPanel()));
    TPictureView* view = window->CardView()->findChild<TPictureView*>();
    ASSERT_NE(view, nullptr);
    SetCurrentView(view);
    TLFrameTile* left = CurrentFrameTile(0);
    ASSERT_TRUE(left && left->isVisible());
    const double right = element->Left() + element->Width();
    const QPoint press = left->mapToGlobal(QPoint(left->width() / 2, left->height() / 2));
    mouseTo(press);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return CurrentResizeController() && window->TopController() == CurrentResizeController(); }, 3000));
    mouseTo(press + QPoint(20, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return element->Left() > 20.5; }, 3000)) << element->Left();
    QCoreApplication::processEvents();
    EXPECT_NEAR(view->mapToGlobal(QPoint(0, 0)).x(), press.x() + 20, 1) << "the edge follows the mouse";
    EXPECT_NEAR(element->Left() + element->Width(), right, 1e-6) << "the right edge stays";
    mouseTo(press + QPoint(400, 0));
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->TopController() != CurrentResizeController(); }, 3000));
    EXPECT_GE(MmToPixels(element->Width(), view->PPI()), 10) << "still to be seen and grabbed";
    EXPECT_NEAR(element->Left() + element->Width(), right, 1e-6);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// After a double click in the gallery the new picture hangs from the
// pointer, a note beside it saying that a click on the card places it; the
// next click, into the picture editor's Size field, leaves it on the card;
// Escape gives the next one up.
TEST_F(Step3DragOnX11Placing, AClickIntoTheSizeFieldLeavesTheNewPictureOnTheCard) {
    OpenRecentWork(storedCard(QStringLiteral("Harbour Cafe")));
    TCard* cafe = CardsList().CurrentCard();
    ShowStep(3);
    settle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainPanel()));
    Step3Film()->InsertPictureButton()->Click();
    ASSERT_TRUE(QTest::qWaitFor([] { return GalleryPanel() && GalleryPanel()->isVisible(); }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(GalleryPanel()));
    ASSERT_TRUE(QTest::qWaitFor([] { return !GalleryController()->GridHandler()->Entries().empty(); }, 5000));

    doubleClickThePicture();
    ASSERT_EQ(cafe->ChildCount(), 1);
    TElement* picture = cafe->GetChild(0);
    TPlacementGuide* guide = Step3Film()->PlacementGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->Note()->isVisible());
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr) << "the drag's cursor shows before the pointer moves";
    auto* editor = dynamic_cast<TStep3PictureEditorPanel*>(FilmList().CurrentFilm());
    ASSERT_NE(editor, nullptr);
    QWidget* size = editor->WidthEdit();
    const QPoint sizeField = size->mapToGlobal(size->rect().center());
    const QPoint from = QCursor::pos();
    for (int step = 1; step <= 4; ++step)
        mouseTo(from + (sizeField - from) * step / 4);
    EXPECT_EQ(CurrentMoveController()->Form()->pos(), sizeField) << "the picture hangs from the pointer";
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor) << "it does not land here";
    shoot(QStringLiteral("new-picture-waits-for-its-click.png"));
    click();
    ASSERT_TRUE(QTest::qWaitFor([] { return !CurrentMoveController()->Active(); }, 5000));
    settle();
    ASSERT_EQ(cafe->ChildCount(), 1) << "the click into the Size field keeps the picture";
    EXPECT_EQ(GetCurrentView() ? GetCurrentView()->Element() : nullptr, picture);
    EXPECT_EQ(Step3Film()->PlacementGuide(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    doubleClickThePicture();
    ASSERT_EQ(cafe->ChildCount(), 2);
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(QTest::qWaitFor([] { return !CurrentMoveController()->Active(); }, 5000));
    settle();
    EXPECT_EQ(cafe->ChildCount(), 1) << "Escape gives the new picture up";
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}
