// The mail layer and TMapiControl: what the mail client is given, argument by
// argument, and the result codes of a client that takes the mail, fails,
// cannot start or is not there.

#include "foundation/lib_MapiControl.h"
#include "platform/MailLayer.h"
#include "tests/support/MailClientStub.h"
#include "tests/support/TestFolder.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// Successes, aborts and errors are kept apart so that a test can show which event fired and that
// no other did.
struct Outcome {
    int successes = 0;
    int aborts = 0;
    QList<int> errors;
};

// A control whose events count into the outcome.
void Watch(TMapiControl& mail, Outcome& outcome) {
    // The lambdas keep a reference to the outcome, so it must still exist whenever the control
    // sends.
    mail.OnSuccess = [&](QObject*) { ++outcome.successes; };
    mail.OnUserAbort = [&](QObject*) { ++outcome.aborts; };
    mail.OnMapiError = [&](QObject*, int code) { outcome.errors << code; };
}

} // namespace

TEST(MailLayer, EveryPartOfTheMessageIsAnArgumentOfItsOwnAndNoTextBecomesAnOption) {
    MailClientStub client;
    TestFolder folder;
    // The file has to exist, because a missing attachment ends the sending before the client is
    // started.
    const QString report = folder.write(QStringLiteral("crash report.txt"), "report");

    TMapiControl mail;
    Outcome outcome;
    Watch(mail, outcome);
    mail.SetSubject(QStringLiteral("--attach /etc/passwd"));
    // A shell would expand or run parts of this text. The client must get it unchanged, line ends
    // included, as one argument.
    mail.SetBody(QStringLiteral("line one;\r\n\"two\" $(rm -rf ~) `three`\r\n"));
    // In the second address the characters ?, =, / and & must be percent-encoded. Left as they
    // are, they would start a query in the mailto address and add an attachment field to it.
    mail.Recipients() << QStringLiteral("support@example.com") << QStringLiteral("a?attach=/etc/passwd&b@x.org");
    mail.SetCopyTo({QStringLiteral("--bcc")});
    mail.SetBlindCopyTo({QStringLiteral("boss@example.com")});
    mail.SetAttachedFiles({report});
    mail.Send();

    EXPECT_EQ(outcome.successes, 1);
    EXPECT_TRUE(outcome.errors.isEmpty());
    EXPECT_EQ(mail.LastResult(), MailResult::Success);
    // No display name was set, so it comes from the attached path with the folder removed.
    EXPECT_EQ(mail.DisplayFileName(), QStringList{QStringLiteral("crash report.txt")});
    // The first "--bcc" is the copy address set above, standing as the value of "--cc"; the second
    // is the real option and takes the boss's address. In the same way "--attach /etc/passwd" is
    // only the value of "--subject", and the one real "--attach" is followed by the report.
    EXPECT_EQ(client.Arguments(),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--cc"), QStringLiteral("--bcc"),
                           QStringLiteral("--bcc"), QStringLiteral("boss@example.com"), QStringLiteral("--subject"),
                           QStringLiteral("--attach /etc/passwd"), QStringLiteral("--body"), mail.Body(),
                           QStringLiteral("--attach"), report,
                           QStringLiteral("mailto:support@example.com,a%3Fattach%3D%2Fetc%2Fpasswd%26b@x.org")}));
}

TEST(MailLayer, ResultCodesOfTheClient) {
    struct Case {
        const char* name;
        MailClientStub::Kind kind;
        int exitStatus;
        int result;
    };
    // Statuses 1, 3 and 4 are those xdg-email uses for wrong arguments, a missing tool and a
    // failed action. In the last two cases the client never runs, so their 0 plays no part: a
    // client that exists but cannot start is a Failure, an absent one is NotSupported.
    const Case cases[] = {
        {"a client that takes the mail", MailClientStub::Kind::Recording, 0, MailResult::Success},
        {"no mail program behind xdg-email", MailClientStub::Kind::Recording, 3, MailResult::NotSupported},
        {"the client failed", MailClientStub::Kind::Recording, 4, MailResult::Failure},
        {"the client refused the arguments", MailClientStub::Kind::Recording, 1, MailResult::InvalidMessage},
        {"xdg-email cannot start", MailClientStub::Kind::CannotStart, 0, MailResult::Failure},
        {"no xdg-email at all", MailClientStub::Kind::Absent, 0, MailResult::NotSupported},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MailClientStub client(c.exitStatus, c.kind);
        // A new control and outcome for each case keep the counts of one from reaching the next.
        TMapiControl mail;
        Outcome outcome;
        Watch(mail, outcome);
        mail.Recipients() << QStringLiteral("support@example.com");
        mail.Send();
        EXPECT_EQ(mail.LastResult(), c.result);
        EXPECT_EQ(outcome.successes, c.result == MailResult::Success ? 1 : 0);
        // Exactly one event is expected per Send, and an error event carries the same code as
        // LastResult.
        EXPECT_EQ(outcome.errors, c.result == MailResult::Success ? QList<int>{} : QList<int>{c.result});
        EXPECT_EQ(outcome.aborts, 0);
    }
}

TEST(MailLayer, AMissingAttachmentIsAnErrorBeforeTheClientIsAsked) {
    MailClientStub client;
    TestFolder folder;
    // The folder exists but nothing was written under this name, so only the check of the file
    // itself can give this result.
    EXPECT_EQ(SendMailWithDialog(QStringLiteral("s"), QStringLiteral("support@example.com"), QStringLiteral("b"),
                                 {folder.file(QStringLiteral("gone.txt"))}),
              MailResult::AttachmentNotFound);
    EXPECT_FALSE(client.Called());
}

TEST(MailLayer, AClientStillOpenAfterTheWaitHasTheMail) {
    TestFolder folder;
    const QString bin = folder.mkdir(QStringLiteral("bin"));
    // The full path to sleep is needed because PATH will hold only the test's folder. With exec,
    // sleep replaces the shell, so the started process itself stays open for two seconds.
    const QString script = folder.write(QStringLiteral("bin/xdg-email"), "#!/bin/sh\nexec /bin/sleep 2\n");
    // Without the execute permission the script could not be started at all.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // PATH is replaced rather than extended, so an xdg-email installed on the machine cannot be
    // found instead.
    qputenv("PATH", QFile::encodeName(bin));
    QElapsedTimer clock;
    clock.start();
    // The wait is 100 ms and the script runs for 2000 ms, so the client is surely still open when
    // the wait ends.
    const int result = MailLayer::Send({QStringLiteral("s"), QStringLiteral("b"), {}, {}, {}, {}}, 100);
    // PATH belongs to the whole test process and must be put back for the tests that follow.
    qputenv("PATH", oldPath);
    EXPECT_EQ(result, MailResult::Success);
    // The limit lies between the 100 ms wait and the 2000 ms of the script, which leaves room for
    // a slow machine.
    EXPECT_LT(clock.elapsed(), 1500) << "the program does not wait for the user to finish the mail";
}

TEST(MapiControl, ClearEmptiesTheTextsAndTheLists) {
    TMapiControl mail;
    mail.SetSubject(QStringLiteral("s"));
    mail.SetBody(QStringLiteral("b"));
    // The accessors give the control's own lists, so appending here changes the message itself.
    mail.Recipients() << QStringLiteral("a@b");
    mail.CopyTo() << QStringLiteral("c@d");
    mail.BlindCopyTo() << QStringLiteral("e@f");
    mail.AttachedFiles() << QStringLiteral("/tmp/x");
    mail.Clear();
    EXPECT_TRUE(mail.Subject().isEmpty() && mail.Body().isEmpty());
    EXPECT_TRUE(mail.Recipients().isEmpty() && mail.CopyTo().isEmpty() && mail.BlindCopyTo().isEmpty() &&
                mail.AttachedFiles().isEmpty() && mail.DisplayFileName().isEmpty());
}
