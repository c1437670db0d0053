#include "model/Controller.h"

#include <gtest/gtest.h>

TEST(Controller, ShiftStateJoinsModifiersAndButtonsIntoOneSet) {
    struct Case {
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButtons buttons;
        TShiftState expected;
    };
    const Case cases[] = {
        {Qt::NoModifier, Qt::NoButton, {}},
        {Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton, ssShift | ssCtrl | ssLeft},
        {Qt::AltModifier | Qt::KeypadModifier, Qt::RightButton | Qt::MiddleButton, ssAlt | ssRight | ssMiddle},
        {Qt::MetaModifier, Qt::BackButton, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShiftStateOf(c.modifiers, c.buttons), c.expected);
}
