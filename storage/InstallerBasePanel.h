#pragma once
// TInstallerBasePanel: the frame of the storage dialogs shown at start (first
// creation, restoration, the folder picker, the creation progress): the
// message window's frame, 500 x 400, in the middle of the screen, headed
// "PREPARE TO START". It is moved by its header and by its bottom frame alike;
// its close button ("Close Brindle") ends the program without going on with
// the start. Enter presses the forward button ("Next") when it is shown, Escape
// the close button; closing the window from outside is its close button too.
//
// The dialogs build their contents in the work area (Holder()) between the
// header (kHeaderHeight) and the bottom frame (kBottomHeight).

#include "foundation/controls/MessageWindowBase.h"

#include <functional>

class TVelElHTMLLabel;

// A step of the program's start that runs once the storage is complete; may be
// empty.
using TStartupStep = std::function<void()>;

class TInstallerBasePanel : public TMessageWindowBase {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 400;

    explicit TInstallerBasePanel(QWidget* owner = nullptr);
    ~TInstallerBasePanel() override;

    // The frame's handlers; the bottom frame moves the window like the header,
    // and the close button ends the program.
    void AttachHandlers() override;

    // Hides the dialog, frees it once the current event is handled and ends
    // the program: the start does not go on.
    void TerminateProgram();

    // Whether the dialog has handed on (its work is under way or done), so
    // that its buttons do nothing more.
    bool HandingOn() const { return m_handingOn; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

    // Marks the dialog as handing on; false when it did so already.
    bool BeginHandingOn();
    // Lets the dialog's buttons work again (handing on failed).
    void EndHandingOn() { m_handingOn = false; }

    // Contents of the work area: a title line and a text (HTML, wrapped).
    TVelElHTMLLabel* AddTitle(const char* name, const QString& caption);
    TVelElHTMLLabel* AddText(const char* name, const QString& html, const QRect& bounds);
    // Shows the bottom frame's "Next" button and gives it its click.
    void ShowNextButton(std::function<void()> onClick);

    // Left and width of the contents of the work area.
    static constexpr int kContentLeft = 36;
    static constexpr int kContentWidth = kWidth - 2 * kContentLeft;

private:
    bool m_handingOn = false;
};
