// The crash reporter's notice and its offer: an error thrown in an event
// handler gives the notice in the message window with a button that mails the
// report, attached, to the support mailbox; a report a fatal error left is
// offered once at the next start.

#include "workbench/settings/CrashReportOffer.h"
#include "workbench/startup/ProgramEntry.h"

#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/MessageWindow.h"
#include "platform/BrindleApplication.h"
#include "platform/CrashReporter.h"
#include "platform/Errors.h"
#include "tests/support/RegistrySandbox.h"
#include "tests/support/MailClientStub.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Makes an event handler throw under the application's guarded delivery and follows the error
// through the crash reporter to the message window. The fixture points the reporter at a temporary
// folder and makes ShowCrashNotice its notifier, so the tests look at what really opened: they
// find the label and the button by object name and compare them with the files in that folder. A
// stub stands in for the mail client and keeps the arguments it was started with. Order matters in
// the fixture, since the notifier and the window class are global state that TearDown must put
// back.
const QEvent::Type kFailingEvent = QEvent::Type(QEvent::User + 7);

// A handler that meets an error it did not expect.
class FailingReceiver : public QObject {
protected:
    bool event(QEvent* event) override {
        if (event->type() == kFailingEvent)
            throw EAssertionFailed(QStringLiteral("the layer list is out of step"));
        return QObject::event(event);
    }
};

class CrashReportOffer : public RegistrySandbox {
protected:
    void SetUp() override {
        RegistrySandbox::SetUp();
        m_reports = m_folder.mkdir(QStringLiteral("reports"));
        CrashReporter::Install(m_reports);
        // SetUserNotifier hands back the notifier it replaces; it is kept so that TearDown can
        // restore it for the tests that follow.
        m_previous = CrashReporter::SetUserNotifier(ShowCrashNotice);
        RegisterMessageWindowClass<TMessageWindow>();
    }
    void TearDown() override {
        CloseMessageWindow();
        // No event loop runs here, and processEvents would leave deferred deletions pending, so
        // they are delivered by hand before the window class is replaced.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RegisterMessageWindowClass(TMessageWindowFactory());
        CrashReporter::SetUserNotifier(m_previous);
        CrashReporter::Uninstall();
        RegistrySandbox::TearDown();
    }
    // Gives an empty string when there is no window, no label or only a hidden window, so a check
    // for some text fails cleanly instead of following a null pointer.
    static QString notice() {
        const TMessageWindowBase1* window = OpenMessageWindow();
        const auto* label = window ? window->findChild<TVelElHTMLLabel*>(QStringLiteral("text_label")) : nullptr;
        return label && window->isVisible() ? label->Caption() : QString();
    }
    // Finds the button even when it is hidden; null means that no window is open or that it has no
    // such child.
    static TVelHorzSizableImgBtn* sendButton() {
        const TMessageWindowBase1* window = OpenMessageWindow();
        return window ? window->findChild<TVelHorzSizableImgBtn*>(QStringLiteral("send_report_button")) : nullptr;
    }
    // The error, thrown where the event loop delivers an event; the report's path.
    QString failInAnEventHandler() {
        FailingReceiver receiver;
        QEvent event(kFailingEvent);
        TBrindleApplication::notifyGuarded(&receiver, &event);
        const QStringList reports = QDir(m_reports).entryList({QStringLiteral("error-*.txt")}, QDir::Files);
        // Exactly one error report must be there: none or two give an empty path, so a test that
        // needs the path can call this only once.
        return reports.size() == 1 ? m_reports + QLatin1Char('/') + reports[0] : QString();
    }

    TestFolder m_folder;
    QString m_reports;

private:
    CrashReporter::UserNotifier m_previous;
};

TEST_F(CrashReportOffer, TheNoticeOfAnErrorOffersToMailItsReportAttached) {
    MailClientStub client;
    const QString report = failInAnEventHandler();
    ASSERT_FALSE(report.isEmpty());
    EXPECT_TRUE(notice().contains(report)) << notice().toStdString();
    TVelHorzSizableImgBtn* send = sendButton();
    ASSERT_TRUE(send);
    // isVisibleTo asks about the button relative to its window, so the answer doesn't hang on the
    // window itself being on the screen.
    EXPECT_TRUE(send->isVisibleTo(OpenMessageWindow()));
    EXPECT_FALSE(client.Called()) << "nothing is sent before the user accepts";

    QTest::mouseClick(send, Qt::LeftButton, {}, send->rect().center());
    EXPECT_EQ(client.Value(QStringLiteral("--attach")), report);
    EXPECT_EQ(client.Value(QStringLiteral("--subject")), QStringLiteral("Error in Brindle"));
    // The address comes last, after the options, as a mailto link.
    EXPECT_EQ(client.Arguments().constLast(), QStringLiteral("mailto:") + SupportMailAddress());
    EXPECT_TRUE(notice().contains(QStringLiteral("handed to your mail client"))) << notice().toStdString();
    EXPECT_FALSE(send->isEnabled()) << "sent once";
}

TEST_F(CrashReportOffer, AReportTheMailClientCannotTakeIsStillOffered) {
    // Held in a local so that the client stays absent until the click below has been handled.
    auto client = MailClientStub::Absent();
    const QString report = failInAnEventHandler();
    TVelHorzSizableImgBtn* send = sendButton();
    ASSERT_TRUE(send);
    QTest::mouseClick(send, Qt::LeftButton, {}, send->rect().center());
    EXPECT_TRUE(notice().contains(report));
    EXPECT_TRUE(notice().contains(QStringLiteral("The mail client could not be started"))) << notice().toStdString();
    // Unlike after a successful handover, the button stays usable, so the user can try again.
    EXPECT_TRUE(send->isEnabled());
}

TEST_F(CrashReportOffer, ANoticeWithoutAReportOffersNothing) {
    failInAnEventHandler();
    ASSERT_TRUE(sendButton());
    // The empty path stands for a report that could not be written. The window of the first notice
    // is still open, so its button has to be hidden, not merely left out.
    ShowCrashNotice(QStringLiteral("An unexpected error occurred; no report could be written."), QString());
    EXPECT_TRUE(sendButton()->isHidden());
}

TEST_F(CrashReportOffer, AReportAFatalErrorLeftIsOfferedOnceAtTheNextStart) {
    MailClientStub client;
    OfferReportOfLastCrash();
    EXPECT_FALSE(OpenMessageWindow()) << "no report, no notice";

    m_folder.write(QStringLiteral("reports/crash-20261201-101500-311.txt"), "older");
    // This file is later both by its name and by the time of writing, so the test holds for either
    // way of choosing the newest.
    const QString newest = m_folder.write(QStringLiteral("reports/crash-20261203-080000-42.txt"), "newest");
    OfferReportOfLastCrash();
    EXPECT_TRUE(notice().contains(newest)) << notice().toStdString();
    TVelHorzSizableImgBtn* send = sendButton();
    ASSERT_TRUE(send);
    QTest::mouseClick(send, Qt::LeftButton, {}, send->rect().center());
    EXPECT_EQ(client.Value(QStringLiteral("--attach")), newest);

    CloseMessageWindow();
    // The old window must be gone first, or the check after the next offer would find it and not a
    // new one. That offer may bring up neither the newest report nor the older one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OfferReportOfLastCrash();
    EXPECT_FALSE(OpenMessageWindow()) << "offered once";

    // Being offered once holds for a report, not for the folder: a later one brings the notice
    // back.
    const QString later = m_folder.write(QStringLiteral("reports/crash-20261210-090000-7.txt"), "later");
    OfferReportOfLastCrash();
    EXPECT_TRUE(notice().contains(later));
}

} // namespace
