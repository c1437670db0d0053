/*
 * Runs mouse drags, keys and clicks through card windows that hold the step III controller, and
 * checks what becomes of the dragged element, its view, the undo history and the files on disk. A
 * right-button press lifts the view into a floating form, moves classify the place under the
 * pointer, and the release acts on that classification and then resets it. One controller is
 * shared by the windows of a test, so a drag can end on another card. Targets outside the card
 * windows are plain widgets connected through hooks. Screen positions matter throughout, so
 * windows are laid out without overlapping.
 */
#include "EditingSandbox.h"

#include "model/cardwindow/ControllerStack.h"
#include "model/cardwindow/MontageDesk.h"
#include "model/cardwindow/MontageDeskForm.h"
#include "model/cardwindow/MoveDrag.h"
#include "model/cardwindow/RecycleBin.h"
#include "model/cardwindow/Step3Controller.h"
#include "model/cardwindow/Step3ControllerDrops.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "platform/codecs/BmpFile.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ScreenGrab.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// The global position is derived from the local one, so the two always agree. The held buttons are
// those after the event: a press includes its own button, a release no longer does. sendEvent()
// returns only when the event has been handled, so the event can live on the stack.
void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint local) {
    QMouseEvent event(type, QPointF(local), QPointF(widget->mapToGlobal(local)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Sends the press alone, without a release, straight to the widget whether or not it has the
// focus.
void SendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &event);
}

// A stand-in for the main workbench: its left border and control panel.
struct FakeWorkbench {
    // The border spans y 45 to 412, where the panel begins and runs to the bottom at 565. The
    // window stands at y 600, below the card windows, which are 400 high, so it covers none of
    // them.
    FakeWorkbench() {
        window.resize(1024, 565);
        auto* border = new QWidget(&window);
        border->setObjectName(QStringLiteral("border_left"));
        border->setGeometry(0, 45, 15, 367);
        auto* controls = new QWidget(&window);
        controls->setObjectName(QStringLiteral("control_panel"));
        controls->setGeometry(0, 412, 1024, 153);
        window.move(0, 600);
        window.show();
    }
    QWidget window;
};

class Step3Drags : public EditingSandbox {
protected:
    void SetUp() override {
        EditingSandbox::SetUp();
        // Ends at x 440, which leaves room for the second window at 450.
        window->setGeometry(0, 0, 440, 400);
        window->LayoutCardView();
        window->PushController(&controller);
        ModelHooks().workbench.window = [this] { return &bench.window; };
        ModelHooks().workbench.showStep = [this](int step) { steps << step; };
    }
    void TearDown() override {
        // The stacks point to a member of this fixture, so it is taken off them before the sandbox
        // is torn down and the member destroyed.
        RemoveControllerFromWindows(&controller);
        EditingSandbox::TearDown();
    }

    // A second window of another card, pushed the controller, placed beside.
    TCardWindow* otherWindow() {
        TCardWindow* other = openWindow(QStringLiteral("Beta"));
        // The same controller serves both windows, which is how a drag begun in one can be
        // classified over the other.
        other->PushController(&controller);
        other->setGeometry(450, 0, 440, 400);
        other->LayoutCardView();
        // Opening the second window may not change which one the test works in, so the first is
        // activated again.
        WindowsList()->Activate(window);
        return other;
    }

    // A picture, left half opaque, right half transparent, at the place in
    // millimetres, 20 x 15 mm. (Its view draws once before the element has
    // its picture; that message is not the test's.)
    TPictureView* addTestPicture(double left, double top, double width, double height) {
        TPictureView* view = addPicture(writeHalfTransparent(QStringLiteral("p.png"), 20, 20, qRgb(200, 40, 40)), left,
                                        top, width, height);
        messages.clear();
        return view;
    }

    // A right-button drag of the view grabbed at a point of it, over and
    // released at a point of the target widget.
    void drag(TElementView* view, QPoint grab, QWidget* target, QPoint at) {
        SendMouse(view, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, grab);
        // A failed ASSERT leaves only this helper, not the test that called it; the checks after
        // the call still run.
        ASSERT_TRUE(CurrentMoveController() && CurrentMoveController()->Active());
        const QPoint screen = target->mapToGlobal(at);
        // The point is converted anew for each event. The view floats along with the pointer, so
        // after the move the same screen point has other local coordinates, and a stored value
        // would release somewhere else.
        SendMouse(view, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, view->mapFromGlobal(screen));
        SendMouse(view, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, view->mapFromGlobal(screen));
    }

    TStep3Controller controller;
    FakeWorkbench bench;
    QList<int> steps;
};

// For millimetres that were converted from pixels, which are rarely round numbers; the expected
// values are written with three decimals.
bool Near(double a, double b) {
    return std::abs(a - b) < 0.001;
}

// ---- Drags ------------------------------------------------------------------------------

struct DropCase {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits and
    // underscores.
    const char* name;
    TDropKind kind;
    bool otherCard;
};
// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class Step3DropTable : public Step3Drags, public ::testing::WithParamInterface<DropCase> {};

// Covers four drops, on the card or on a layer's column, each on the element's own card and on
// another. On its own card the element is moved; on another card a copy is made and the original
// stays.
TEST_P(Step3DropTable, TheDropDecidesWhatBecomesOfTheElement) {
    const DropCase& c = GetParam();
    TPictureView* view = addTestPicture(10, 10, 20, 15);
    TElement* element = view->Element();
    TCardWindow* other = c.otherCard ? otherWindow() : nullptr;
    TCardWindow* target = other ? other : window;
    QWidget* over = target->CardView();
    QPoint at(200, 100);
    if (c.kind == TDropKind::Layer) {
        // The target card gets a second layer, and its window a desk whose
        // column of that layer takes the drop.
        ConnectMontageDesk();
        // The layer is added before the desk opens, so its column can be asked for below.
        target->Card()->AddLayer();
        target->SetMontageDeskOpen(true);
        auto* desk = qobject_cast<TMontageDeskForm*>(MontageDeskOf(target));
        ASSERT_NE(desk, nullptr);
        over = desk->ColumnOf(target->Card()->GetLayer(1));
        ASSERT_NE(over, nullptr);
        at = over->rect().center();
    }
    // Read after the layer was added, so that the difference counted later comes from the drop
    // alone.
    const int undoBefore = history()->UndoCount();

    drag(view, QPoint(5, 5), over, at);
    EXPECT_EQ(controller.DropKind(), TDropKind::Nowhere) << "the classification is used up";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(CurrentMoveController()->Active());
    settle();
    ASSERT_EQ(CardWindowOf(view), window) << "the view is home again";
    EXPECT_TRUE(view->isVisible());
    // The view's place is derived from the element's millimetres at 96 dpi, which shows that the
    // two agree again after the drag.
    EXPECT_EQ(view->geometry().topLeft(), QPoint(MmToPixels(element->Left(), 96), MmToPixels(element->Top(), 96)));

    if (!c.otherCard) {
        EXPECT_EQ(history()->UndoCount(), undoBefore + 1);
        EXPECT_EQ(GetCurrentView(), view);
        if (c.kind == TDropKind::Card) {
            // The drop at (200, 100) less the grab at (5, 5) puts the corner at (195, 95) pixels.
            // At 96 dpi that is 195 * 25.4 / 96 = 51.594 mm and 95 * 25.4 / 96 = 25.135 mm.
            EXPECT_TRUE(Near(element->Left(), 51.594)) << element->Left();
            EXPECT_TRUE(Near(element->Top(), 25.135)) << element->Top();
            EXPECT_EQ(history()->UndoCaption(), QStringLiteral("Move"));
        } else {
            EXPECT_EQ(element->Layer()->Index(), 1);
            // A drop on a column changes the layer only; where the pointer was inside the column
            // does not affect the position.
            EXPECT_EQ(element->Left(), 10);
            EXPECT_EQ(history()->UndoCaption(), QStringLiteral("Move to another layer"));
        }
    } else {
        EXPECT_EQ(element->Left(), 10) << "the dragged element stays where it was";
        // The copy is recorded in the history of the card that receives it, and the source card
        // gets no undo step.
        EXPECT_EQ(history()->UndoCount(), undoBefore);
        TCard* beta = other->Card();
        // Stops the test here if there is no copy, as the next line needs a child to exist.
        ASSERT_EQ(beta->ChildCount(), 1);
        TElement* copy = beta->GetChild(0);
        if (c.kind == TDropKind::Card) {
            EXPECT_TRUE(Near(copy->Left(), 51.594) && Near(copy->Top(), 25.135));
            // Dropped on the card, the copy joins the layer current in the target window; dropped
            // on a column, it joins that column's layer.
            EXPECT_EQ(copy->Layer()->Index(), other->CurrentLayerIndex());
        } else {
            EXPECT_EQ(copy->Layer()->Index(), 1);
        }
        EXPECT_NE(copy->Folder(), element->Folder());
        // The slash is part of the comparison, so a neighbouring folder whose name merely begins
        // like the card's does not match.
        EXPECT_TRUE(copy->Folder().startsWith(beta->Folder() + QLatin1Char('/')));
        EXPECT_EQ(other->History()->UndoCaption(), QStringLiteral("Copy from another card"));
    }
}

// The last argument names each case after its text, so a failure shows "on_another_card" and not
// an index.
INSTANTIATE_TEST_SUITE_P(Drops, Step3DropTable,
                         ::testing::Values(DropCase{"on_its_own_card", TDropKind::Card, false},
                                           DropCase{"on_another_card", TDropKind::Card, true},
                                           DropCase{"on_a_column_of_its_own_card", TDropKind::Layer, false},
                                           DropCase{"on_a_column_of_another_card", TDropKind::Layer, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Step3Drags, ReleasedOutsideAnyTargetTheElementSnapsBack) {
    TPictureView* view = addTestPicture(10, 10, 20, 15);
    const QRect before = view->geometry();
    // The point (500, 50) is on the workbench but right of its border, which is 15 wide, and above
    // its panel, which begins at 412.
    drag(view, QPoint(5, 5), &bench.window, QPoint(500, 50));
    EXPECT_EQ(view->Element()->Left(), 10);
    EXPECT_EQ(view->geometry(), before);
    EXPECT_TRUE(view->isVisible());
    // A drag that changes nothing must not leave an undo step behind.
    EXPECT_EQ(history()->UndoCount(), 0);
    EXPECT_EQ(GetCurrentView(), view);
}

TEST_F(Step3Drags, TheClassificationFollowsTheMouseWithItsCursor) {
    TPictureView* view = addTestPicture(10, 10, 20, 15);
    SendMouse(view, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(5, 5));
    const auto moveTo = [&](QWidget* over, QPoint at) {
        SendMouse(view, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, view->mapFromGlobal(over->mapToGlobal(at)));
    };
    moveTo(window->CardView(), QPoint(20, 20));
    EXPECT_EQ(controller.DropKind(), TDropKind::Card);
    EXPECT_EQ(controller.TargetWindow(), window);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    // The pointer is at (20, 20) and the view was grabbed at (5, 5), so the form's corner lies at
    // (15, 15).
    EXPECT_EQ(CurrentMoveController()->Form()->pos(), window->CardView()->mapToGlobal(QPoint(15, 15)))
        << "the grabbed point stays under the mouse";
    // Three pixels from the window's corner, a place the card view does not cover.
    moveTo(window, QPoint(window->width() - 3, window->height() - 3));
    EXPECT_EQ(controller.DropKind(), TDropKind::Nowhere) << "on the window but not on its card";
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    SendMouse(view, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(5, 5));
    // Override cursors form a stack in Qt. A null result means that each one set during the drag
    // was also restored.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor is free again";
}

// A new element's drag starts with no button held, after the click that made
// it: it hangs from the pointer at once and follows the bare pointer.
TEST_F(Step3Drags, ADragWithNoButtonHeldFollowsTheBarePointer) {
    TPictureView* view = addTestPicture(10, 10, 20, 15);
    const QPoint pointer = window->CardView()->mapToGlobal(QPoint(200, 120));
    // The pointer is placed before the drag starts, because without a press the form takes its
    // first position from the pointer.
    QCursor::setPos(pointer);
    int hovers = 0;
    // The offsets 0, 0 grab the view by its top-left corner. The first callback counts hovers; the
    // empty one leaves the drop without an action.
    StartMoveDrag(view, 0, 0, [&](QPoint) { ++hovers; }, {});
    TMoveController* drag = CurrentMoveController();
    ASSERT_TRUE(drag && drag->Active());
    EXPECT_EQ(drag->Form()->pos(), pointer) << "the grabbed corner under the pointer";
    QTest::mouseMove(view, QPoint(30, 20));
    EXPECT_GT(hovers, 0);
    // The view sat with its corner at the pointer's first position, so its local (30, 20) lies
    // exactly that far from it, and the form follows.
    EXPECT_EQ(drag->Form()->pos(), pointer + QPoint(30, 20));
    // No button is held, so no release will end this drag; the test takes it off the windows and
    // ends it by hand.
    RemoveControllerFromWindows(drag);
    drag->End();
    EXPECT_FALSE(view->hasMouseTracking()) << "at home the view tracks no bare pointer";
}

TEST_F(Step3Drags, ClosingTheWindowMidDragEndsItWithTheViewHome) {
    TCardWindow* other = otherWindow();
    WindowsList()->Activate(other);
    TPictureView* view = nullptr;
    {
        auto* picture =
            static_cast<TPictureElement*>(other->Card()->AddChild(std::make_unique<TPictureElement>(), 0, true));
        picture->SetOriginalPicture(writeHalfTransparent(QStringLiteral("q.png"), 20, 20, qRgb(40, 40, 200)));
        picture->SetBounds(5, 5, 20, 15);
        // The card has a single picture, so whichever view the loop stops at is the one just made.
        for (TPictureView* v : other->CardView()->findChildren<TPictureView*>())
            view = v;
    }
    ASSERT_NE(view, nullptr);
    // A QPointer turns null when its object is destroyed, so it can be checked after the window
    // and the view have gone.
    QPointer<TElementView> watched(view);
    SendMouse(view, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(5, 5));
    ASSERT_TRUE(CurrentMoveController()->Active());
    EXPECT_EQ(CurrentCardWindow(), other);
    // The drag's own controller is on the stack of the closing window, so closing has to end the
    // drag as well as free the view.
    EXPECT_TRUE(other->Controllers().Contains(CurrentMoveController()));
    QPointer<TCardWindow> closing(other);
    other->CloseClick();
    settle();
    EXPECT_EQ(closing, nullptr);
    EXPECT_FALSE(CurrentMoveController()->Active());
    EXPECT_EQ(watched, nullptr) << "the view went with its window";
    EXPECT_EQ(CurrentFrameCounter(), 0);
}

// An undo mid-drag makes the card's elements and views anew: the drag of the
// view whose element went ends, and the screen shows the card as undone, the
// picture where it lies, with no floating window left over it.
TEST_F(Step3Drags, AnUndoMidDragEndsTheDragAndTheScreenShowsThePicture) {
    addPicture(writePicture(QStringLiteral("red.bmp"), 40, 40), 10, 10, 20, 20);
    // The card is saved and its state recorded before the shape is set. The undo further down
    // returns to this point, where the picture has no shape.
    SaveElement(card);
    RecordCardState(QStringLiteral("Shape"));
    auto* picture = dynamic_cast<TPictureElement*>(card->GetChild(0));
    ASSERT_NE(picture, nullptr);
    // A shape that hides the picture's right half (white hides).
    TFastDIB shape(40, 40, 24);
    shape.FillColor(clWhite);
    for (int y = 0; y < 40; ++y)
        std::memset(shape.ScanLine(y), 0, 20 * 3);
    const QString shapeFile = m_files.file(QStringLiteral("shape.bmp"));
    SaveBmpFile(shape, shapeFile);
    picture->SetFormPicture(shapeFile);
    picture->SetFormed(true);

    TPictureView* view = viewOf<TPictureView>(picture);
    ASSERT_NE(view, nullptr);
    SendMouse(view, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(5, 5));
    ASSERT_TRUE(CurrentMoveController()->Active());
    // Undone with the button still down, so the element and the view being dragged disappear in
    // the middle of the drag.
    window->UndoClick();
    settle();
    QCoreApplication::processEvents(); // the drag ends once the view is freed
    EXPECT_FALSE(CurrentMoveController()->Active()) << "the element of the drag went";
    EXPECT_FALSE(window->Controllers().Contains(CurrentMoveController()));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // What the screen shows where the picture lies: its right half too, as
    // the undo took the shape away.
    window->raise();
    // The picture covers 10 to 30 mm both ways, so (25, 20) lies in its right half, the part that
    // the shape had hidden.
    const QPoint right = window->CardView()->mapToGlobal(QPoint(MmToPixels(25, 96), MmToPixels(20, 96)));
    const QRgb red = qRgb(255, 0, 0);
    // The screen catches up some time after the widgets, so the grab is given the condition to
    // look for and not trusted at the first attempt.
    const QImage screen = GrabScreenWhen([&](const QImage& shot) { return ScreenPixel(shot, right) == red; });
    // Reading a pixel outside the image is invalid, so the test stops here if the point is off the
    // screen.
    ASSERT_TRUE(screen.rect().contains(right));
    EXPECT_EQ(QColor(screen.pixel(right)), QColor(red));
}

TEST_F(Step3Drags, TheBinTakesTheElementIntoTheRecycleFolderAndUndoBringsItBack) {
    ShowRecycleBin(nullptr);
    QWidget* bin = FindRecycleBin();
    ASSERT_NE(bin, nullptr);
    TPictureView* view = addTestPicture(10, 10, 20, 15);
    // The name is noted before the drag, since the element no longer exists once the bin has taken
    // it.
    const QString name = GetFileName(view->Element()->Folder());
    QPointer<TElementView> watched(view);

    drag(view, QPoint(5, 5), bin, QPoint(10, 10));
    settle();
    EXPECT_EQ(watched, nullptr) << "the view went with its element";
    EXPECT_EQ(card->ChildCount(), 0);
    EXPECT_EQ(history()->UndoCaption(), QStringLiteral("Delete"));
    const QString binned = GetStorageFolder(skRecycleBin) + QLatin1Char('/') + name;
    EXPECT_TRUE(IsExistingFile(binned + QStringLiteral("/element.lx")));
    // The picture of the element travels with it, and the next check makes sure that no copy
    // remains in the temporary folder.
    EXPECT_TRUE(IsExistingFile(binned + QStringLiteral("/thumbnail.jpg")));
    EXPECT_FALSE(IsExistingFile(GetTempFolder() + QStringLiteral("thumbnail.jpg")));
    EXPECT_TRUE(
        QDir(GetStorageFolder(skRecycleBin)).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size() == 1)
        << "no staging folder is left";

    // Ctrl+Z inside the handler of the card view, which the undo rebuilds.
    SendKey(window->CardView(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    ASSERT_EQ(card->ChildCount(), 1);
    // Exactly one view: the undo neither leaves the old one behind nor makes two.
    EXPECT_EQ(window->CardView()->findChildren<TPictureView*>().size(), 1);
}

// A view taken off the card (to float in a drag, into the bin, by an undo
// that makes the card's views anew) leaves the keyboard on the card: the next
// key never goes to the card's title to rename the card.
TEST_F(Step3Drags, TheKeyboardStaysOnTheCardThroughTheBinAndTheUndoButton) {
    // Where the keyboard is in the card's window, that window active (a
    // platform without a window manager may leave no window active once the
    // floating picture went).
    const auto keyboard = [&] {
        if (!area->isActiveWindow()) {
            area->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(area.get()));
        }
        return QApplication::focusWidget();
    };
    // Types a letter into whatever has the focus. If that were the title, the letter would change
    // the card's name, so the unchanged name proves where the key did not go.
    const auto typeAKey = [&](const char* when) {
        QWidget* focus = keyboard();
        ASSERT_NE(focus, nullptr) << when;
        EXPECT_EQ(focus, window->CardView()) << when << ": " << focus->objectName().toStdString();
        QTest::keyClicks(focus, QStringLiteral("x"));
        EXPECT_EQ(card->Name(), QStringLiteral("Alpha")) << when;
    };
    keyboard();
    ShowRecycleBin(nullptr);
    TPictureView* view = addTestPicture(10, 10, 20, 15);
    // No view is current at the start, so the focus seen later stems from the steps of this test.
    SetCurrentView(nullptr);

    // The press of the drag puts the keyboard on the picture, as any click
    // does; the mouse then goes where the drag holds it: to the floating view.
    QTest::mousePress(view, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_TRUE(CurrentMoveController()->Active());
    const QPoint overBin = FindRecycleBin()->mapToGlobal(QPoint(10, 10));
    SendMouse(view, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, view->mapFromGlobal(overBin));
    // Confirms the target before the release, so that a missed bin is reported as such and not as
    // a focus fault.
    ASSERT_EQ(controller.DropKind(), TDropKind::RecycleBin);
    SendMouse(view, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, view->mapFromGlobal(overBin));
    settle();
    ASSERT_EQ(card->ChildCount(), 0);
    typeAKey("after the bin");

    // A click on the card puts the keyboard there too; the undo makes the
    // card's views anew.
    QTest::mouseClick(window->CardView(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 150));
    ASSERT_EQ(keyboard(), window->CardView());
    QTest::mouseClick(window->UndoButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(card->ChildCount(), 1);
    typeAKey("after the undo button");
}

TEST_F(Step3Drags, ABinThatCannotTakeTheElementLeavesItOnTheCard) {
    ShowRecycleBin(nullptr);
    TPictureView* view = addTestPicture(10, 10, 20, 15);
    // The recycle-bin folder cannot be made: a file stands in its place.
    QDir().rmdir(GetStorageFolder(skRecycleBin));
    // Opening the file for writing creates it, and a folder cannot be made under a name that a
    // file already has.
    QFile file(GetStorageFolder(skRecycleBin));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    drag(view, QPoint(5, 5), FindRecycleBin(), QPoint(10, 10));
    settle();
    EXPECT_EQ(card->ChildCount(), 1);
    // The refused element is back in view, with no undo step and a single message, and the
    // thumbnail prepared for the bin has been removed.
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(history()->UndoCount(), 0);
    EXPECT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(IsExistingFile(GetTempFolder() + QStringLiteral("thumbnail.jpg")));
}

TEST_F(Step3Drags, AnInscriptionsTextGoesIntoAContactAPictureDoesNot) {
    QWidget contact;
    // Placed below the card windows, which end at y 400, so only the hook below can claim this
    // point as a target.
    contact.setGeometry(200, 420, 100, 60);
    contact.show();
    QStringList cells;
    // Stands in for the address book: it finds the contact window at a screen point, names the
    // cell to fill and records what is written there. The lambdas refer to local variables, so
    // they are valid only while this test runs.
    ModelHooks().addressBook = {
        .contactWindowAt = [&](QPoint p) { return contact.geometry().contains(p) ? &contact : nullptr; },
        .linkedCellName = [](const QString&) { return QStringLiteral("Name"); },
        .setCell =
            [&](QWidget* w, const QString& cell, const QString& value) {
                EXPECT_EQ(w, &contact);
                cells << cell + QLatin1Char('=') + value;
            },
    };
    TInscriptionView* text = addInscription(QStringLiteral("Anna\nBerg"), 10, 10, 30, 10);
    drag(text, QPoint(3, 3), &contact, QPoint(10, 10));
    // The line break inside the text arrives as a carriage return and line feed, with none after
    // the last line.
    EXPECT_EQ(cells, QStringList{QStringLiteral("Name=Anna\r\nBerg")});
    EXPECT_EQ(text->Element()->Left(), 10);
    EXPECT_EQ(GetCurrentView(), text);

    TPictureView* picture = addTestPicture(50, 10, 20, 15);
    drag(picture, QPoint(3, 3), &contact, QPoint(10, 10));
    // Still the one entry from the inscription; the picture wrote nothing and stays at 50 mm.
    EXPECT_EQ(cells.size(), 1);
    EXPECT_EQ(picture->Element()->Left(), 50);
}

TEST_F(Step3Drags, TheGalleryTakesACopyButNotIntoTheElementsOwnFolder) {
    QWidget gallery;
    gallery.setGeometry(500, 420, 200, 100);
    gallery.show();
    QString folder = m_files.mkdir(QStringLiteral("Gallery"));
    ModelHooks().gallery.pointInGallery = [&](QPoint p) { return gallery.geometry().contains(p); };
    // Captures the variable by reference, so assigning another path later changes which folder the
    // gallery reports.
    ModelHooks().gallery.currentFolder = [&] { return folder; };
    TPictureView* view = addTestPicture(10, 10, 20, 15);
    const QString name = GetFileName(view->Element()->Folder());

    drag(view, QPoint(5, 5), &gallery, QPoint(10, 10));
    EXPECT_TRUE(IsExistingFile(folder + QLatin1Char('/') + name + QStringLiteral("/thumbnail.jpg")));
    EXPECT_EQ(card->ChildCount(), 1) << "the element stays on its card";
    EXPECT_TRUE(view->isVisible());

    // The gallery now shows the element's own folder. Copying there would put the folder inside
    // itself, so the place must not count as a target.
    folder = view->Element()->Folder();
    // Written out instead of calling drag(), because the classification has to be read before the
    // release resets it.
    SendMouse(view, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(5, 5));
    SendMouse(view, QEvent::MouseMove, Qt::NoButton, Qt::RightButton,
              view->mapFromGlobal(gallery.mapToGlobal(QPoint(10, 10))));
    EXPECT_EQ(controller.DropKind(), TDropKind::Nowhere);
    SendMouse(view, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(5, 5));
    EXPECT_EQ(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 0);
}

// ---- Keys and clicks -------------------------------------------------------------------

TEST_F(Step3Drags, DeleteDeletesTheElementAndUndoBringsItBackWithoutDanglingViews) {
    TPictureView* view = addTestPicture(10, 10, 20, 15);
    SetCurrentView(view);
    QPointer<TElementView> watched(view);
    // The key carries the DEL character as its text, and must still act as a command on a picture.
    SendKey(view, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    settle();
    EXPECT_EQ(watched, nullptr);
    EXPECT_EQ(card->ChildCount(), 0);
    EXPECT_EQ(GetCurrentView(), nullptr);
    EXPECT_EQ(history()->UndoCaption(), QStringLiteral("Delete"));

    int refreshed = 0;
    // Set after the deletion, so the count covers the undo only.
    ModelHooks().filmList.updateFilm = [&] { ++refreshed; };
    // Alt+Backspace is a second key for undo, sent to the card view since the picture's view has
    // gone.
    SendKey(window->CardView(), Qt::Key_Backspace, Qt::AltModifier);
    settle();
    EXPECT_GE(refreshed, 1) << "the film follows the undo as after the undo button";
    EXPECT_EQ(card->ChildCount(), 1);
    // The undo used up the only step, which has become the one to redo.
    EXPECT_EQ(history()->UndoCount(), 0);
    EXPECT_EQ(history()->RedoCaption(), QStringLiteral("Delete"));
}

TEST_F(Step3Drags, DeleteInAnInscriptionDeletesText) {
    TInscriptionView* text = addInscription(QStringLiteral("Anna"), 10, 10, 30, 10);
    SetCurrentView(text);
    auto* inscription = static_cast<TInscriptionElement*>(text->Element());
    // The caret goes before the first letter, so Delete removes the "A" and leaves "nna". In an
    // inscription the key edits the text and the element remains.
    inscription->SetCaretLine(0);
    inscription->SetCaretColumn(0);
    SendKey(text, Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(card->ChildCount(), 1);
    EXPECT_EQ(inscription->Lines(), QStringList{QStringLiteral("nna")});
}

TEST_F(Step3Drags, ADoubleClickOnTheCardShowsStepIIAndTheLeftButtonSelects) {
    TPictureView* view = addTestPicture(10, 10, 20, 15);
    SendMouse(view, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(2, 2));
    EXPECT_EQ(GetCurrentView(), view);
    // At 96 dpi the picture ends near x 113, so (300, 150) is bare card, and a press there clears
    // the selection.
    SendMouse(window->CardView(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(300, 150));
    EXPECT_EQ(GetCurrentView(), nullptr);
    SendMouse(window->CardView(), QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, QPoint(300, 150));
    // The list holds a single 2, so the step was asked for once, and not by the presses before the
    // double click.
    EXPECT_EQ(steps, QList<int>{2});
}

// ---- Pieces -----------------------------------------------------------------------------------

TEST(ContactText, LinesEndInCrLfButTheLastWhenLongerThanTwo) {
    // Each line first gets a line end, and the last one is cut off if the text is longer than two
    // characters: "a" and "b" give six characters, of which four remain.
    EXPECT_EQ(ContactTextOfLines({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a\r\nb"));
    EXPECT_EQ(ContactTextOfLines({QStringLiteral("ab")}), QStringLiteral("ab"));
    // A single empty line is exactly one line end, two characters long, so it is not cut and stays
    // as it is.
    EXPECT_EQ(ContactTextOfLines({QStringLiteral("")}), QStringLiteral("\r\n"));
}

TEST_F(Step3Drags, CopyElementIntoCardLoadsACopyUnderAFreeName) {
    TPictureView* view = addTestPicture(10, 10, 20, 15);
    // The copy is made from the files in the element's folder, so the card has to be on disk
    // first.
    SaveElement(card);
    // The copy comes back as a unique_ptr, so it belongs to the caller until it is handed to a
    // card.
    std::unique_ptr<TElement> copy = CopyElementIntoCard(card, view->Element()->Folder());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->Folder(), view->Element()->Folder());
    EXPECT_EQ(copy->Width(), 20);
    // A folder that holds no element of a known kind gives null, so callers must check the result.
    EXPECT_EQ(CopyElementIntoCard(card, m_files.mkdir(QStringLiteral("NotAnElement.xxx"))), nullptr);
}

} // namespace
