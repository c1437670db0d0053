// Pictures of the settings film, the error report dialog, the message after a
// failed send and the crash notice, saved to the build folder (screenshots/)
// to be looked at; the help site shows the film and the dialog from them. Run
// under xvfb-run with QT_QPA_PLATFORM=xcb by CTest, and offscreen as well.

#include "StepsFixture.h"

#include "workbench/settings/CrashReportOffer.h"
#include "workbench/settings/SendErrorDialog.h"
#include "workbench/settings/SettingsFilm.h"
#include "workbench/settings/SettingsWiring.h"

#include "foundation/br_Measures.h"
#include "foundation/controls/ElEdit.h"
#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelScrollbaredElEdit.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/Base1.h"
#include "foundation/controls/MessageWindow.h"
#include "foundation/lib_Sounds.h"
#include "resources/strings/StartupStrings.h"
#include "tests/support/MailClientStub.h"
#include "tests/support/Screenshots.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One test walks the workbench through the settings film, the error report dialog, a failed send
// and a crash notice, and grabs each stage as a PNG. shoot() waits for a widget, replaces its file
// and adds the path to m_saved; expectAllSaved() holds that list against the expected names at the
// end. The order matters: the message about the failed send has to be closed before the crash
// notice is opened, and TearDown() undoes the message window class and the unit set along the way.
class SettingsShots : public StepsInWorkbench {
protected:
    void SetUp() override {
        StepsInWorkbench::SetUp();
        ConnectSettings();
        RegisterMessageWindowClass<TMessageWindow>();
        SoundPlayer().SetSoundsOn(true);
    }
    void TearDown() override {
        CloseMessageWindow();
        // An empty factory takes back the registration made in SetUp(), after the open message has
        // been closed.
        RegisterMessageWindowClass(TMessageWindowFactory());
        // The click on the inch button leaves the unit changed; this returns it to the one the
        // test began with.
        SetMeasureUnit(QStringLiteral("mm"));
        settle();
        StepsInWorkbench::TearDown();
    }
    // A failed ASSERT here returns from shoot() alone and the test runs on to the next picture.
    // The path then stays out of m_saved, which is how expectAllSaved() notices it.
    void shoot(QWidget* widget, const QString& name) {
        settle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return widget->isVisible(); }, 15000)) << name.toStdString();
        settle();
        const QString path = ScreenshotPath(name);
        // Otherwise a picture from an earlier run would still lie in the folder after a failed
        // save and be taken for a new one.
        QFile::remove(path);
        ASSERT_TRUE(widget->grab().toImage().save(path)) << path.toStdString();
        m_saved << path;
    }
    // Every picture the test takes is there.
    void expectAllSaved(const QStringList& names) const {
        for (const QString& name : names)
            EXPECT_TRUE(m_saved.contains(ScreenshotPath(name)) && QFile::exists(ScreenshotPath(name)))
                << "missing " << name.toStdString();
    }
    QStringList m_saved;
};

TEST_F(SettingsShots, TheFilmTheDialogTheFailedSendAndTheCrashNotice) {
    SetMeasureUnit(QStringLiteral("mm"));
    TCard* card = openCardInStep(1, QStringLiteral("Harbour Cafe"));
    card->SetColor(RGBColor(243, 227, 195));
    clickOn(MainPanel()->SettingsButton());
    auto* film = dynamic_cast<TSettingsPanel*>(FilmList().CurrentFilm());
    ASSERT_TRUE(film);
    shoot(MainPanel(), QStringLiteral("settings-film-mm.png"));
    clickOn(film->InchButton());
    shoot(MainPanel(), QStringLiteral("settings-film-inch.png"));
    shoot(MainPanel()->ControlPanel(), QStringLiteral("settings-film-panel.png"));

    // The stub has to live until the click on the prepare button, so it stands in the test's own
    // scope.
    MailClientStub absent(0, MailClientStub::Kind::Absent);
    TOwnedObject<TSendErrorPanel> dialog = CreateSendErrorDialog();
    dialog->Show();
    shoot(dialog, QStringLiteral("error-dialog.png"));
    dialog->StepCombo()->setCurrentIndex(0);
    dialog->ButtonEdit()->SetText(QStringLiteral("Select Standard Dimensions"));
    dialog->DescriptionMemo()->SetText(
        QStringLiteral("After choosing \"Badge\" the list of standard sizes stays empty;\n"
                       "the card keeps its old size."));
    shoot(dialog, QStringLiteral("error-dialog-filled.png"));
    clickOn(dialog->PrepareButton());
    // A failed send leaves the dialog open and adds a message to it. The pointer is tested first,
    // before anything is called through it.
    ASSERT_TRUE(dialog && dialog->isVisible());
    ASSERT_TRUE(OpenMessageWindow());
    shoot(OpenMessageWindow(), QStringLiteral("error-send-failed.png"));
    // Left open, this message could satisfy the check for the crash notice's window further down.
    CloseMessageWindow();
    dialog.Reset();

    // The test creates no file at this path; it is passed on twice, inside the message text and by
    // itself.
    const QString report =
        QStringLiteral("/home/ada/.local/share/Brindle/crash-reports/error-20261217-101500-4242-001.txt");
    ShowCrashNotice(sErrorReported(QStringLiteral("the layer list is out of step"), report), report);
    ASSERT_TRUE(OpenMessageWindow());
    shoot(OpenMessageWindow(), QStringLiteral("crash-notice.png"));

    expectAllSaved({QStringLiteral("settings-film-mm.png"), QStringLiteral("settings-film-inch.png"),
                    QStringLiteral("settings-film-panel.png"), QStringLiteral("error-dialog.png"),
                    QStringLiteral("error-dialog-filled.png"), QStringLiteral("error-send-failed.png"),
                    QStringLiteral("crash-notice.png")});
}

} // namespace
