/*
 * Translates Qt's left, right and middle buttons; for any other it returns false and leaves
 * `button` unwritten.
 */
#include "ControlTypes.h"

bool ToMouseButton(Qt::MouseButton qtButton, TMouseButton& button) {
    switch (qtButton) {
    case Qt::LeftButton: button = TMouseButton::mbLeft; return true;
    case Qt::RightButton: button = TMouseButton::mbRight; return true;
    case Qt::MiddleButton: button = TMouseButton::mbMiddle; return true;
    default: return false;
    }
}
