/*
 * Sends synthetic mouse, key and input method events to an inscription view and checks what
 * becomes of the text, selection, caret and undo history of the element behind it. The fixture
 * pushes the inscription controller on the card window, and focused() then adds a view and gives
 * it the keyboard. Most input runs through one table: a parameterised test notes the undo count,
 * runs the case's input and compares the element with the expected end state. The tests after it
 * use the same fixture for the focus change, the caret's size, the pixels of the selection outline
 * and composed text.
 */
#include "EditingSandbox.h"

#include "model/cardwindow/InscriptionController.h"

#include "platform/Numbers.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

class InscriptionEditing : public EditingSandbox {
protected:
    void SetUp() override {
        EditingSandbox::SetUp();
        // A widget gets the keyboard focus only while its window is active, so without these two
        // calls hasFocus() would fail and key handling tied to the focus would not run.
        area->activateWindow();
        QApplication::setActiveWindow(area.get());
        window->PushController(GetStep3InscriptionController());
    }
    // The caret stands after the last character once the view has the focus. Cases that begin with
    // Left count on it: two Shift+Left in "Hello" select columns 3 to 5.
    TInscriptionView* focused(const QString& text) {
        TInscriptionView* view = addInscription(text, 10, 10, 60, 30);
        view->setFocus();
        return view;
    }
};

// One input and the state expected after it. The caret is given apart from the selection because
// it may stand at either end of it, and undoSteps counts only the states the input itself adds.
struct InputCase {
    const char* name;
    const char* text;
    std::function<void(TInscriptionView*)> input;
    QStringList lines;
    TTextRange selection; // all zero: none
    int caretLine, caretColumn;
    int undoSteps;
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

// A point on the character position (line, column) of the view.
QPoint On(TInscriptionView* view, int line, int column) {
    // The point is computed at the view's own resolution and moved 3 pixels down, so that the
    // mouse lands within the line rather than on its upper edge.
    const TPoint p = view->InscriptionElement()->Calculator().CaretPoint(line, column, view->PPI());
    return QPoint(p.X, p.Y + 3);
}

void Keys(TInscriptionView* view, Qt::Key key, int times, Qt::KeyboardModifiers modifiers = {}) {
    for (int i = 0; i < times; ++i)
        QTest::keyClick(view, key, modifiers);
}

const InputCase kInputCases[] = {
    {"click_places_the_caret",
     "Hello\nworld",
     [](TInscriptionView* v) { QTest::mouseClick(v, Qt::LeftButton, {}, On(v, 1, 3)); },
     {"Hello", "world"},
     {},
     1,
     3,
     0},
    {"drag_backwards_on_a_line",
     "Hello\nworld",
     [](TInscriptionView* v) {
         // Pressed at column 4 and let go at column 1: the selection is still reported from 1 to
         // 4, while the caret stays at column 1, where the mouse ended.
         QTest::mousePress(v, Qt::LeftButton, {}, On(v, 0, 4));
         // Built by hand so that the move carries the left button as held; a move without it would
         // not count as a drag.
         QMouseEvent move(QEvent::MouseMove, On(v, 0, 1), v->mapToGlobal(On(v, 0, 1)), Qt::NoButton, Qt::LeftButton,
                          {});
         QApplication::sendEvent(v, &move);
         QTest::mouseRelease(v, Qt::LeftButton, {}, On(v, 0, 1));
     },
     {"Hello", "world"},
     {0, 1, 0, 4},
     0,
     1,
     0},
    {"drag_upwards_across_lines_in_reading_order",
     "Hello\nworld",
     [](TInscriptionView* v) {
         // The press is on the second line and the release on the first, so the ends must be
         // swapped by line before column: (0,1) to (1,2), with the caret at (0,1).
         QTest::mousePress(v, Qt::LeftButton, {}, On(v, 1, 2));
         QMouseEvent move(QEvent::MouseMove, On(v, 0, 1), v->mapToGlobal(On(v, 0, 1)), Qt::NoButton, Qt::LeftButton,
                          {});
         QApplication::sendEvent(v, &move);
         QTest::mouseRelease(v, Qt::LeftButton, {}, On(v, 0, 1));
     },
     {"Hello", "world"},
     {0, 1, 1, 2},
     0,
     1,
     0},
    {"shift_right_three_times_keeps_the_anchor",
     "Hello",
     [](TInscriptionView* v) {
         // Home puts the anchor at column 0. The three Shift+Right then move only the caret, which
         // gives 0 to 3.
         Keys(v, Qt::Key_Home, 1);
         Keys(v, Qt::Key_Right, 3, Qt::ShiftModifier);
     },
     {"Hello"},
     {0, 0, 0, 3},
     0,
     3,
     0},
    {"shift_left_selects_backwards_from_the_anchor",
     "Hello",
     [](TInscriptionView* v) { Keys(v, Qt::Key_Left, 2, Qt::ShiftModifier); },
     {"Hello"},
     {0, 3, 0, 5},
     0,
     3,
     0},
    {"ctrl_a_then_typing_replaces_everything",
     "Hello\nworld",
     [](TInscriptionView* v) {
         // Removing the selected text and inserting the "x" must come out as one undo state, not
         // two.
         QTest::keyClick(v, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(v, QStringLiteral("x"));
     },
     {"x"},
     {},
     0,
     1,
     1},
    {"each_typed_character_is_one_step",
     "",
     [](TInscriptionView* v) { QTest::keyClicks(v, QStringLiteral("abc")); },
     {"abc"},
     {},
     0,
     3,
     3},
    {"a_character_beyond_the_basic_plane_is_one_step",
     "ab",
     [](TInscriptionView* v) {
         // One key event whose text is a surrogate pair, two UTF-16 units. The caret therefore
         // goes from 2 to 4, yet a single undo state is recorded, and the pair must not be split.
         QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xF0\x9F\x98\x80"));
         QApplication::sendEvent(v, &key);
     },
     {QString::fromUtf8("ab\xF0\x9F\x98\x80")},
     {},
     0,
     4,
     1},
    {"enter_splits_the_line",
     "Hello",
     [](TInscriptionView* v) {
         // From the end, column 5, two steps left lead to column 3, so Return leaves "Hel" and
         // carries "lo" to a new line with the caret at its start.
         Keys(v, Qt::Key_Left, 2);
         Keys(v, Qt::Key_Return, 1);
     },
     {"Hel", "lo"},
     {},
     1,
     0,
     1},
    {"backspace_at_a_line_start_joins_the_lines",
     "Hel\nlo",
     [](TInscriptionView* v) {
         // The caret ends at the seam, column 3, which is the length of the upper line before the
         // join.
         QTest::mouseClick(v, Qt::LeftButton, {}, On(v, 1, 0));
         Keys(v, Qt::Key_Backspace, 1);
     },
     {"Hello"},
     {},
     0,
     3,
     1},
    {"delete_removes_the_character_after_the_caret",
     "Hello",
     [](TInscriptionView* v) {
         Keys(v, Qt::Key_Home, 1);
         Keys(v, Qt::Key_Delete, 1);
     },
     {"ello"},
     {},
     0,
     0,
     1},
    {"copy_and_paste_type_nothing_else",
     "Hello",
     [](TInscriptionView* v) {
         // Selects and copies "lo"; Home then drops the selection, so the paste inserts at column
         // 0 instead of replacing. Copying records no undo state, and neither shortcut may type
         // its letter.
         Keys(v, Qt::Key_Left, 2, Qt::ShiftModifier);
         QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
         Keys(v, Qt::Key_Home, 1);
         QTest::keyClick(v, Qt::Key_V, Qt::ControlModifier);
     },
     {"loHello"},
     {},
     0,
     2,
     1},
    {"shift_insert_pastes_and_ctrl_insert_copies",
     "Hello",
     [](TInscriptionView* v) {
         // Copies the last "o". Right then gives up the selection with the caret at column 5, and
         // the paste moves it to 6.
         Keys(v, Qt::Key_Left, 1, Qt::ShiftModifier);
         QTest::keyClick(v, Qt::Key_Insert, Qt::ControlModifier);
         Keys(v, Qt::Key_Right, 1);
         QTest::keyClick(v, Qt::Key_Insert, Qt::ShiftModifier);
     },
     {"Helloo"},
     {},
     0,
     6,
     1},
};

class InscriptionInput : public InscriptionEditing, public ::testing::WithParamInterface<InputCase> {};

} // namespace

TEST_P(InscriptionInput, MouseAndKeys) {
    const InputCase& c = GetParam();
    TInscriptionView* view = focused(QString::fromUtf8(c.text));
    ASSERT_TRUE(view->hasFocus());
    TInscriptionElement* element = view->InscriptionElement();
    // Read after the view is set up, so that states recorded while preparing the text do not
    // count.
    const int undo = history()->UndoCount();
    c.input(view);
    EXPECT_EQ(element->Lines(), c.lines);
    const bool selected = c.selection != TTextRange{};
    // Asserted, not just expected, since the selection compared next means nothing if the two
    // disagree on whether there is one.
    ASSERT_EQ(element->HasSelection(), selected);
    if (selected) {
        EXPECT_EQ(element->Selection(), c.selection);
    }
    EXPECT_EQ(element->CaretLine(), c.caretLine);
    EXPECT_EQ(element->CaretColumn(), c.caretColumn);
    EXPECT_EQ(history()->UndoCount() - undo, c.undoSteps);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, InscriptionInput, ::testing::ValuesIn(kInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InscriptionEditing, LeavingTheInscriptionDropsItsSelectionAndHidesTheCaret) {
    TInscriptionView* view = focused(QStringLiteral("Hello"));
    EXPECT_TRUE(view->CaretShown());
    Keys(view, Qt::Key_Left, 2, Qt::ShiftModifier);
    ASSERT_TRUE(view->InscriptionElement()->HasSelection());
    TInscriptionView* other = addInscription(QStringLiteral("Other"), 10, 40, 40, 8);
    // The focus goes straight from one inscription to the other, so the first must clean up on
    // losing it, without any key or click of its own.
    other->setFocus();
    EXPECT_FALSE(view->InscriptionElement()->HasSelection());
    EXPECT_FALSE(view->CaretShown());
    EXPECT_TRUE(other->CaretShown());
}

TEST_F(InscriptionEditing, TheCaretIsTwoPixelsWideAndFollowsTheFontSizeAtIt) {
    TInscriptionView* view = focused(QStringLiteral("ab"));
    TInscriptionElement* element = view->InscriptionElement();
    element->SetSelection(0, 0, 0, 1);
    element->SetFontSize(36);
    element->SetSelection(0, 1, 0, 2);
    element->SetFontSize(8);
    element->ClearSelection();
    // Column 1 lies between a 36 point and an 8 point character. The caret takes the size of the
    // one before it: at 96 pixels per inch 36 * 96 / 72 = 48 pixels.
    QTest::mouseClick(view, Qt::LeftButton, {}, On(view, 0, 1)); // after the big "a"
    const QRect big = view->CaretRect();
    QTest::mouseClick(view, Qt::LeftButton, {}, On(view, 0, 2)); // after the small "b"
    const QRect small = view->CaretRect();
    EXPECT_EQ(big.width(), kCaretWidth);
    EXPECT_EQ(big.height(), MulDiv(36, view->PPI(), 72));
    EXPECT_EQ(small.height(), MulDiv(8, view->PPI(), 72));
    EXPECT_GT(big.height(), small.height());
}

TEST_F(InscriptionEditing, TheSelectionOutlineOnlyInvertsPixels) {
    TInscriptionView* view = focused(QStringLiteral("Hello\nworld wide"));
    view->clearFocus(); // no caret in the pictures
    const QImage plain = shown();
    view->InscriptionElement()->SetSelection(0, 2, 1, 4);
    const QImage outlined = shown();
    int inverted = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb a = plain.pixel(x, y), b = outlined.pixel(x, y);
            if (a == b)
                continue;
            // Where the pictures differ, each colour bit must be flipped, as white FFFFFF becomes
            // 000000. The mask leaves out the alpha byte, which inverting does not touch.
            ASSERT_EQ(b & 0xFFFFFF, ~a & 0xFFFFFF) << x << "," << y;
            ++inverted;
        }
    // Without a lower bound the test would also pass if no outline were drawn.
    EXPECT_GT(inverted, 40);
}

TEST_F(InscriptionEditing, ComposedTextArrivesAsTypedCharacters) {
    TInscriptionView* view = focused(QString());
    const int undo = history()->UndoCount();
    // A commit string comes without a key press, so it takes another way into the view than the
    // typed cases, but must still record one undo state.
    QInputMethodEvent event;
    event.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(view, &event);
    EXPECT_EQ(view->InscriptionElement()->Lines(), QStringList{QStringLiteral("é")});
    EXPECT_EQ(history()->UndoCount(), undo + 1);
}
