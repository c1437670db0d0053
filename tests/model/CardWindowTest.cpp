/*
 * Drives card windows as a user would and reads back what they show, what the card holds and what
 * ends up on disk. Input arrives as clicks, typed keys, hand-built Qt events or direct calls of
 * the window's methods. Tests about several windows of one card open the card once and call
 * OpenCardWindow twice: the name, card size and undo history are then common to both windows,
 * while the zoom belongs to each window alone. After closing, throwing out or deleting something,
 * a test calls settle() before it counts what is left. Expected pixel sizes start from 96 pixels
 * per inch at 100 percent, so a card of 90 x 50 mm is 340 x 189 pixels.
 */
#include "CardWindowSandbox.h"

#include "model/CardHistory.h"
#include "model/Controller.h"
#include "model/cardwindow/AdditionalPanel.h"
#include "model/cardwindow/ControllerStack.h"
#include "model/cardwindow/ElementView.h"
#include "model/cardwindow/PictureView.h"
#include "model/pictures/PictureElement.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElIntegerEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "model/CardThumbnail.h"
#include "platform/codecs/JpegFile.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using CardWindows = CardWindowSandbox;

// Finds a child widget by its object name, for parts that the window has no accessor for. The
// check is an EXPECT because the ASSERT macros of GoogleTest only work in functions returning
// void. A wrong name or type is therefore reported with the name, but the caller still receives
// null.
template <class T>
T* Part(QWidget* window, const char* name) {
    T* part = window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(part, nullptr) << name;
    return part;
}

// Presses and releases at the centre, in the widget's own coordinates, so the click lands on the
// widget wherever the layout has put it.
void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

// Records the input the views hand on.
class TRecordingController : public TController {
public:
    // Position and order go into the log, while the view, the button and the shift state are left
    // out. A test that depends on those has to extend the logged text.
    void MouseDown(TElementView*, Qt::MouseButton, TShiftState, int x, int y) override {
        log << QStringLiteral("down %1,%2").arg(x).arg(y);
    }
    void DblClick(TElementView*) override { log << QStringLiteral("double"); }
    // The key is logged as its Qt number, so Qt::Key_A appears as "key 65". The reference is left
    // unchanged, so the recorder does not alter the key for whoever passed it.
    void KeyDown(TElementView*, int& key, TShiftState) override { log << QStringLiteral("key %1").arg(key); }
    void KeyPress(TElementView*, QChar& key) override { log << QStringLiteral("char ") + key; }
    // Ending is logged like input, which lets a test tell a controller that was ended from one
    // that was merely taken off the stack.
    void End() override { log << QStringLiteral("end"); }
    QStringList log;
};

} // namespace

TEST_F(CardWindows, ARecentWorkOpensCurrentFillingTheWorkAreaAt100Percent) {
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowsList()->CurrentWindow(), window);
    // The work area is 900 x 500 here, and other tests rely on that size too. A window that
    // already fills it has no use for its maximize button, which is why the next check expects it
    // hidden.
    EXPECT_EQ(window->geometry(), QRect(0, 0, 900, 500));
    EXPECT_FALSE(window->MaximizeButton()->isVisible());
    EXPECT_EQ(window->ScaleEdit()->Text(), QStringLiteral("100"));
    EXPECT_EQ(window->CardNameEdit()->Text(), QStringLiteral("Alpha"));
    EXPECT_EQ(window->CardView()->size(), QSize(MmToPixels(90, 96), MmToPixels(50, 96)));
    EXPECT_TRUE(window->CardPanel()->isVisible());
    EXPECT_FALSE(window->UndoButton()->isVisible());

    // The size grip shrinks it: the maximize button comes back.
    auto* grip = Part<QWidget>(window, "resize_image");
    // The press point matters because the drag is measured from it: from (8, 8) to (-292, -92) is
    // -300 and -100, which takes 900 x 500 down to 600 x 400.
    QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(8, 8));
    // A move event carries NoButton as its own button, and the held left button goes into the
    // button state that follows. Without that state the move would not count as a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(-292, -92), grip->mapToGlobal(QPointF(-292, -92)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grip, &drag);
    QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(-292, -92));
    EXPECT_EQ(window->size(), QSize(600, 400));
    EXPECT_TRUE(window->MaximizeButton()->isVisible());
    Click(window->MaximizeButton());
    EXPECT_EQ(window->geometry(), QRect(0, 0, 900, 500));
}

// The name and the undo history belong to the card, so a change made through one window has to
// reach the controls of the other without any call on that window.
TEST_F(CardWindows, TwoWindowsOfACardShareNameAndUndoHints) {
    TCard* card = openCard(QStringLiteral("Alpha"));
    TCardWindow* first = OpenCardWindow(card);
    TCardWindow* second = OpenCardWindow(card);
    EXPECT_EQ(first->History(), second->History());

    first->CardNameEdit()->SetText(QStringLiteral("Beta"));
    EXPECT_EQ(card->Name(), QStringLiteral("Beta"));
    EXPECT_EQ(second->CardNameEdit()->Text(), QStringLiteral("Beta"));

    // Records one undoable step under the label that the hint then shows after "Undo: ". It is the
    // only step here, so a single undo empties the undo side and fills the redo side.
    RecordCardState(QStringLiteral("Change card size"), card);
    for (TCardWindow* window : {first, second}) {
        // isVisibleTo asks whether the button would show if the window did, so the result does not
        // depend on the state of the window itself.
        EXPECT_TRUE(window->UndoButton()->isVisibleTo(window));
        EXPECT_EQ(window->UndoButton()->Hint(), QStringLiteral("Undo: Change card size"));
        EXPECT_FALSE(window->RedoButton()->isVisibleTo(window));
    }
    // The undo is made in the second window and checked in the first, which shows that the buttons
    // are refreshed in both.
    second->UndoClick();
    EXPECT_FALSE(first->UndoButton()->isVisibleTo(first));
    EXPECT_TRUE(first->RedoButton()->isVisibleTo(first));
}

// The card lives as long as a window shows it. Closing one of two windows leaves it in the list,
// and closing the last one writes the changed size and removes the card.
TEST_F(CardWindows, ClosingTheLastWindowOfACardSavesAndFreesIt) {
    TCard* card = openCard(QStringLiteral("Alpha"));
    TCardWindow* first = OpenCardWindow(card);
    TCardWindow* second = OpenCardWindow(card);
    // Gives the card a size that differs from the stored 90 x 50 mm, so the loaded width of 85 can
    // only come from the save on closing.
    card->SetBounds(0, 0, 85, 55);

    Click(Part<TVelImgBtn>(second, "close_button"));
    settle();
    EXPECT_EQ(CardsList().Count(), 1) << "the other window still shows the card";
    EXPECT_EQ(WindowsList()->Count(), 1);
    // The folder is read while the card still exists, since the card pointer must not be used once
    // the last window has closed.
    const QString folder = card->Folder();

    Click(Part<TVelImgBtn>(first, "close_button"));
    settle();
    EXPECT_EQ(CardsList().Count(), 0);
    EXPECT_EQ(WindowsList()->Count(), 0);
    // Loading from the folder creates a separate card, so the width is read from the files and not
    // from memory.
    const std::unique_ptr<TCard> stored = LoadCard(folder);
    ASSERT_NE(stored, nullptr);
    EXPECT_DOUBLE_EQ(stored->Width(), 85);
}

TEST_F(CardWindows, TheFirstClickOnAnotherWindowActivatesItAndReachesTheControl) {
    TCardWindow* alpha = openWindow(QStringLiteral("Alpha"));
    TCardWindow* beta = openWindow(QStringLiteral("Beta"));
    // The two windows are placed side by side, each 450 pixels wide, so that neither covers the
    // other in the 900 pixel area.
    alpha->resize(450, 500);
    beta->setGeometry(450, 0, 450, 500);
    WindowsList()->Activate(alpha);
    // The control panel of a window that is not current is disabled. The click below therefore
    // starts on a button that could not normally react.
    ASSERT_FALSE(Part<QWidget>(beta, "control_panel")->isEnabled());

    auto* plus = Part<TVelImgBtn>(beta, "plus_button");
    QTest::mouseClick(plus, Qt::LeftButton, {}, plus->rect().center());
    EXPECT_EQ(WindowsList()->CurrentWindow(), beta);
    // One press of plus goes from 100 to 120 percent. A click used up by the activation would
    // leave the zoom at 1.0.
    EXPECT_DOUBLE_EQ(beta->Zoom(), 1.2) << "the click also pressed the button";
    EXPECT_FALSE(Part<QWidget>(alpha, "control_panel")->isEnabled());
}

// Input sent to a view goes to the controller on top of its window's stack. The log is compared as
// a whole, so extra, missing or reordered calls fail as well.
TEST_F(CardWindows, ViewsHandTheirInputToTheCurrentWindowsTopController) {
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    TRecordingController controller;
    // Pushed as a plain pointer, the controller stays the property of the test. It has to be off
    // the stack before it goes out of scope.
    window->PushController(&controller);
    TCardView* view = window->CardView();

    // The local position (7, 9) is also mapped to global coordinates so that both positions in the
    // event agree, and the log then shows the local one.
    const auto mouse = [view](QEvent::Type type) {
        QMouseEvent event(type, QPointF(7, 9), view->mapToGlobal(QPointF(7, 9)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    };
    mouse(QEvent::MouseButtonPress);
    mouse(QEvent::MouseButtonDblClick);
    // The text is passed apart from the key code because the two lead to different calls: the code
    // to KeyDown and a printable text to KeyPress.
    const auto key = [view](int code, Qt::KeyboardModifiers modifiers, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, code, modifiers, text);
        QCoreApplication::sendEvent(view, &event);
    };
    key(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // Ctrl+Z carries the control character 0x1A as its text. It must arrive as a key and not as a
    // typed character, and the same holds for the tab below.
    key(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    // A double click yields two entries, "double" and then a second "down 7,9", so a controller
    // has to expect a mouse down after DblClick. Only the letter a produces both a key and a char
    // entry.
    EXPECT_EQ(controller.log, (QStringList{"down 7,9", "double", "down 7,9", "key 65", "char a", "key 90",
                                           "key " + QString::number(Qt::Key_Tab)}));

    // A shared controller is ended, not freed, when the window goes.
    WindowsList()->CloseAll();
    EXPECT_EQ(controller.log.last(), QStringLiteral("end"));
}

// One controller can sit on the stacks of several windows at once. Removing it clears it from
// both, and in the second window the drag controller above it goes as well, leaving each stack
// with its base.
TEST_F(CardWindows, AStepsControllerLeavesEveryWindowWithTheDragsAboveIt) {
    TCard* card = openCard(QStringLiteral("Alpha"));
    TCardWindow* first = OpenCardWindow(card);
    TCardWindow* second = OpenCardWindow(card);
    TRecordingController step, drag;
    for (TCardWindow* window : {first, second})
        window->PushController(&step);
    second->PushController(&drag);
    RemoveControllerFromWindows(&step);
    for (TCardWindow* window : {first, second})
        EXPECT_EQ(window->Controllers().Count(), 1);
    // The drag was on one stack only, so it is ended exactly once.
    EXPECT_EQ(drag.log, QStringList{"end"});
}

// Removing a controller from the middle takes off everything above it too. Four entries, the base,
// step, drag and an owned one, shrink to the base alone.
TEST(ControllerStack, RemovingAStepControllerEndsTheTemporaryOnesAboveIt) {
    TControllerStack stack(std::make_unique<TController>());
    TRecordingController step, drag;
    stack.Push(&step);
    stack.Push(&drag);
    // Handing over a unique_ptr gives the stack ownership, in contrast to the two raw pointers
    // pushed before, which the stack must not delete.
    stack.Push(std::make_unique<TController>());
    stack.Remove(&step);
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_EQ(drag.log, QStringList{"end"});
    // The removed controller itself gets no End call. Only those above it do, so the code that
    // removes a step has to finish that step on its own.
    EXPECT_TRUE(step.log.isEmpty());
    EXPECT_THROW(stack.Pop(), std::exception) << "the base stays";
}

// ---- Zoom and layout --------------------------------------------------------------

TEST_F(CardWindows, AtZoom120ACardOf90By50IsLaidOutInItsPanel) {
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    Click(Part<TVelImgBtn>(window, "plus_button"));
    // The resolution is 96 * 1.2, rounded to 115, so 90 mm gives 407 pixels and 50 mm gives 226.
    // The view starts at (5, 5), and the same margin on the far sides makes the panel 417 x 236.
    EXPECT_EQ(window->CardView()->geometry(), QRect(5, 5, 407, 226));
    EXPECT_EQ(window->CardPanel()->size(), QSize(417, 236));
    EXPECT_EQ(window->ScaleEdit()->Text(), QStringLiteral("120"));
}

// Zooming moves in steps of 20 percent between the limits 10 and 800, and typed values are clamped
// to the same limits.
TEST_F(CardWindows, ZoomRunsFrom10To800PercentByClicksAndTyping) {
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    QStringList shown;
    for (int i = 0; i < 6; ++i) {
        window->ZoomOut();
        shown << window->ScaleEdit()->Text();
    }
    // Going up from 10 leads to 20 and then 40, not to 30 and 50: the step returns to the
    // multiples of 20 after the lower limit has broken the series.
    window->ZoomIn();
    shown << window->ScaleEdit()->Text();
    window->ZoomIn();
    shown << window->ScaleEdit()->Text();
    EXPECT_EQ(shown, (QStringList{"80", "60", "40", "20", "10", "10", "20", "40"}));

    struct Case {
        const char* typed;
        const char* shown;
    };
    for (const Case& c : {Case{"0", "10"}, Case{"5", "10"}, Case{"999", "800"}, Case{"250", "250"}}) {
        window->ScaleEdit()->SetText(QString::fromLatin1(c.typed));
        // The typed value is entered with Return, after which the field shows the zoom in force
        // and not the text as typed, for instance 800 after 999.
        QTest::keyClick(window->ScaleEdit(), Qt::Key_Return);
        EXPECT_EQ(window->ScaleEdit()->Text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    // 250 percent of 96 is 240, which shows that the last typed value reached the view and not
    // only the field.
    EXPECT_EQ(window->CardView()->PPI(), 240);
    // Forty steps of 20 from 250 would pass 800 by far, so the loop also presses plus while the
    // zoom is at its limit.
    for (int i = 0; i < 40; ++i)
        window->ZoomIn();
    EXPECT_EQ(window->ScaleEdit()->Text(), QStringLiteral("800"));
}

TEST_F(CardWindows, ZoomingOneWindowLeavesTheOtherWindowOfTheCardAlone) {
    TCard* card = openCard(QStringLiteral("Alpha"));
    TCardWindow* first = OpenCardWindow(card);
    TCardWindow* second = OpenCardWindow(card);
    second->ZoomIn();
    EXPECT_EQ(first->CardView()->PPI(), 96);
    // 96 * 1.2 is 115.2 and the resolution is a whole number, hence 115. The first window keeps
    // 96.
    EXPECT_EQ(second->CardView()->PPI(), 115);
}

// Pins the width at which the bar changes from one row of 38 pixels to two. 729 is the widest
// window that wraps and 730 the narrowest that does not.
TEST_F(CardWindows, TheControlBarWrapsBelow730Pixels) {
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    QWidget* bar = window->ControlPanel();
    EXPECT_FALSE(window->ControlBarWrapped());
    window->resize(729, 400);
    EXPECT_TRUE(window->ControlBarWrapped());
    // Wrapped, the bar is 76 pixels high and stays at the bottom edge, so it grows upwards. Its
    // right part moves to the second row and takes the full width.
    EXPECT_EQ(bar->geometry(), QRect(0, 400 - 76, 729, 76));
    EXPECT_EQ(Part<QWidget>(window, "right_control_panel")->geometry(), QRect(0, 38, 729, 38));
    window->resize(730, 400);
    EXPECT_FALSE(window->ControlBarWrapped());
    // On one row the right part keeps its 271 pixels and ends at the window's edge: 459 + 271 is
    // 730.
    EXPECT_EQ(Part<QWidget>(window, "right_control_panel")->geometry(), QRect(459, 0, 271, 38));
}

TEST_F(CardWindows, ACardSizeChangeLaysOutEveryWindowOfTheCard) {
    TCard* card = openCard(QStringLiteral("Alpha"));
    TCardWindow* first = OpenCardWindow(card);
    TCardWindow* second = OpenCardWindow(card);
    // Swapping the proportions to 50 x 90 mm changes both dimensions, giving 189 x 340 pixels, and
    // the panel adds 5 on each side.
    card->SetBounds(0, 0, 50, 90);
    for (TCardWindow* window : {first, second}) {
        EXPECT_EQ(window->CardView()->size(), QSize(189, 340));
        EXPECT_EQ(window->CardPanel()->size(), QSize(199, 350));
    }
}

// ---- Side panel -------------------------------------------------------------------------

TEST_F(CardWindows, TheSidePanelOpensUpwardsAndClosesAgain) {
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    TAdditionalPanel* panel = window->SidePanel();
    // The bottom edge is remembered because it must not move: opening and closing change the
    // height and the top only.
    const int bottom = panel->geometry().bottom();
    EXPECT_EQ(panel->height(), 19);
    // QRect::right() and bottom() give the last pixel inside the rectangle, so one is added to get
    // the actual edge.
    EXPECT_EQ(panel->geometry().right() + 1, window->Holder()->geometry().right() + 1);
    EXPECT_EQ(bottom + 1, window->Holder()->geometry().bottom() + 1);
    Click(panel->OpenButton());
    EXPECT_EQ(panel->height(), panel->FullHeight());
    EXPECT_EQ(panel->geometry().bottom(), bottom);
    EXPECT_TRUE(panel->QuickSaveButton()->isVisible());
    Click(panel->CloseButton());
    EXPECT_EQ(panel->height(), 19);
    EXPECT_EQ(panel->geometry().bottom(), bottom);
    // The mask decides which pixels belong to the panel, so a point outside it is neither painted
    // nor clickable.
    EXPECT_FALSE(panel->mask().contains(QPoint(0, 0))) << "the rounded corner is cut away";
    EXPECT_FALSE(panel->QuickLoadButton()->isEnabled()) << "no quick load in this program yet";
}

TEST_F(CardWindows, ANewWindowAndADuplicateOfTheCard) {
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    window->NewWindowClick();
    EXPECT_EQ(WindowsList()->Count(), 2);
    EXPECT_EQ(CardsList().Count(), 1);
    // The second window opens cascaded, not exactly over the first.
    auto* second = dynamic_cast<TCardWindow*>(WindowsList()->GetWindow(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->pos(), window->pos() + QPoint(24, 24));
    EXPECT_TRUE(window->parentWidget()->rect().contains(second->geometry()));
    const QRect area(0, 0, 800, 600);
    // Each round feeds the last bounds back in, as if thirty windows were opened in a row. Thirty
    // shifts of 24 would be 720 pixels, more than the area is high, so the cascade has to cope
    // with reaching the edge.
    QRect cascade = area;
    for (int i = 0; i < 30; ++i) {
        cascade = CascadedWindowBounds(cascade, area);
        EXPECT_TRUE(area.contains(cascade)) << i;
        // Bounds may shrink to stay inside the area, but not below half of its width.
        EXPECT_GE(cascade.width(), area.width() / 2) << i;
    }

    // Unlike a new window, a duplicate is a second card with its own folder, and it becomes the
    // current one.
    window->DuplicateClick();
    ASSERT_EQ(CardsList().Count(), 2);
    TCard* copy = CardsList().GetCard(1);
    EXPECT_EQ(copy->Name(), QStringLiteral("Copy of Alpha"));
    EXPECT_EQ(WindowsList()->CurrentCard(), copy);
    EXPECT_TRUE(IsExistingFolder(works() + QStringLiteral("/Copy of Alpha.card/Source")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(CardWindows, ThrowingOutMovesTheProjectIntoTheRecycleBinUnderAFreeName) {
    // Occupies the name in the recycle bin beforehand, so the project has to take the next free
    // one, "Alpha 01.card", and must not merge with what lies there.
    QDir().mkpath(GetStorageFolder(skRecycleBin) + QStringLiteral("/Alpha.card"));
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    window->ThrowOutClick();
    settle();
    EXPECT_EQ(CardsList().Count(), 0);
    EXPECT_FALSE(IsExistingFolder(works() + QStringLiteral("/Alpha.card")));
    EXPECT_TRUE(IsExistingFile(GetStorageFolder(skRecycleBin) + QStringLiteral("/Alpha 01.card/Source/card.lx")));
}

TEST_F(CardWindows, AnUnwritableRecycleBinLosesNothing) {
    const QString bin = GetStorageFolder(skRecycleBin);
    DeleteFolder(bin);
    // With a file at the path of the bin, no folder can be made there and the move has to fail.
    // The card then stays open, its files stay in place and one message is shown.
    m_storage.write(QDir(m_storage.path()).relativeFilePath(bin), "a file where the folder should be");
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    window->ThrowOutClick();
    settle();
    EXPECT_EQ(CardsList().Count(), 1);
    EXPECT_TRUE(IsExistingFile(works() + QStringLiteral("/Alpha.card/Source/card.lx")));
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(CardWindows, AQuickSaveIsAVariantNamedByItsSecondAndASecondOneReplacesIt) {
    // Holds the clock at one second, so the folder name is known in advance and both saves fall on
    // the same name.
    ScopedVariable clock("BRINDLE_CLOCK", "2026-03-04T05:06:07");
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    TCard* card = window->Card();
    const QString variant = works() + QStringLiteral("/Alpha.card/Saves/2026-03-04-05-06-07");
    window->QuickSaveClick();
    ASSERT_TRUE(IsExistingFolder(variant));
    // Lists the names on the top level only, sorted so that the two folders can be compared
    // directly. The contents of the files are not compared.
    const auto listing = [](const QString& folder) {
        QStringList names;
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            names << info.fileName();
        names.sort();
        return names;
    };
    EXPECT_EQ(listing(variant), listing(card->Folder()));
    EXPECT_TRUE(IsExistingFile(variant + QStringLiteral("/thumbnail.jpg")));

    // A stray file in the variant goes with the second save of the same second.
    m_storage.write(QDir(m_storage.path()).relativeFilePath(variant + QStringLiteral("/stray.txt")), "x");
    window->QuickSaveClick();
    EXPECT_EQ(listing(variant), listing(card->Folder()));
    EXPECT_EQ(listing(works() + QStringLiteral("/Alpha.card/Saves")), QStringList{"2026-03-04-05-06-07"});
}

TEST_F(CardWindows, AnUnwritableSavesFolderIsReported) {
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    // A plain file named Saves keeps the folder for variants from being created. The failure is
    // reported once and the working files are untouched.
    m_storage.write(QDir(m_storage.path()).relativeFilePath(works() + QStringLiteral("/Alpha.card/Saves")), "file");
    window->QuickSaveClick();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(IsExistingFile(works() + QStringLiteral("/Alpha.card/Source/card.lx")));
}

// ---- Shadow -------------------------------------------------------------------------------

TEST_F(CardWindows, TheNewestShadowPeeksOutAtTheTopRightAndCanBeDeleted) {
    const QString shadow = m_files.mkdir(QStringLiteral("Shadows/1"));
    TFastDIB picture(90, 50, 24);
    picture.FillColor(RGBColor(0, 0, 255));
    SaveJpegFile(picture, shadow + QStringLiteral("/thumbnail.jpg"), 90);
    // The hook is set before the window opens, so the window finds the shadow when it is built. It
    // looks at the disk on each call and returns an empty name once the folder has been deleted.
    CardWindowParts().newestShadow = [&](const QString&) { return IsExistingFolder(shadow) ? shadow : QString(); };

    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    QWidget* panel = window->ShadowPanel();
    ASSERT_TRUE(panel->isVisibleTo(window));
    const QRect card = window->CardPanel()->geometry();
    // The panel is the 90 x 50 thumbnail plus 10 pixels each way. It starts 15 pixels above the
    // card and 75 to the left of the card's right edge, so a strip sticks out at the top and on
    // the right.
    EXPECT_EQ(panel->geometry(), QRect(card.right() + 1 + 15 - 90, card.top() - 15, 100, 60));

    // The shadow shows while the right button is held on it.
    auto* image = Part<QWidget>(window, "shadow_image");
    auto* close = Part<TVelImgBtn>(window, "close_shadow_button");
    EXPECT_FALSE(image->isVisibleTo(window));
    // Pressing and releasing are sent apart so that the state in between can be checked: the
    // picture is shown and the close button gives way to it.
    QTest::mousePress(panel, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_TRUE(image->isVisibleTo(window));
    EXPECT_FALSE(close->isVisibleTo(window));
    QTest::mouseRelease(panel, Qt::RightButton, {}, QPoint(3, 3));
    EXPECT_FALSE(image->isVisibleTo(window));
    EXPECT_TRUE(close->isVisibleTo(window));

    Click(close);
    EXPECT_FALSE(panel->isVisibleTo(window));
    EXPECT_FALSE(IsExistingFolder(shadow));
}

// ---- Views ----------------------------------------------------------------------------------

TEST_F(CardWindows, ViewsFollowBoundsAtAnyZoomAndTheElementOrder) {
    // The registration outlasts a single window, so it is made only if the class is not yet known.
    if (!IsViewClassRegistered(QStringLiteral("TTestElement")))
        RegisterViewClass(QStringLiteral("TTestElement"), [](TElement* element, QWidget* parent, int ppi) {
            auto* view = new TElementView(parent);
            SetUpView(view, element, ppi, std::make_unique<TElementViewRecepient>(view));
            return view;
        });
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    TCard* card = window->Card();
    TElement* lower = card->AddChild(std::make_unique<TTestElement>(), 0, true);
    card->AddLayer();
    TElement* upper = card->AddChild(std::make_unique<TTestElement>(), 1, true);
    lower->SetBounds(10, 10, 20, 10);
    // Looks the view up afresh on each call by the element it shows, and returns null when the
    // window has none.
    const auto viewOf = [&](TElement* element) {
        for (auto* view : window->CardView()->findChildren<TElementView*>())
            if (view->Element() == element)
                return view;
        return static_cast<TElementView*>(nullptr);
    };
    ASSERT_NE(viewOf(lower), nullptr);
    window->SetZoom(2.0);
    // Zoom 2.0 doubles the resolution to 192. Each value is converted from millimetres at that
    // resolution, so rounding errors of the 96 pixel layout are not doubled.
    EXPECT_EQ(viewOf(lower)->geometry(), QRect(MmToPixels(10, 192), MmToPixels(10, 192), MmToPixels(20, 192),
                                               MmToPixels(10, 192)));
    // Qt paints later children over earlier ones, so the position in the child list is the
    // stacking order on screen.
    const auto order = [&] {
        const QObjectList children = window->CardView()->children();
        return children.indexOf(viewOf(lower)) < children.indexOf(viewOf(upper));
    };
    EXPECT_TRUE(order());
    lower->MoveToLayer(1);
    EXPECT_FALSE(order()) << "the moved element lies on top";

    card->DeleteChild(upper);
    settle();
    EXPECT_EQ(window->CardView()->findChildren<TElementView*>().size(), 1);
}

TEST_F(CardWindows, TheScreenThumbnailIsAtMost454PixelsWide) {
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    // At 100 percent the view is narrower than the limit of 454, so the thumbnail is simply as
    // large as the view.
    EXPECT_EQ(window->CardView()->ThumbnailPicture().size(), QSize(340, 189));
    window->SetZoom(1.4); // 476 x 265
    // Above the limit the width is held at 454 and the height follows in proportion, by
    // whole-number division: 265 * 454 / 476 is 252.
    EXPECT_EQ(window->CardView()->ThumbnailPicture().size(), QSize(454, 265 * 454 / 476));
    window->CardView()->SaveThumbnail();
    const std::optional<TFastDIB> stored = LoadCardThumbnail(window->Card()->Folder());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->Width(), 454);
}

// A view renders its picture for the current resolution, so a zoom changes the size of the image
// itself: 76 x 38 pixels at 96 and 151 x 76 at 192. The colour is sampled well inside, away from
// the edges.
TEST_F(CardWindows, PicturesShowWhatTheyDrawAtTheWindowsResolution) {
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    auto* picture = static_cast<TPictureElement*>(
        window->Card()->AddChild(std::make_unique<TPictureElement>(), 0, true));
    picture->SetOriginalPicture(writePicture(QStringLiteral("red.bmp"), 40, 20));
    picture->SetBounds(10, 10, 20, 10);
    auto* view = window->CardView()->findChild<TPictureView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Picture().size(), QSize(MmToPixels(20, 96), MmToPixels(10, 96)));
    EXPECT_EQ(view->Picture().pixelColor(10, 10), QColor(255, 0, 0));
    window->SetZoom(2.0);
    EXPECT_EQ(view->Picture().size(), QSize(MmToPixels(20, 192), MmToPixels(10, 192)));
    EXPECT_EQ(view->Picture().pixelColor(30, 30), QColor(255, 0, 0));
}

TEST_F(CardWindows, TheCardViewShowsItsBackgroundPicture) {
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    TCard* card = window->Card();
    card->SetBackgroundPicture(writePicture(QStringLiteral("back.bmp"), 64, 32, RGBColor(0, 128, 255)));
    // Stretching makes the picture cover the card. The pixel read below, (100, 100), lies outside
    // 64 x 32 and would miss the picture at its own size.
    card->SetBackgroundStretch(true);
    // The ground colour is switched off so that the colour found can only come from the picture.
    card->SetColorEnabled(false);
    card->SetBackgroundEnabled(true);
    ASSERT_TRUE(window->CardView()->HasBackgroundPicture());
    const QImage shown = window->CardView()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(0, 128, 255));
    EXPECT_TRUE(messages.isEmpty());
}

// A failed save must not cost the user the card: the window remains open with the card in memory,
// and one message tells of the failure.
TEST_F(CardWindows, AWindowWhoseCardCannotBeWrittenStaysOpen) {
    TCardWindow* window = openWindow(QStringLiteral("Alpha"));
    TCard* card = window->Card();
    card->SetBounds(0, 0, 85, 55);
    // A folder stands where the element file is to be written.
    const QString blocked = card->Folder() + QStringLiteral("/element.lx");
    QFile::remove(blocked);
    // The inner folder keeps the blocking one from being empty, so it cannot be cleared away like
    // an empty folder and the write has to fail.
    QDir().mkpath(blocked + QStringLiteral("/inside"));
    Click(Part<TVelImgBtn>(window, "close_button"));
    settle();
    EXPECT_EQ(WindowsList()->Count(), 1);
    EXPECT_EQ(CardsList().Count(), 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(messages.size(), 1);
}
