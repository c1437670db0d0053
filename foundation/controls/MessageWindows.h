#pragma once
// The program's one message window: the few conditions the user must be told
// of appear in it. It is not modal, stays on top of the program's windows
// without taking the focus (a window of the program shown after it, such as
// the workbench a start-up message precedes, goes below it, with or without a
// window manager) and appears in the middle of the screen; a second message
// replaces the text of a window that is still open, and the window's height
// follows the text. It floats above the program's main window (the
// workbench), else above the program's active window (OwnedWindows.h), never
// above other programs' windows; only a message before the program has a
// window stays above all windows.
// Closing it plays the close sound and frees it; the next message opens a
// fresh window.
//
// GUI thread only.

#include "Base1.h"
#include "foundation/OwnedObject.h"

#include <QPointer>
#include <QString>

#include <functional>

// Makes the kind of window the messages appear in.
using TMessageWindowFactory = std::function<TMessageWindowBase1*()>;

// The one message box of the process, made on first use.
class TMessageBox {
public:
    static TMessageBox& Instance();
    ~TMessageBox();

    // The kind of window messages open in; none (the empty factory) shows
    // nothing.
    void RegisterWindowClass(TMessageWindowFactory factory) { m_factory = std::move(factory); }
    bool HasWindowClass() const { return bool(m_factory); }

    // The window open now, or none.
    TMessageWindowBase1* Window() const { return m_window.Get(); }

    // The window messages float above while it is shown (the workbench);
    // none floats them above the program's active window.
    void SetOwnerWindow(QWidget* owner) { m_owner = owner; }
    // Puts the open window on top of the program's windows again; a window
    // shown before the one it belongs to came now floats above that one.
    void KeepOnTop();

    // Shows a text; with a title, the window carries it (its header in
    // capitals), else the window's own.
    void Show(const QString& text, const QString& title = {});
    void SetText(const QString& text);
    void Close();

private:
    TMessageBox() = default;
    // The window the message floats above now; none before the program has
    // one.
    QWidget* OwnerWindow() const;

    TMessageWindowFactory m_factory;
    TOwnedObject<TMessageWindowBase1> m_window;
    QPointer<QWidget> m_owner;
};

// Remembers the kind of window ShowMessageWindow opens.
void RegisterMessageWindowClass(TMessageWindowFactory factory);
template <class Window>
void RegisterMessageWindowClass() {
    RegisterMessageWindowClass([] { return new Window(); });
}

// Shows a message and returns at once: opens a window of the registered kind
// when none is open (nothing happens while no kind is registered), puts the
// text in and fits the window's height to it, centres it on the screen and
// shows it on top of the other windows without activating it.
void ShowMessageWindow(const QString& text);

// An error or warning the program cannot go on without the user having read:
// shows the message as ShowMessageWindow does, with its title, and returns once
// the user has closed the window (the events of the program go on meanwhile).
// Without a registered kind of window the text goes to standard error.
void ShowMessageWindowAndWait(const QString& text, const QString& title);

// An address (a web site, a mailbox) as the message window shows it: never
// broken across lines.
QString UnbrokenText(const QString& address);

// Puts a text into the open window's text_label (plain text, wrapped to the
// label's width) and changes the window's height by as much as the label's
// height changed. The label is never lower than the form makes it: a short
// text stands in its middle, a longer one grows it downwards with a little
// room below. A window that would be taller than the screen is cut to the
// screen's height, its text cut at the bottom, so that its header and close
// button stay on the screen.
void SetMessageText(const QString& text);

// The open window's close button: plays the close sound, hides the window and
// frees it once the click is handled; the next message opens a new window.
void CloseMessageWindow();

// The message window open now, or none.
TMessageWindowBase1* OpenMessageWindow();
