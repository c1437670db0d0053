// The error report dialog: what it preselects, the report's body line by line
// as the mail client is given it (through a stand-in "xdg-email" on the PATH),
// and a report the client could not take, which stays in the dialog.

#include "StepsFixture.h"

#include "workbench/settings/SendErrorDialog.h"
#include "workbench/settings/SettingsFilm.h"
#include "workbench/settings/SettingsWiring.h"
#include "workbench/startup/ProgramEntry.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelScrollbaredElEdit.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/MessageWindow.h"
#include "platform/Printer.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/MailClientStub.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixture for the dialog tests. It adds to the step workbench what the dialog needs: the settings
// wiring and a registered message window class, so that a failure message really appears and can
// be read back through messageShown.
class SendErrorDialog : public StepsInWorkbench {
protected:
    void SetUp() override {
        StepsInWorkbench::SetUp();
        ConnectSettings();
        RegisterMessageWindowClass<TMessageWindow>();
    }
    // Undoes the set-up in reverse: an open message window goes before its class is unregistered,
    // the printer is dropped and pending events run, and the base fixture comes last because the
    // earlier steps still work inside its workbench.
    void TearDown() override {
        CloseMessageWindow();
        RegisterMessageWindowClass(TMessageWindowFactory());
        InstallPrinter(nullptr);
        settle();
        StepsInWorkbench::TearDown();
    }
    // The lambda holds its own copy of the names, so the printer can ask for them after this call
    // has returned. The index is set after the installation, since it belongs to the printer just
    // installed; -1 is passed on as it is.
    static void usePrinters(const QStringList& names, int selected) {
        InstallPrinter(std::make_unique<TPrinter>([names] { return TSystemPrinters{names, {}}; }));
        Printer().SetPrinterIndex(selected);
    }
    // Gives an empty string when there is no window, no label in it, or the window is hidden, so a
    // test can compare the text without checking for a window first.
    static QString messageShown() {
        const TMessageWindowBase1* window = OpenMessageWindow();
        const auto* label = window ? window->findChild<TVelElHTMLLabel*>(QStringLiteral("text_label")) : nullptr;
        return label && window->isVisible() ? label->Caption() : QString();
    }

    // As members these are set before SetUp runs and last until after TearDown, so the workbench
    // sees the same screen throughout. The "Resolution: 1280x1024" line in MachineLines depends on
    // both values.
    ScopedVariable width{"BRINDLE_SCREEN_WIDTH", "1280"};
    ScopedVariable height{"BRINDLE_SCREEN_HEIGHT", "1024"};
};

// The lines the report begins with on this machine, up to the printers.
QStringList MachineLines(const QString& admin) {
    // The host name is cut to 16 characters to match the report; a shorter name passes through
    // left() unchanged. The resolution is the one the fixture sets, not that of the real screen.
    return {QStringLiteral("OS: %1, Linux %2").arg(QSysInfo::prettyProductName(), QSysInfo::kernelVersion()),
            QStringLiteral("Computer name: ") + QSysInfo::machineHostName().left(16), QStringLiteral("PPI: 96"),
            QStringLiteral("Administrator: ") + admin, QStringLiteral("Resolution: 1280x1024")};
}

TEST_F(SendErrorDialog, TheReportIsHandedToTheMailClientLineByLine) {
    // Quotes, semicolons, an apostrophe and an empty line must all reach the client unchanged. The
    // text has bare line feeds, while the body is expected with CR LF.
    const QString description =
        QStringLiteral("The \"Accept\" button; then nothing.\n'Second' line; \"quoted\"\n\nLast");
    struct Case {
        const char* name;
        int step; // the step shown; the settings film open over it when it has a film
        QStringList printers;
        int selected;
        const char* admin; // BRINDLE_ADMIN
        QStringList printerLines;
        QString stepText;
        QString film;
    };
    // Read before usePrinters replaces the printer. The PDF printer is expected at the end of the
    // list in each case below, after the system's own names.
    const QString pdf = Printer().Printers().constLast();
    // Printer lines count from 1 but the selection is an index from 0. In the first case two
    // system names and the PDF printer make 3, and "Selected: 1" means the label printer, listed
    // as "Printer 2".
    const Case cases[] = {
        {"several printers, Step I, the settings film open",
         1,
         {QStringLiteral("Office Laser"), QStringLiteral("Label; \"Zebra\"")},
         1,
         "0",
         {QStringLiteral("Printers: 3"), QStringLiteral("Printer 1: Office Laser"),
          QStringLiteral("Printer 2: Label; \"Zebra\""), QStringLiteral("Printer 3: ") + pdf,
          QStringLiteral("Selected: 1")},
         QStringLiteral("I"),
         QStringLiteral("TSettingsPanel")},
        {"the PDF printer alone, Step II, root",
         2,
         {},
         0,
         "1",
         {QStringLiteral("Printers: 1"), QStringLiteral("Printer 1: ") + pdf, QStringLiteral("Selected: 0")},
         QStringLiteral("II"),
         QStringLiteral("TSettingsPanel")},
        {"Step IV without a film",
         4,
         {},
         -1,
         "0",
         {QStringLiteral("Printers: 1"), QStringLiteral("Printer 1: ") + pdf, QStringLiteral("Selected: -1")},
         QStringLiteral("IV"),
         QStringLiteral("none")},
    };
    // Each round builds a workbench of its own and takes it down at the end, because the
    // administrator variable and the printers are set before the card is opened.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedVariable admin("BRINDLE_ADMIN", c.admin);
        usePrinters(c.printers, c.selected);
        openCardInStep(1);
        ShowStep(c.step);
        if (FilmList().CurrentFilm())
            clickOn(MainPanel()->SettingsButton());
        else
            FilmList().CloseAllFilms();
        settle();

        // Must exist before the button is clicked, so that the program finds this xdg-email. It is
        // declared ahead of the dialog and therefore outlives it.
        MailClientStub client;
        TOwnedObject<TSendErrorPanel> dialog = CreateSendErrorDialog();
        EXPECT_EQ(dialog->StepCombo()->currentText(), c.stepText) << "the current step is preselected";
        dialog->ButtonEdit()->SetText(QStringLiteral("Accept"));
        dialog->DescriptionMemo()->SetText(description);
        dialog->Show();
        clickOn(dialog->PrepareButton());
        settle();

        EXPECT_EQ(client.Value(QStringLiteral("--subject")), QStringLiteral("Error in Brindle"));
        EXPECT_EQ(client.Arguments().constLast(), QStringLiteral("mailto:") + SupportMailAddress());
        EXPECT_FALSE(client.Arguments().contains(QStringLiteral("--attach")));
        const QStringList lines = client.Value(QStringLiteral("--body")).split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 1);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Brindle version: \\d+\\.\\d+\\.\\d+\\.\\d+$"))
                        .match(lines[0])
                        .hasMatch())
            << lines[0].toStdString();
        // The version line was matched by pattern, so this list starts at the body's second line.
        // The report gives root as -1 and other users as 0. The first case has 5 machine lines, 5
        // printer lines and 9 more, 19 in total, in a body of 20.
        const QStringList expected =
            MachineLines(QLatin1String(c.admin) == QLatin1String("1") ? QStringLiteral("-1") : QStringLiteral("0")) +
            c.printerLines +
            QStringList{QString(),
                        QStringLiteral("Step: ") + c.stepText,
                        QStringLiteral("Open film: ") + c.film,
                        QStringLiteral("Button: Accept"),
                        QStringLiteral("Message: "),
                        QStringLiteral("The \"Accept\" button; then nothing."),
                        QStringLiteral("'Second' line; \"quoted\""),
                        QString(),
                        QStringLiteral("Last")};
        // Stops the test on a wrong count, since the loop below would otherwise index past the end
        // of the shorter list.
        ASSERT_EQ(lines.size() - 1, expected.size()) << client.Value(QStringLiteral("--body")).toStdString();
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_EQ(lines[i + 1].toStdString(), expected[i].toStdString()) << "line " << i + 2;
        EXPECT_FALSE(client.Value(QStringLiteral("--body")).contains(QRegularExpression(QStringLiteral("[^\r]\n"))))
            << "every line ends in CR LF";
        // The dialog may be deleted or merely hidden once the report is handed over; the null test
        // comes first so that a deleted one is not called.
        EXPECT_TRUE(!dialog || dialog->isHidden()) << "a report handed on closes the dialog";
        EXPECT_TRUE(messageShown().isEmpty());
        DestroyMainWorkbench();
        ReleaseCardsList();
    }
}

TEST_F(SendErrorDialog, AReportTheMailClientCannotTakeStaysWithTheUsersText) {
    openCardInStep(2);
    const QString text = QStringLiteral("It broke.\nTwice.");
    // Both ways to fail run against the same open card: a client that is started but reports
    // failure, and none to start at all.
    for (const MailClientStub::Kind kind : {MailClientStub::Kind::Recording, MailClientStub::Kind::Absent}) {
        SCOPED_TRACE(kind == MailClientStub::Kind::Absent ? "no xdg-email" : "a client that fails");
        MailClientStub client(4, kind);
        TOwnedObject<TSendErrorPanel> dialog = CreateSendErrorDialog();
        dialog->DescriptionMemo()->SetText(text);
        dialog->ButtonEdit()->SetText(QStringLiteral("Print"));
        dialog->Show();
        clickOn(dialog->PrepareButton());
        settle();
        // The lines below use the dialog, so the test ends here if it was released in spite of the
        // failure.
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->DescriptionMemo()->Text(), text);
        EXPECT_EQ(dialog->ButtonEdit()->Text(), QStringLiteral("Print"));
        EXPECT_TRUE(messageShown().contains(QStringLiteral("The mail client could not be started")))
            << messageShown().toStdString();
        // Closed before the next round, or that round could find this message and pass without
        // having shown one.
        CloseMessageWindow();
        dialog.Reset();
    }
}

TEST_F(SendErrorDialog, TheErrorButtonShowsTheDialogModallyAndItsCloseButtonEndsIt) {
    openCardInStep(2);
    clickOn(MainPanel()->SettingsButton());
    settle();
    QString preselected;
    bool modal = false;
    // Queued before the click, because the click does not return while the modal dialog is open;
    // the timer then fires in the dialog's event loop. The results are copied out, as the dialog
    // is gone by the time they are checked. A failed assertion leaves just the lambda, and modal
    // stays false, which fails the test afterwards.
    QTimer::singleShot(0, [&] {
        auto* dialog = QApplication::activeModalWidget()
                           ? qobject_cast<TSendErrorPanel*>(QApplication::activeModalWidget())
                           : MainPanel()->findChild<TSendErrorPanel*>();
        ASSERT_TRUE(dialog);
        modal = dialog->isModal();
        preselected = dialog->StepCombo()->currentText();
        clickOn(dialog->CloseButton());
    });
    clickOn(MainPanel()->ErrorButton());
    settle();
    EXPECT_TRUE(modal);
    EXPECT_EQ(preselected, QStringLiteral("II"));
    EXPECT_FALSE(MainPanel()->findChild<TSendErrorPanel*>()) << "the dialog is released";
}

} // namespace
