#pragma once
// What a journey is made of: the program run in this process as br runs it,
// and the user's hand on its windows.
//
// RunProgram runs the program's main block (its start-up chain, start panel,
// workbench and films, as wired at program start) and, once its event loop
// runs, the journey's script inside it. The script acts only as a user does:
// it finds the widgets the user sees by their object names and sends them
// mouse and key events; it looks at files and at what the windows show. A
// script ends the program as the user would; a script that stops early (a
// failed assertion) has the program ended for it.
//
// Screenshots of the screen go to the build folder's "screenshots" folder as
// "journey-<name>.png".

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <ostream>

// Texts in the journeys' messages as they read.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{' << texts.join(QStringLiteral(", ")).toStdString() << '}';
}

// Runs the program with the command-line parameters and the script; returns
// the program's exit code.
int RunProgram(const std::function<void()>& script, const QStringList& parameters = {});

namespace User {

constexpr int kPatience = 20000; // milliseconds a step may take to show

// Waits, with the program running, until the condition holds; false when the
// time ran out.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = kPatience);

// A visible widget of that object name in a visible window (inside the
// widget when one is given); waits for one to show, null when none did.
QWidget* Find(const QString& name, QWidget* within = nullptr, int timeoutMs = kPatience);
template <class T>
T* Find(const QString& name, QWidget* within = nullptr, int timeoutMs = kPatience) {
    T* found = nullptr;
    WaitFor([&] { return (found = qobject_cast<T*>(Find(name, within, 0))) != nullptr; }, timeoutMs);
    return found;
}
// A visible window of the class (QObject::inherits), or null.
QWidget* Window(const char* className, int timeoutMs = kPatience);

// A press and release of the left button at the point of the widget (its
// middle by default). Fails the journey, returning false, when the user
// could not click there: the widget hidden, disabled or covered.
bool Click(QWidget* widget, QPoint at = QPoint(-1, -1));
bool DoubleClick(QWidget* widget, QPoint at = QPoint(-1, -1));
// A button pressed and held at the point of the widget (its middle by
// default), as Click checks it; Release lets it go at that point, to the
// widget holding the mouse or else to the one pressed.
bool Hold(QWidget* widget, Qt::MouseButton button, QPoint at = QPoint(-1, -1));
void Release(QWidget* widget, Qt::MouseButton button, QPoint at = QPoint(-1, -1));
// The left button pressed at one point of the widget, the mouse moved with
// it held down in a few steps to the other point (in the widget's
// coordinates) and released there. The moves and the release go where the
// mouse is held: to a widget that grabbed it, or else to the one pressed.
bool Drag(QWidget* widget, QPoint from, QPoint to);
// The mouse moved to the point of the screen and the left button released
// there: the end of a drag that the program started itself and that follows
// the mouse (the events go to the widget holding the mouse, else to the one
// the given window carries under the pointer, else to the window).
void ReleaseAt(QWidget* holder, QPoint screenPoint);
// A key pressed and released on the widget that has the keyboard focus (the
// widget given when none has).
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* fallback = nullptr);
// Text typed on the widget that has the keyboard focus.
void Type(const QString& text, QWidget* fallback = nullptr);

// Saves what the screen shows as journey-<name>.png; returns its path.
QString Shot(const QString& name);
// A shot that the README shows: on the offscreen platform, and only when
// BRINDLE_DOCS_PICTURES=1 asks for it, it is copied into docs/pictures/ as
// <name>.png when it changed. An ordinary test run leaves the source tree as
// it is: a window stacked a moment later changes a picture's pixels.
QString Picture(const QString& name);

} // namespace User
