// The installer clicked through offscreen in a sandbox: the pages in order,
// both styles, the files, machine values, uninstall entry and menu and
// desktop entries it leaves, and every way it can fail, which leaves nothing
// installed.

#include "SetupSandbox.h"
#include "platform/RegistryHive.h"
#include "resources/strings/SetupStrings.h"
#include "setup/SetupPages.h"
#include "setup/SetupProgram.h"
#include "setup/SetupSettings.h"
#include "setup/SetupWizard.h"

#include <QTest>

#include "foundation/controls/VelElHTMLLabel.h"

#include <memory>

namespace {

QString Value(const QString& key, const QString& name) {
    const std::optional<RegistryValue> value = RegistryHive(RegistryRoot::LocalMachine).value(key, name);
    return value ? value->text() : QStringLiteral("<none>");
}

} // namespace

class SetupWizardTest : public SetupSandbox {
protected:
    std::unique_ptr<TSetupWizard> StartWizard() {
        auto wizard = std::make_unique<TSetupWizard>(ArchivePath(), PackageFolder());
        wizard->SetEndAction([this] { m_ended = true; });
        wizard->Start();
        return wizard;
    }
    static QString PageName(const TSetupWizard& wizard) {
        return wizard.Page() ? wizard.Page()->objectName() : QString();
    }
    static QString ErrorText(const TSetupWizard& wizard) {
        auto* text = wizard.Page()->findChild<TVelElHTMLLabel*>(QStringLiteral("message_text"));
        return text ? text->Caption() : QString();
    }
    // Welcome, licence, style (the button of that style pressed), then Next.
    void ClickToInstall(TSetupWizard& wizard, const char* styleButton) {
        ASSERT_EQ(PageName(wizard), QStringLiteral("hello_page"));
        wizard.Host()->ClickNext();
        ASSERT_EQ(PageName(wizard), QStringLiteral("license_page"));
        wizard.Host()->ClickNext();
        ASSERT_EQ(PageName(wizard), QStringLiteral("style_page"));
        auto* button = wizard.Page()->findChild<TStyleButton*>(QString::fromLatin1(styleButton));
        ASSERT_TRUE(button);
        button->OnClick();
        wizard.Host()->ClickNext();
        ASSERT_EQ(PageName(wizard), QStringLiteral("install_page"));
    }
    void WaitForInstallation(TSetupWizard& wizard) {
        ASSERT_TRUE(WaitFor([&] { return !wizard.Thread(); }));
        QCoreApplication::processEvents();
    }
    void ExpectNothingInstalled() {
        EXPECT_FALSE(QFileInfo::exists(InstallFolder()));
        EXPECT_FALSE(QFileInfo::exists(Root() + QStringLiteral("/opt/Quillon")));
        EXPECT_TRUE(Tree(Menu()).isEmpty()) << Tree(Menu()).join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(Tree(Desktop()).isEmpty());
        EXPECT_FALSE(RegistryHive(RegistryRoot::LocalMachine).keyExists(kProgramKey));
        EXPECT_FALSE(RegistryHive(RegistryRoot::LocalMachine).keyExists(kMakerKey));
        EXPECT_FALSE(RegistryHive(RegistryRoot::LocalMachine).keyExists(kUninstallKey));
    }

    bool m_ended = false;
};

struct StyleCase {
    const char* button;
    const char* style;
    const char* templates;
};

class SetupStyleTest : public SetupWizardTest, public testing::WithParamInterface<StyleCase> {};

TEST_P(SetupStyleTest, InstallsTheProgramWithTheTemplatesOfTheStyle) {
    WriteArchive();
    auto wizard = StartWizard();
    ClickToInstall(*wizard, GetParam().button);
    WaitForInstallation(*wizard);
    ASSERT_EQ(PageName(*wizard), QStringLiteral("finish_page"));
    EXPECT_TRUE(wizard->Completed());

    const QString folder = InstallFolder();
    EXPECT_EQ(Tree(folder),
              (QStringList{"Info", "Info/brindle.png", "Storage", "Storage/Backgrounds.rar", "Storage/Help.site",
                           "Storage/Help.site/pages", "Storage/Help.site/pages/page.txt", "Storage/Templates.rar", "br",
                           ModuleFileName(), "uninstall"}));
    QFile templates(folder + QStringLiteral("/Storage/Templates.rar"));
    ASSERT_TRUE(templates.open(QIODevice::ReadOnly));
    EXPECT_EQ(templates.readAll(), QByteArray(GetParam().templates));

    EXPECT_EQ(Value(kProgramKey, QStringLiteral("Country")), QString::fromLatin1(GetParam().style));
    EXPECT_EQ(Value(kProgramKey, kInstallPathValue), folder);
    EXPECT_EQ(GetMeasureUnit(), QString::fromLatin1(GetParam().style));
    EXPECT_EQ(Value(kUninstallKey, QStringLiteral("DisplayIcon")), folder + QStringLiteral("/br"));
    EXPECT_EQ(Value(kUninstallKey, QStringLiteral("DisplayName")), QStringLiteral("Quillon Brindle"));
    EXPECT_EQ(Value(kUninstallKey, QStringLiteral("DisplayVersion")), SetupDisplayVersion());
    EXPECT_EQ(Value(kUninstallKey, QStringLiteral("Publisher")), QStringLiteral("Quillon Corp., Ferrowen Corp."));
    EXPECT_EQ(Value(kUninstallKey, QStringLiteral("UninstallString")), folder + QStringLiteral("/uninstall"));
    EXPECT_EQ(Value(kUninstallKey, QStringLiteral("URLInfoAbout")), SetupMakerSite());

    EXPECT_EQ(Tree(Menu()), (QStringList{"Quillon", "Quillon/Brindle", "Quillon/Brindle/Brindle.desktop",
                                         "Quillon/Brindle/Uninstall Brindle.desktop"}));
    EXPECT_EQ(Tree(Desktop()), QStringList{"Brindle.desktop"});
    QFile entry(Desktop() + QStringLiteral("/Brindle.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"") + folder + QStringLiteral("/br\"\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Comment=Brindle - Constructor of Business Cards\n")));
    EXPECT_TRUE(entry.permissions() & QFile::ExeOwner);
    QFile uninstall(Menu() + QStringLiteral("/Quillon/Brindle/Uninstall Brindle.desktop"));
    ASSERT_TRUE(uninstall.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(uninstall.readAll())
                    .contains(QStringLiteral("Exec=\"pkexec\" \"") + folder + QStringLiteral("/uninstall\"\n")));

    // The bar stands at the end of its track, and Next ends the program.
    EXPECT_FALSE(m_ended);
    wizard->Host()->ClickNext();
    EXPECT_TRUE(m_ended);
}

INSTANTIATE_TEST_SUITE_P(Styles, SetupStyleTest,
                         testing::Values(StyleCase{"mm_button", "mm", "european templates"},
                                         StyleCase{"in_button", "in", "american templates"}),
                         [](const testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.style); });

TEST_F(SetupWizardTest, StoredStylePreselectsItsButton) {
    WriteArchive();
    RegistryHive(RegistryRoot::LocalMachine)
        .setValue(kProgramKey, QStringLiteral("Country"), RegistryValue::fromText(QStringLiteral("mm")));
    auto wizard = StartWizard();
    wizard->Host()->ClickNext();
    wizard->Host()->ClickNext();
    EXPECT_TRUE(wizard->Page()->findChild<TStyleButton*>(QStringLiteral("mm_button"))->Down());
    EXPECT_FALSE(wizard->Page()->findChild<TStyleButton*>(QStringLiteral("in_button"))->Down());
    EXPECT_EQ(GetMeasureUnit(), QStringLiteral("mm"));
}

TEST_F(SetupWizardTest, WithoutAdministratorRightsOnlyTheRightsPageShows) {
    WriteArchive();
    qputenv("BRINDLE_ADMIN", "0");
    auto wizard = StartWizard();
    EXPECT_EQ(PageName(*wizard), QStringLiteral("error_page"));
    EXPECT_EQ(ErrorText(*wizard), sSetupNeedsAdministrator());
    wizard->Host()->ClickNext();
    EXPECT_EQ(PageName(*wizard), QStringLiteral("error_page"));
    wizard->Host()->ClickClose();
    EXPECT_TRUE(m_ended);
    EXPECT_FALSE(wizard->Completed());
    ExpectNothingInstalled();
    EXPECT_TRUE(QFileInfo::exists(ArchivePath()));
}

TEST_F(SetupWizardTest, MissingArchiveShowsItsErrorPage) {
    auto wizard = StartWizard();
    EXPECT_EQ(ErrorText(*wizard), sSetupArchiveMissing());
}

TEST_F(SetupWizardTest, ArchiveThatFailsTheScanShowsCodeOneAndLeavesNothing) {
    QFile damaged(ArchivePath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    static const char kDamaged[] = "Rar!\x1a\x07\x00 this is no archive at all";
    damaged.write(QByteArray(kDamaged, sizeof kDamaged - 1));
    damaged.close();
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "in_button");
    WaitForInstallation(*wizard);
    ASSERT_EQ(PageName(*wizard), QStringLiteral("error_page"));
    const QString text = ErrorText(*wizard);
    EXPECT_TRUE(text.contains(QStringLiteral("error code: 1-"))) << text.toStdString();
    EXPECT_FALSE(wizard->Completed());
    ExpectNothingInstalled();
}

TEST_F(SetupWizardTest, ArchiveThatFailsTheExtractionShowsCodeTwoAndLeavesNothing) {
    std::vector<TestEntry> entries = ProgramEntries();
    entries.emplace_back(QStringLiteral("../outside.txt"), QByteArray("climbs out"));
    WriteArchive(entries);
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "in_button");
    WaitForInstallation(*wizard);
    ASSERT_EQ(PageName(*wizard), QStringLiteral("error_page"));
    const QString text = ErrorText(*wizard);
    EXPECT_TRUE(text.contains(QStringLiteral("error code: 2-"))) << text.toStdString();
    ExpectNothingInstalled();
    EXPECT_FALSE(QFileInfo::exists(Root() + QStringLiteral("/opt/Quillon/outside.txt")));
}

TEST_F(SetupWizardTest, MissingRegionalTemplatesFailTheInstallation) {
    std::vector<TestEntry> entries = ProgramEntries();
    std::erase_if(entries, [](const TestEntry& e) { return e.name.endsWith(QStringLiteral("Templates US.rar")); });
    WriteArchive(entries);
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "in_button");
    WaitForInstallation(*wizard);
    ASSERT_EQ(PageName(*wizard), QStringLiteral("error_page"));
    EXPECT_EQ(ErrorText(*wizard), sSetupInstallFailed());
    ExpectNothingInstalled();
}

TEST_F(SetupWizardTest, FailedCopyOfTheModuleFailsTheInstallation) {
    WriteArchive();
    auto wizard = StartWizard();
    // The module is bound; its file beside the installer goes before it is copied.
    QFile::remove(PackageFolder() + QLatin1Char('/') + ModuleFileName());
    ClickToInstall(*wizard, "mm_button");
    WaitForInstallation(*wizard);
    EXPECT_EQ(ErrorText(*wizard), sSetupInstallFailed());
    ExpectNothingInstalled();
}

TEST_F(SetupWizardTest, CancelDuringExtractionEndsSilentlyAndLeavesNothing) {
    std::vector<TestEntry> entries = ProgramEntries();
    for (int i = 0; i < 24; ++i)
        entries.emplace_back(QStringLiteral("Storage/Big/%1.bin").arg(i), NoiseBytes(2 << 20, uint32_t(i)));
    WriteZip(ArchivePath(), entries, ArchivePassword(), ZipCompression::Store);
    auto wizard = StartWizard();
    ClickToInstall(*wizard, "in_button");
    ASSERT_TRUE(WaitFor([&] { return wizard->Thread() && wizard->Thread()->BytesDone() > 0; }));
    wizard->Host()->ClickClose();
    WaitForInstallation(*wizard);
    EXPECT_TRUE(m_ended);
    EXPECT_FALSE(wizard->Completed());
    EXPECT_EQ(PageName(*wizard), QStringLiteral("install_page"));
    ExpectNothingInstalled();
}

TEST_F(SetupWizardTest, WizardClosedByEscapeInstallsNothing) {
    WriteArchive();
    auto wizard = StartWizard();
    wizard->Host()->ClickNext();
    QTest::keyClick(wizard->Host(), Qt::Key_Escape);
    EXPECT_TRUE(m_ended);
    EXPECT_FALSE(wizard->Completed());
    ExpectNothingInstalled();
}

TEST(InstallProgressBar, NeverRunsPastItsTrack) {
    const int full = TStep7_InstallPanel::kBarWidth;
    EXPECT_EQ(TStep7_InstallPanel::BarWidth(0, 0, full), 0);
    EXPECT_EQ(TStep7_InstallPanel::BarWidth(5, 0, full), 0);
    EXPECT_EQ(TStep7_InstallPanel::BarWidth(50, 100, full), 216);
    EXPECT_EQ(TStep7_InstallPanel::BarWidth(100, 100, full), full);
    EXPECT_EQ(TStep7_InstallPanel::BarWidth(300, 100, full), full);
    EXPECT_EQ(TStep7_InstallPanel::BarWidth(-3, 100, full), 0);
}

TEST(InstallErrors, UnpackErrorNamesStepCodeAndMailbox) {
    const QString text = UnpackErrorText(2, 12);
    EXPECT_TRUE(text.contains(QStringLiteral("error code: 2-12 to the Brindle support ") + SetupSupportMail() +
                              QLatin1Char('.')))
        << text.toStdString();
}

TEST(SetupCleanUp, OnlyACompletedInstallationDeletesTheSetupPackage) {
    EXPECT_TRUE(
        FilesToDeleteAfterSetup(false, QStringLiteral("/p/Install.z"), QStringLiteral("/p"), QStringLiteral("/p/setup"))
            .isEmpty());
    EXPECT_EQ(
        FilesToDeleteAfterSetup(true, QStringLiteral("/d/mine.z"), QStringLiteral("/p"), QStringLiteral("/p/setup")),
        (QStringList{"/p/setup", "/d/mine.z", "/p/" + ModuleFileName()}));
}

TEST(SetupCleanUp, ArchiveIsTheArgumentOrInstallZBesideSetup) {
    EXPECT_EQ(SetupArchivePath({}, QStringLiteral("/p")), QStringLiteral("/p/Install.z"));
    EXPECT_EQ(SetupArchivePath({QStringLiteral("/d/other.z")}, QStringLiteral("/p")), QStringLiteral("/d/other.z"));
}
