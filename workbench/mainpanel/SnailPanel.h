#pragma once
// The step navigator: the shaped "snail" picture with the six step buttons,
// help, about and "What is this?". It sits docked in the workbench's control
// panel, or, when the workbench is too narrow for it, floats as a window of
// its own above the workbench (OwnedWindows.h), in the top-left corner of the
// work area, where the films and the steps' own buttons are not.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/Z__BaseForm.h"

#include <QPointer>

#include <array>
#include <memory>

class THorisontalAndVerticalMovement;

// The navigator form. Its picture, `snail_base`, carries every button; the
// navigator owns it wherever it is shown: on the workbench's control panel
// (docked) or on this form (floating).
class TSnailPanel : public TZBaseForm {
    Q_OBJECT
public:
    // Where the picture sits on the control panel when docked.
    static constexpr QPoint kDockedPlace{17, 0};

    // A navigator for the workbench `owner`, docked on `controlPanel`;
    // floating, it stands at the top-left corner of `workArea` (of the
    // owner's client area without one).
    TSnailPanel(QWidget* owner, QWidget* controlPanel, QWidget* workArea = nullptr);
    ~TSnailPanel() override;

    // Floats the navigator as its own window or docks its picture back in the
    // control panel; a call that asks for the present state changes nothing.
    // The floating window shows once the workbench is on the screen.
    void SetFloating(bool floating);
    bool Floating() const;
    // Puts the floating navigator on top of the workbench's windows again,
    // without activating, moving or sizing it.
    void KeepOnTop();
    // Puts the form at the top-left corner of the work area, with the size of
    // its picture, kept inside the work area of its screen.
    void Place();
    // Shows the floating window, on top of the workbench, once the workbench
    // is on the screen; nothing while the navigator is docked.
    void ShowFloating();

    // The buttons; null once the picture is gone.
    TVelImgBtn* StepButton(int step) const; // 1..6
    TVelImgBtn* HelpButton() const { return m_help; }
    TVelImgBtn* AboutButton() const { return m_about; }
    TVelImgBtn* ContextHelpButton() const { return m_contextHelp; }

    // Presses the button of a step; the others of the group come up.
    void PressStepButton(int step);
    // Releases all six step buttons (the group briefly allows all up).
    void ReleaseStepButtons();

    TVelCImage* SnailBase() const { return m_snailBase; }
    QWidget* ControlPanel() const { return m_controlPanel; }
    // The area whose top-left corner the floating navigator takes.
    QWidget* WorkArea() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildButtons();
    void Dock();
    void ShowDisabledFace(TVelImgBtn* button);

    QPointer<QWidget> m_controlPanel;
    QPointer<QWidget> m_workArea;
    QPointer<TVelCImage> m_snailBase;
    std::array<QPointer<TVelImgBtn>, 7> m_steps; // 1..6
    QPointer<TVelImgBtn> m_help;
    QPointer<TVelImgBtn> m_about;
    QPointer<TVelImgBtn> m_contextHelp;
    // Drags the floating navigator by its picture.
    std::unique_ptr<THorisontalAndVerticalMovement> m_mover;
};

// The navigator of the one workbench, or null.
TSnailPanel* SnailPanel();

// Creates the navigator for the workbench and docks its picture in the
// workbench's control panel; floating, it stands in the corner of `workArea`.
TSnailPanel* CreateSnailPanel(QWidget* mainPanel, QWidget* controlPanel, QWidget* workArea = nullptr);
// Places the navigator form (TSnailPanel::Place); a floating navigator is
// shown there once the workbench is.
void PlaceSnailPanel();
