// The installer's archive the build packs (build/setup-package/Install.z):
// what it unpacks to is a runnable installation.

#include "setup/SetupRemoval.h"
#include "storage/RarExtraction.h"
#include "tests/support/TestFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(InstallArchive, HoldsRunnableProgramsBothRegionalTemplateArchivesAndTheWholeStorage) {
    // Found from the test program's own folder, so the working directory of the run does not
    // matter.
    const QString archive =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../setup-package/Install.z"));
    // The package is a separate build target, so a build without it skips the test instead of
    // failing.
    if (!QFileInfo(archive).isFile())
        GTEST_SKIP() << "the setup package is not built (target brindle_setup_package)";
    // The module has to be loaded before the archive can be extracted.
    LoadUnrar(UnrarModulePath());
    TestFolder target;
    // An assertion that stops the test, since all checks below look at the unpacked files and
    // would only repeat one failure many times.
    ASSERT_EQ(ExtractArchive(archive, target.path(), ArchivePassword()), 0);
    for (const QString& program : {kProgramFileName, kUninstallFileName}) {
        const QFileInfo info(target.file(program));
        // Being there is not enough: the execute permission must survive packing and unpacking, or
        // the installed programs could not be started.
        EXPECT_TRUE(info.isFile() && info.isExecutable()) << program.toStdString();
    }
    for (const char* name :
         {"Storage/Templates EU.rar", "Storage/Templates US.rar", "Storage/My Works.rar",
          "Storage/Sounds/sounds_list.txt", "Info/brindle.png", "Storage/Help.site/internet_page_names.lx",
          "Storage/Tutorial/index.htm", "Storage/Kinds/businesscard.txt"})
        EXPECT_TRUE(QFileInfo(target.file(QString::fromLatin1(name))).isFile()) << name;
    EXPECT_FALSE(QFileInfo::exists(target.file(QStringLiteral("Storage/Templates.rar"))))
        << "the installer makes it from the style chosen";
    EXPECT_FALSE(QFileInfo::exists(target.file(ModuleFileName()))) << "the installer copies its own";
}
