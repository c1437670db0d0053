#pragma once
// The error report dialog: the user picks the step, names the button that
// failed and describes the error; "Prepare Error Report" puts the report
// (ErrorReport.h) into a mail and hands it to the user's mail client, where
// the user sees and sends it. The dialog is modal over the workbench, framed
// as the message window is and moved by its frame.
//
// A report the mail client could not be given is not lost: the dialog stays
// open with the user's text, and the message window says that the mail client
// could not be started.
//
// Components (objectName), beside the frame's: Label1, current_step_combo,
// Label2, button_edit, description_memo, prepare_to_send_button.
//
// GUI thread only.

#include "foundation/OwnedObject.h"
#include "foundation/controls/MessageWindowBase.h"

class QComboBox;
class QLabel;
class TElEdit;
class TVelHorzSizableImgBtn;
class TVelScrollbaredElEdit;

class TSendErrorPanel : public TMessageWindowBase {
    Q_OBJECT
public:
    static constexpr int kWidth = 635;
    static constexpr int kHeight = 393;

    explicit TSendErrorPanel(QWidget* owner = nullptr);

    // The frame's handlers: the close button closes the dialog, every frame
    // part moves it, and the prepare button sends the report.
    void AttachHandlers() override;
    // Builds the report, hands it to the mail client and closes the dialog;
    // when the client could not be given it, the dialog stays and the user is
    // told. Returns the mail's result code.
    int SendErrorReport();

    QComboBox* StepCombo() const { return m_stepCombo; }
    TElEdit* ButtonEdit() const { return m_buttonEdit; }
    TVelScrollbaredElEdit* DescriptionMemo() const { return m_description; }
    TVelHorzSizableImgBtn* PrepareButton() const { return m_prepare; }

private:
    QComboBox* m_stepCombo;
    TElEdit* m_buttonEdit;
    TVelScrollbaredElEdit* m_description;
    TVelHorzSizableImgBtn* m_prepare;
};

// Makes the dialog over the workbench with the current step chosen in its
// step list (none outside the steps), its handlers attached, centred on the
// screen; not shown yet.
TOwnedObject<TSendErrorPanel> CreateSendErrorDialog();

// Makes the dialog, shows it modally over the workbench and returns once it
// has closed.
void ShowSendErrorDialog();
