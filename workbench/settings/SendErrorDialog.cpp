/*
 * Builds and runs the dialog in which the user describes an error, and hands the finished report
 * to the mail client. ShowSendErrorDialog gets a wired and centred panel from
 * CreateSendErrorDialog and waits in a local event loop until the panel is destroyed. The prepare
 * button runs SendErrorReport, which reads the fields, has ErrorReportBody format them and closes
 * the panel when the mail was handed over.
 */
#include "SendErrorDialog.h"

#include "ErrorReport.h"

#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/startup/ProgramEntry.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/HelpKeyword.h"
#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/OwnedWindows.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelScrollbaredElEdit.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/lib_MapiControl.h"
#include "foundation/lib_Sounds.h"
#include "foundation/Films.h"
#include "model/cardwindow/SkinParts.h"
#include "platform/MailLayer.h"
#include "resources/strings/SettingsStrings.h"

#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int kMargin = 32;
const QString kCloseSound = QStringLiteral("WAVE_01_0_17__CANDLE_BUTTON");

// Navy text on the pale work area, as the message window's.
TVelElHTMLLabel* DialogLabel(QWidget* parent, const char* name, const QString& text, const QFont& font, QPoint at) {
    auto* label = new TVelElHTMLLabel(parent);
    label->setObjectName(QLatin1String(name));
    // Plain text, so characters such as < or & in a caption are shown as they are.
    label->SetIsHTML(false);
    label->SetTransparent(true);
    label->setFont(font);
    label->SetFontColor(SkinPalette::kNavy.Color());
    label->SetCaption(text);
    label->SetAutoSize(true);
    label->move(at);
    return label;
}

// White fields with a navy line and navy text, as the films' fields.
QString FieldStyle() {
    return QStringLiteral("color: %1; ").arg(SkinPalette::kNavy.Css()) + SkinPalette::WhiteFieldStyle();
}

} // namespace

// Only builds the controls and their looks. The buttons do nothing until AttachHandlers has run.
TSendErrorPanel::TSendErrorPanel(QWidget* owner) : TMessageWindowBase(owner) {
    setObjectName(QStringLiteral("TSendErrorPanel"));
    setWindowTitle(sSendErrorHeader());
    // Equal minimum and maximum sizes keep the window at one size, which the fixed positions below
    // count on.
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(kWidth, kHeight);
    SetBounds(0, 0, kWidth, kHeight);
    SetHelpKeyword(this, sSendErrorHelpKeyword());
    HeaderLabel()->SetCaption(sSendErrorHeader());

    QWidget* area = Holder();
    const QFont fieldFont = SkinFont(-14, false);
    DialogLabel(area, "Label1", sErrorInStepLabel(), font(), QPoint(kMargin, 61));
    m_stepCombo = new QComboBox(area);
    m_stepCombo->setObjectName(QStringLiteral("current_step_combo"));
    m_stepCombo->addItems(sStepNumerals());
    // Nothing is chosen at first, since adding items to an empty combo box selects the first one
    // and would report a step the user never picked.
    m_stepCombo->setCurrentIndex(-1);
    m_stepCombo->setFont(fieldFont);
    QPalette comboColors = m_stepCombo->palette();
    // Styles may paint the closed box from the button colours and the list from the base colours,
    // so both pairs are set to look alike.
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button})
        comboColors.setColor(role, Qt::white);
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText})
        comboColors.setColor(role, SkinPalette::kNavy.QtColor());
    m_stepCombo->setPalette(comboColors);
    m_stepCombo->setGeometry(300, 58, 100, 28);

    DialogLabel(area, "Label2", sButtonNotWorkingLabel(), font(), QPoint(kMargin, 101));
    m_buttonEdit = new TElEdit(area);
    m_buttonEdit->setObjectName(QStringLiteral("button_edit"));
    m_buttonEdit->setFont(fieldFont);
    m_buttonEdit->setStyleSheet(FieldStyle());
    // The width leaves kMargin free at the right, so this field ends in line with the description
    // below.
    m_buttonEdit->SetBounds(300, 98, kWidth - 300 - kMargin, 28);

    m_description = new TVelScrollbaredElEdit(area);
    m_description->setObjectName(QStringLiteral("description_memo"));
    m_description->setFont(fieldFont);
    m_description->setStyleSheet(FieldStyle());
    m_description->SetText(sErrorDescriptionPrompt());
    m_description->SetBounds(kMargin, 140, kWidth - 2 * kMargin, 150);

    m_prepare = SkinSizableButton(area, "prepare_to_send_button", QStringLiteral("COMMONBRBUTTON"),
                                  QRect(kMargin, 302, 230, 24), {});
    m_prepare->setFont(SkinFont(-13, true));
    m_prepare->SetCaption(sPrepareErrorReport());
}

void TSendErrorPanel::AttachHandlers() {
    // The base class attaches first, so that the handlers set below have the last word.
    TMessageWindowBase::AttachHandlers();
    // The bottom frame moves the dialog, which is never sized by hand.
    TakeMouseHandlers(BottomBorder(), findChild<QWidget*>(QStringLiteral("left_border_image")));
    BottomBorder()->setCursor(Qt::SizeAllCursor);
    CloseButton()->OnClick = [this](QObject*) {
        PlayWave(kCloseSound);
        CloseWindow();
    };
    m_prepare->OnClick = [this](QObject*) { SendErrorReport(); };
}

// Returns the mail result code. The facts are collected at the moment of sending, so a printer
// selected while the dialog was open is the one reported.
int TSendErrorPanel::SendErrorReport() {
    TErrorReportInput input;
    input.step = m_stepCombo->currentText();
    // The class name is read from the film's meta-object. Without a current film the field stays
    // empty, and ErrorReportBody puts its own wording there.
    if (const TFilmBase* film = FilmList().CurrentFilm())
        input.film = QString::fromLatin1(film->metaObject()->className());
    input.button = m_buttonEdit->Text();
    input.description = m_description->Text();
    const QString body = ErrorReportBody(CollectErrorReportFacts(), input);
    const int result = SendMailWithDialog(sErrorReportSubject(), SupportMailAddress(), body);
    // The panel closes only on success; after a failure it stays open with everything the user
    // typed, ready for another try. The result is a local, so returning it does not touch the
    // panel after CloseWindow.
    if (result == MailResult::Success)
        CloseWindow();
    else
        ShowMessageWindow(sMailClientNotStarted(UnbrokenText(SupportMailAddress())));
    return result;
}

// Returns the dialog ready for use but not yet shown; the caller sets its modality and shows it.
TOwnedObject<TSendErrorPanel> CreateSendErrorDialog() {
    TOwnedObject<TSendErrorPanel> dialog(new TSendErrorPanel(MainPanel()));
    // Above the workbench, also where the workbench fills the screen.
    FloatAbove(dialog.Get(), MainPanel());
    const TBrindleMainPanel* panel = MainPanel();
    const int step = panel ? panel->CurrentStep() : -1;
    // Steps count from 1 and combo entries from 0, so step 3 selects entry 2. Without a panel, or
    // with a step outside the list, nothing is selected.
    dialog->StepCombo()->setCurrentIndex(step >= 1 && step <= dialog->StepCombo()->count() ? step - 1 : -1);
    dialog->AttachHandlers();
    dialog->StartLamps();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The area's own corner is added because the available part of a screen need not start at
        // 0, for instance beside a task bar.
        dialog->move(area.x() + (area.width() - dialog->width()) / 2,
                     area.y() + (area.height() - dialog->height()) / 2);
    }
    return dialog;
}

void ShowSendErrorDialog() {
    const TOwnedObject<TSendErrorPanel> dialog = CreateSendErrorDialog();
    // Modal over the workbench alone: the message window that may tell of a
    // failed send stays within reach.
    dialog->setWindowModality(MainPanel() ? Qt::WindowModal : Qt::ApplicationModal);
    // Modality has to be set before this, as Qt does not apply a change to a window that is
    // already visible.
    dialog->Show();
    dialog->raise();
    dialog->activateWindow();
    QEventLoop loop;
    // The loop waits for the destruction of the panel, not for a button, so it ends whichever way
    // the panel goes. Hiding the panel without destroying it would leave this function waiting.
    QObject::connect(dialog.Get(), &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}
