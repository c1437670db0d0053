// Pictures of every installer page and of the uninstaller's messages, taken on
// a real X11 display (CTest runs this under Xvfb) and saved to the build
// folder's "screenshots" folder to be looked at; a picture that could not be
// saved fails the test.

#include "SetupSandbox.h"
#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/MessageWindow.h"
#include "resources/strings/SetupStrings.h"
#include "setup/SetupPages.h"
#include "setup/SetupProgram.h"
#include "setup/SetupWizard.h"
#include "tests/support/Screenshots.h"

#include <QGuiApplication>
#include <QPixmap>

// Drives the installer wizard and the uninstaller's message box through their states and saves one
// picture of each. Every picture goes through Save, which lets the window settle, grabs it and
// checks the file written. The installer test makes one real installation for pages 1 to 5, then
// puts three error texts on the same wizard; the uninstaller test shows and closes its messages
// one after the other.
class SetupScreenshots : public SetupSandbox {
protected:
    void SetUp() override {
        // A skip here leaves SetUp before the sandbox is built, and the test body does not run.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "pictures are taken on X11 (the Xvfb run of this test)";
        SetupSandbox::SetUp();
    }
    void Save(QWidget* window, const QString& name) {
        // Ten rounds of at most 20 ms each handle layout and paint events before the grab.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const QString path = ScreenshotPath(name + QStringLiteral(".png"));
        // A picture left by an earlier run would otherwise satisfy the size check below.
        QFile::remove(path);
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
        EXPECT_TRUE(QFileInfo(path).size() > 0) << path.toStdString();
    }
};

TEST_F(SetupScreenshots, EveryInstallerPage) {
    std::vector<TestEntry> entries = ProgramEntries();
    // Sixteen entries of 2 << 20 = 2,097,152 bytes, stored uncompressed, keep the installation
    // busy long enough for the progress picture.
    for (int i = 0; i < 16; ++i)
        entries.emplace_back(QStringLiteral("Storage/Big/%1.bin").arg(i), NoiseBytes(2 << 20, uint32_t(i)));
    WriteZip(ArchivePath(), entries, ArchivePassword(), ZipCompression::Store);
    TSetupWizard wizard(ArchivePath(), PackageFolder());
    wizard.SetEndAction([] {});
    wizard.Start();
    TSetupMainPanel* host = wizard.Host();
    Save(host, QStringLiteral("setup_1_welcome"));
    host->ClickNext();
    Save(host, QStringLiteral("setup_2_license"));
    host->ClickNext();
    Save(host, QStringLiteral("setup_3_style"));
    host->ClickNext();
    // A thread that has already finished is accepted too, so a fast machine does not fail here.
    ASSERT_TRUE(WaitFor([&] { return !wizard.Thread() || wizard.Thread()->BytesDone() > 0; }));
    // The cast gives null once another page has replaced the install page. The fixed 45 of 100
    // makes the bar independent of timing.
    if (auto* page = qobject_cast<TStep7_InstallPanel*>(wizard.Page()))
        page->ShowProgress(45, 100);
    Save(host, QStringLiteral("setup_4_progress"));
    ASSERT_TRUE(WaitFor([&] { return !wizard.Thread(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(wizard.Page()->objectName(), QStringLiteral("finish_page"));
    Save(host, QStringLiteral("setup_5_finish"));
    wizard.ShowErrorPage(UnpackErrorText(1, 13));
    Save(host, QStringLiteral("setup_6_error"));
    wizard.ShowErrorPage(sSetupNeedsAdministrator());
    Save(host, QStringLiteral("setup_7_rights"));
    wizard.ShowErrorPage(
        MissingLibrariesText({QStringLiteral("libQt6PrintSupport.so.6"), QStringLiteral("libcups.so.2")}));
    Save(host, QStringLiteral("setup_8_libraries"));
}

TEST_F(SetupScreenshots, UninstallerMessages) {
    RegisterMessageWindowClass<TMessageWindow>();
    const std::pair<QString, QString> messages[] = {
        {QStringLiteral("uninstall_1_done"), sUninstallDone()},
        {QStringLiteral("uninstall_2_rights"), sUninstallNeedsAdministrator()},
        {QStringLiteral("uninstall_3_foreign"),
         sUninstallForeignFolder().replace(QStringLiteral("%s"), QStringLiteral("/home/me"))},
    };
    for (const auto& [name, text] : messages) {
        TMessageBox::Instance().Show(MessageBoxText(text), sUninstallTitle());
        TMessageWindowBase1* window = TMessageBox::Instance().Window();
        ASSERT_TRUE(window);
        Save(window, name);
        TMessageBox::Instance().Close();
    }
}
