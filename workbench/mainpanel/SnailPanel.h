#pragma once
// The step navigator: the shaped "snail" picture with the six step buttons,
// help, about and "What is this?". It sits docked in the workbench's control
// panel, or floats as its own stay-on-top window above it when the workbench
// is too narrow for it.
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
    // The floating navigator keeps this distance above the control panel.
    static constexpr int kFloatingGap = 40;

    // A navigator for the workbench `owner`, docked on `controlPanel`.
    TSnailPanel(QWidget* owner, QWidget* controlPanel);
    ~TSnailPanel() override;

    // Floats the navigator as its own window or docks its picture back in the
    // control panel; a call that asks for the present state changes nothing.
    void SetFloating(bool floating);
    bool Floating() const;
    // Puts the floating navigator on top of all windows again, without
    // activating, moving or sizing it.
    void KeepOnTop();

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildButtons();
    void Dock();
    void ShowDisabledFace(TVelImgBtn* button);

    QPointer<QWidget> m_controlPanel;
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
// workbench's control panel.
TSnailPanel* CreateSnailPanel(QWidget* mainPanel, QWidget* controlPanel);
// Puts the navigator form at the left screen edge, 40 pixels above the control panel.
void PlaceSnailPanel();
