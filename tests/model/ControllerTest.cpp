/*
 * Checks with a table of cases how Qt's modifier and button flags are reduced to a shift state:
 * shift, control, alt and the left, right and middle buttons pass, other flags are dropped.
 */
#include "model/Controller.h"

#include <gtest/gtest.h>

TEST(Controller, ShiftStateKeepsShiftCtrlAltAndTheThreeButtons) {
    // The first two members are the input and the last two the expected result. The keypad and
    // meta modifiers and the back button occur only as input, which shows that they are filtered
    // out even beside flags that are kept.
    struct Case {
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers keys;
        Qt::MouseButtons held;
    };
    const Case cases[] = {
        {Qt::NoModifier, Qt::NoButton, Qt::NoModifier, Qt::NoButton},
        {Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier,
         Qt::LeftButton},
        {Qt::AltModifier | Qt::KeypadModifier, Qt::RightButton | Qt::MiddleButton, Qt::AltModifier,
         Qt::RightButton | Qt::MiddleButton},
        {Qt::MetaModifier, Qt::BackButton, Qt::NoModifier, Qt::NoButton},
    };
    for (const Case& c : cases) {
        const TShiftState state = ShiftStateOf(c.modifiers, c.buttons);
        EXPECT_EQ(state.keys, c.keys);
        EXPECT_EQ(state.buttons, c.held);
    }
}
