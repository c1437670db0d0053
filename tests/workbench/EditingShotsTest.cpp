// Pictures of editing on a card, saved to the build folder (screenshots/) to
// be looked at, each at 100 % and at 400 %: the current picture in its frame,
// a picture being resized with its dashed frame, an inscription with its caret
// and a selection, a rubber band, and an insert being dragged. Drawn
// offscreen, and on a real X11 display when the tests run under xvfb-run with
// QT_QPA_PLATFORM=xcb; a picture that cannot be saved fails its test.

#include "CardWindowsFixture.h"

#include "tests/support/Screenshots.h"

#include "model/CardsList.h"
#include "model/cardwindow/CurrentElement.h"
#include "model/cardwindow/InscriptionController.h"
#include "model/cardwindow/InscriptionView.h"
#include "model/cardwindow/Inserter.h"
#include "model/cardwindow/PictureView.h"
#include "model/cardwindow/ResizeController.h"
#include "model/cardwindow/SelectionController.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"

#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds one card with a picture and a two-line inscription, opens it at the zoom given by the
// test parameter and brings it into a different editing state in each test. The tests drive the
// views with simulated mouse and keys, or call the controllers directly, check that the state was
// reached where it can be asked for, and then save a grab of the main panel. SetUp must add both
// elements before it looks up their views in the card window. Each test runs once per zoom, so
// every scene gives two files.
class EditingShots : public CardWindowsInWorkbench, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        CardWindowsInWorkbench::SetUp();
        OpenRecentWork(storedCard(QStringLiteral("Harbour Cafe")));
        card = CardsList().CurrentCard();
        card->SetColor(RGBColor(243, 227, 195));
        const QString photo = storage.file(QStringLiteral("photo.jpg"));
        WriteGradient(photo, 300, 200);
        // The card takes ownership through the unique_ptr; the pointer it returns is used only to
        // fill in the element.
        auto* element = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, true));
        element->SetOriginalPicture(photo);
        element->SetBounds(4, 4, 24, 16);
        auto* inscription =
            static_cast<TInscriptionElement*>(card->AddChild(std::make_unique<TInscriptionElement>(), 0, true));
        inscription->SetBounds(31, 5, 50, 14);
        // The line break matters: the inscription test moves down a line to select across both.
        inscription->TypeText(QStringLiteral("Harbour Cafe\nFresh fish daily"));
        window = CurrentCardWindow();
        // Divided by 100.0 to get a factor, so 400 becomes 4.0.
        window->SetZoom(GetParam() / 100.0);
        picture = window->CardView()->findChild<TPictureView*>();
        text = window->CardView()->findChild<TInscriptionView*>();
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(text, nullptr);
    }
    void TearDown() override {
        // A test may leave the picture as the current view, so it is let go before the base class
        // takes down the windows.
        SetCurrentView(nullptr);
        CardWindowsInWorkbench::TearDown();
    }
    void shoot(const QString& scene) {
        // Lets pending layout and paint events run, so that the grab shows the state just set up.
        QCoreApplication::processEvents();
        const QString path = ScreenshotPath(QStringLiteral("editing-%1-%2.png").arg(scene).arg(GetParam()));
        // A file from an earlier run would otherwise satisfy the existence check below. The scene
        // "resize" at 400, for example, goes to editing-resize-400.png.
        QFile::remove(path);
        ASSERT_TRUE(MainPanel()->grab().toImage().save(path));
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
    TCard* card = nullptr;
    TCardWindow* window = nullptr;
    TPictureView* picture = nullptr;
    TInscriptionView* text = nullptr;
};

} // namespace

TEST_P(EditingShots, AFramedPicture) {
    SetCurrentView(picture);
    ASSERT_TRUE(CurrentFrameTile(0)->isVisible());
    shoot(QStringLiteral("framed-picture"));
}

TEST_P(EditingShots, AResizeWithItsDashedFrame) {
    SetCurrentView(picture);
    TLFrameTile* right = CurrentFrameTile(1);
    QTest::mousePress(right, Qt::LeftButton, {}, QPoint(2, right->height() - 3));
    // The move is sent to the picture, not to the tile that was pressed, so the point is in the
    // picture's coordinates: a width of 96 gives x = 128, a third beyond the edge.
    QTest::mouseMove(picture, QPoint(picture->width() + picture->width() / 3, picture->height() + 10));
    ASSERT_TRUE(picture->Highlighted());
    // Taken with the button still down, as the release below ends the drag.
    shoot(QStringLiteral("resize"));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(picture->width(), picture->height()));
}

TEST_P(EditingShots, AnInscriptionWithCaretAndSelection) {
    window->PushController(GetStep3InscriptionController());
    // Qt gives keyboard focus only to a widget in the active window, so the panel is activated
    // before setFocus.
    QApplication::setActiveWindow(MainPanel());
    text->setFocus();
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::keyClick(text, Qt::Key_Right);
    QTest::keyClick(text, Qt::Key_Down, Qt::ShiftModifier);
    // With the caret starting before the first letter, Right puts it after the H, Shift+Down
    // carries the selection into the second line, and nine more steps end it near the end of
    // "Fresh fish".
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(text, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(text->InscriptionElement()->HasSelection());
    EXPECT_TRUE(text->CaretShown());
    shoot(QStringLiteral("inscription"));
}

TEST_P(EditingShots, ARubberBand) {
    auto band = StartSelectionRectangle(window->CardView(), {});
    // Whole-number scale for the mouse points: 1 at 100 and 4 at 400, so x = 140 becomes 560 and
    // the band covers the same part of the card. A zoom of 150 would be cut to 1.
    const int s = GetParam() / 100;
    band->MouseDown(window->CardView(), Qt::LeftButton, {}, 30 * s, 20 * s);
    band->MouseMove(window->CardView(), {}, 140 * s, 90 * s);
    // Here the picture is taken after the release, unlike the resize and the insert.
    band->MouseUp(window->CardView(), Qt::LeftButton, {}, 140 * s, 90 * s);
    shoot(QStringLiteral("rubber-band"));
    window->PopController();
}

TEST_P(EditingShots, AnInsertBeingDragged) {
    StartInserter(window->CardView(), kInscriptionClassName);
    const int s = GetParam() / 100;
    TInserter* inserter = CurrentInserter();
    inserter->MouseDown(window->CardView(), Qt::LeftButton, {}, 60 * s, 90 * s);
    inserter->MouseMove(window->CardView(), {}, 220 * s, 150 * s);
    // The focus frame is checked and shot before the release, which would finish the insert.
    ASSERT_TRUE(inserter->FocusFrame()->isVisible());
    shoot(QStringLiteral("insert"));
    inserter->MouseUp(window->CardView(), Qt::LeftButton, {}, 220 * s, 150 * s);
}

// A test name may hold only letters, digits and underscores, so the zooms are named at100 and
// at400, without a percent sign.
INSTANTIATE_TEST_SUITE_P(Zoom, EditingShots, ::testing::Values(100, 400),
                         [](const auto& info) { return QStringLiteral("at%1").arg(info.param).toStdString(); });
