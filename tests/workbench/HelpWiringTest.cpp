// The help viewer as the workbench reaches it: the navigator's help and about
// buttons (forced requests) say so when the help pages are missing, while the
// pages that open by themselves stay quiet about it.

#include "workbench/help/HelpWiring.h"
#include "workbench/mainpanel/WorkbenchParts.h"

#include "foundation/controls/MessageWindows.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class HelpWiring : public testing::Test {
protected:
    void SetUp() override {
        m_oldProgramDir = qgetenv("BRINDLE_PROGRAM_DIR");
        qputenv("BRINDLE_PROGRAM_DIR", m_program.path().toUtf8());
        WorkbenchParts() = {};
        ConnectHelp();
    }
    void TearDown() override {
        WorkbenchParts() = {};
        if (m_oldProgramDir.isNull())
            qunsetenv("BRINDLE_PROGRAM_DIR");
        else
            qputenv("BRINDLE_PROGRAM_DIR", m_oldProgramDir);
    }

    TestFolder m_program;

private:
    QByteArray m_oldProgramDir;
};

TEST_F(HelpWiring, AskingForHelpWithoutTheHelpPagesSaysWhereTheyBelong) {
    MessageBoxCatcher catcher;
    for (const char* keyword : {"S3", "About"}) {
        const size_t before = catcher.Count();
        WorkbenchParts().showHelp(QString::fromLatin1(keyword), true);
        QTRY_COMPARE(catcher.Count(), before + 1);
        EXPECT_TRUE(catcher.Last().text.contains(QStringLiteral("cannot be found"))) << keyword;
        EXPECT_TRUE(catcher.Last().text.contains(QDir::toNativeSeparators(m_program.file("Storage/Help.site"))))
            << catcher.Last().text.toStdString();
    }

    // A page that opens by itself does not bother the user.
    WorkbenchParts().showHelp(QStringLiteral("Start"), false);
    EXPECT_EQ(OpenMessageWindow(), nullptr);
}

TEST_F(HelpWiring, AHelpSiteThatIsThereIsNotReportedMissing) {
    m_program.write(QStringLiteral("Storage/Help.site/internet_page_names.lx"), "1=Nowhere\r\n");
    MessageBoxCatcher catcher;
    WorkbenchParts().showHelp(QStringLiteral("About"), true);
    EXPECT_EQ(OpenMessageWindow(), nullptr);
    EXPECT_EQ(catcher.Count(), 0u);
}

} // namespace
