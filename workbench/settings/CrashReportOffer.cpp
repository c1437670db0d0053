/*
 * Shows crash notices in the shared message window and lets the user mail the report from there.
 * OfferReportOfLastCrash picks the newest report at a start and passes it to ShowCrashNotice,
 * whose button calls SendCrashReport. The registry value keeps the name of the last report
 * offered.
 */
#include "CrashReportOffer.h"

#include "workbench/startup/ProgramEntry.h"

#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/Base1.h"
#include "foundation/files/ProgramKey.h"
#include "foundation/files/lib_Registry.h"
#include "foundation/lib_MapiControl.h"
#include "model/cardwindow/SkinParts.h"
#include "platform/CrashReporter.h"
#include "platform/MailLayer.h"
#include "resources/strings/SettingsStrings.h"

#include <QFileInfo>

namespace {

const QString kOfferedValue = QStringLiteral("CrashReportOffered");
const QString kSendButton = QStringLiteral("send_report_button");
constexpr QRect kSendBounds{22, 13, 170, 24};

} // namespace

int SendCrashReport(const QString& reportPath) {
    return SendMailWithDialog(sErrorReportSubject(), SupportMailAddress(),
                              sCrashReportBody(QFileInfo(reportPath).fileName()), {reportPath});
}

void ShowCrashNotice(const QString& text, const QString& reportPath) {
    ShowMessageWindow(text);
    TMessageWindowBase1* window = OpenMessageWindow();
    if (!window)
        return;
    // A later notice in the same window offers its own report, or none.
    auto* button = window->findChild<TVelHorzSizableImgBtn*>(kSendButton);
    if (reportPath.isEmpty()) {
        if (button)
            button->hide();
        return;
    }
    // The button is made once per window and found again by its name, so later notices reuse it
    // and only renew its state and handler.
    if (!button) {
        button = SkinSizableButton(window->BottomBorder(), "send_report_button", QStringLiteral("COMMONBRBUTTON"),
                                   kSendBounds, sSendCrashReportHint());
        button->setFont(SkinFont(-13, true));
        button->SetCaption(sSendCrashReport());
    }
    button->setEnabled(true);
    button->show();
    // Text and path are captured by value because the click comes after this function has
    // returned. Each outcome is appended to the original text, so repeated failures do not pile
    // up.
    button->OnClick = [text, reportPath, button](QObject*) {
        if (SendCrashReport(reportPath) == MailResult::Success) {
            SetMessageText(text + QStringLiteral("\n\n") + sCrashReportHandedOn());
            button->setEnabled(false);
        } else {
            SetMessageText(text + QStringLiteral("\n\n") + sMailClientNotStarted(UnbrokenText(SupportMailAddress())));
        }
    };
}

void OfferReportOfLastCrash() {
    const QStringList reports = CrashReporter::CrashReports();
    if (reports.isEmpty())
        return;
    const QString newest = reports.last();
    const QString name = QFileInfo(newest).fileName();
    // Names are compared as text, so a report counts as new only when its name sorts after the one
    // remembered.
    if (name <= ReadRegistryString(RegistryRoot::CurrentUser, kProgramKey, kOfferedValue, {}))
        return;
    // Stored before the notice is shown, so the report is not offered again even if the program
    // ends while the notice is open.
    WriteRegistryString(RegistryRoot::CurrentUser, kProgramKey, kOfferedValue, name);
    ShowCrashNotice(sCrashLeftReport(newest), newest);
}
