#pragma once
// The small vocabulary the skinned controls share: text placement, mouse
// buttons and shift state, and the single replaceable callbacks that stand
// for the events a form assigns (assigning one replaces the last).

#include <QObject>
#include <Qt>

#include <functional>

class QWidget;

// Horizontal placement of a caption or an icon.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Vertical placement of a caption or an icon.
enum TTextLayout { tlTop, tlCenter, tlBottom };

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys and mouse buttons held during a mouse or key event.
struct TShiftState {
    Qt::KeyboardModifiers keys = Qt::NoModifier;
    Qt::MouseButtons buttons = Qt::NoButton;
    bool doubleClick = false;

    bool Left() const { return buttons.testFlag(Qt::LeftButton); }
    bool Right() const { return buttons.testFlag(Qt::RightButton); }
    bool Middle() const { return buttons.testFlag(Qt::MiddleButton); }
    bool Shift() const { return keys.testFlag(Qt::ShiftModifier); }
    bool Ctrl() const { return keys.testFlag(Qt::ControlModifier); }
    bool Alt() const { return keys.testFlag(Qt::AltModifier); }
};

using TNotifyEvent = std::function<void(QObject* sender)>;
using TMouseEvent = std::function<void(QObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(QObject* sender, TShiftState shift, int x, int y)>;
// A key press: `key` is the character typed; setting it to a null character
// suppresses it, setting another character types that one instead.
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;
// A key going down: `key` is the Qt key code; setting it to 0 swallows the key.
using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;

// Maps a Qt mouse button to the program's; false for buttons it does not know.
bool ToMouseButton(Qt::MouseButton qtButton, TMouseButton& button);
