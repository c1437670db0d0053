// The installer's pages show their texts whole, with the fonts of this
// machine and with those of a machine that has only the DejaVu fonts (a clean
// Debian, where the setup package may run before the program's own fonts are
// installed): every label is tall enough for its wrapped text and lies over
// no other part of its page.

#include "SetupSandbox.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "setup/SetupPages.h"
#include "setup/SetupWizard.h"
#include "tests/support/ChildTest.h"

#include <QFontDatabase>

namespace {

constexpr char kDejaVuFolder[] = "/usr/share/fonts/truetype/dejavu";

// A font configuration that knows only the DejaVu fonts, which every
// family's lookup falls back to.
QString WriteDejaVuOnlyConfiguration(const TestFolder& folder) {
    const QString file = folder.file(QStringLiteral("fonts.conf"));
    QFile config(file);
    EXPECT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                "<fontconfig>\n  <dir>%1</dir>\n  <cachedir>%2</cachedir>\n"
                                "  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family>"
                                "</prefer></alias>\n"
                                "  <match target=\"pattern\"><edit name=\"family\" mode=\"append_last\">"
                                "<string>DejaVu Sans</string></edit></match>\n</fontconfig>\n")
                     .arg(QString::fromLatin1(kDejaVuFolder), folder.file(QStringLiteral("cache")))
                     .toUtf8());
    return file;
}

} // namespace

class SetupPagesTest : public SetupSandbox {
protected:
    // Every label of the page holds its text and lies over none of its siblings.
    static void ExpectTextsWhole(const QWidget* page) {
        ASSERT_TRUE(page);
        SCOPED_TRACE(page->objectName().toStdString());
        for (const TVelElHTMLLabel* label : page->findChildren<TVelElHTMLLabel*>()) {
            const int needed = label->TextSize(label->width() - label->MarginLeft() - label->MarginRight()).height();
            EXPECT_LE(needed, label->height()) << label->objectName().toStdString();
            for (const QObject* other : label->parentWidget()->children()) {
                const auto* sibling = qobject_cast<const QWidget*>(other);
                if (sibling && sibling != label && sibling->isVisibleTo(page)) {
                    EXPECT_FALSE(sibling->geometry().intersects(label->geometry()))
                        << label->objectName().toStdString() << " lies over " << sibling->objectName().toStdString();
                }
            }
        }
    }

    void ExpectEveryPageWhole() {
        WriteArchive();
        TSetupWizard wizard(ArchivePath(), PackageFolder());
        wizard.SetEndAction([] {});
        wizard.Start();
        for (const char* page : {"hello_page", "license_page", "style_page"}) {
            ASSERT_EQ(wizard.Page()->objectName(), QLatin1String(page));
            ExpectTextsWhole(wizard.Page());
            wizard.Host()->ClickNext();
        }
        ExpectTextsWhole(wizard.Page());
        ASSERT_TRUE(WaitFor([&] { return !wizard.Thread(); }));
        QCoreApplication::processEvents();
        ASSERT_EQ(wizard.Page()->objectName(), QStringLiteral("finish_page"));
        ExpectTextsWhole(wizard.Page());
        wizard.ShowErrorPage(UnpackErrorText(2, 21));
        ExpectTextsWhole(wizard.Page());
    }
};

TEST_F(SetupPagesTest, TextsAreWholeWithThisMachinesFonts) {
    ExpectEveryPageWhole();
}

TEST_F(SetupPagesTest, TextsAreWholeWithOnlyTheDejaVuFonts) {
    if (qEnvironmentVariableIsSet("BRINDLE_TEST_DEJAVU_ONLY")) {
        ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
        ExpectEveryPageWhole();
        return;
    }
    if (!QFileInfo(QString::fromLatin1(kDejaVuFolder) + QStringLiteral("/DejaVuSans.ttf")).isFile())
        GTEST_SKIP() << "the DejaVu fonts (fonts-dejavu-core) are not installed";
    const TestFolder fonts;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRINDLE_TEST_DEJAVU_ONLY"), QStringLiteral("1"));
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), WriteDejaVuOnlyConfiguration(fonts));
    const ChildTestRun run = RerunThisTest(environment);
    EXPECT_TRUE(run.endedNormally() && run.exitCode == 0) << run.output.toStdString();
}
