/*
 * Checks which targets OpenWithShell passes to the desktop, and what it returns. The fixture
 * installs an opener that logs each address and returns a preset answer, so nothing is really
 * opened. One test runs a table of targets and compares both the result and the log; the other
 * looks at the addresses passed on and at a refusal by the opener.
 */
#include "foundation/files/lib_ShellExecute.h"

#include "tests/support/TestFolder.h"

#include <QFile>
#include <QList>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Records what would have been opened instead of opening it.
class ShellExecute : public testing::Test {
protected:
    void SetUp() override {
        // SetShellOpener returns the opener it replaces, which is kept for TearDown. The lambda
        // captures this, so it must not stay installed after the fixture is gone.
        m_previous = SetShellOpener([this](const QUrl& address) {
            m_opened.append(address);
            return m_answer;
        });
    }
    void TearDown() override { SetShellOpener(m_previous); }

    QString file(const QString& name, const QByteArray& bytes, bool executable = false) {
        const QString path = m_folder.write(name, bytes);
        // The owner's execute bit is added to the permissions the file already has, so it stays
        // readable.
        if (executable)
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }

    TestFolder m_folder;
    QList<QUrl> m_opened;
    bool m_answer = true;

private:
    ShellOpener m_previous;
};

// /proc/self/exe leads to the running test binary, which gives real program bytes without a stored
// sample. The result is empty if it cannot be opened.
QByteArray elfProgram() {
    QFile program(QStringLiteral("/proc/self/exe"));
    return program.open(QIODevice::ReadOnly) ? program.read(64 * 1024) : QByteArray();
}

} // namespace

TEST_F(ShellExecute, OnlyWebAndMailAddressesAndDocumentsAreHandedOn) {
    const QString pdf = file(QStringLiteral("guide.pdf"), "%PDF-1.4\n");
    const QString page = file(QStringLiteral("Tutorial/index.htm"), "<html><body>tutorial</body></html>");
    // No extension and no execute bit asked for: only the first bytes tell that this is a script.
    const QString script = file(QStringLiteral("notes"), "#!/bin/sh\necho hi\n");
    // Both links end in .pdf, yet the one to the script is refused and the one to guide.pdf is
    // accepted, so the link's target decides, not its name.
    const QString linkToScript = m_folder.file(QStringLiteral("harmless.pdf"));
    ASSERT_EQ(::symlink(QFile::encodeName(script).constData(), QFile::encodeName(linkToScript).constData()), 0);
    const QString linkToPdf = m_folder.file(QStringLiteral("link.pdf"));
    ASSERT_EQ(::symlink(QFile::encodeName(pdf).constData(), QFile::encodeName(linkToPdf).constData()), 0);

    struct Case {
        QString target;
        bool handedOn;
    };
    // Filling the array also writes the files, so all of them exist before the first call. Each
    // refused program shows a different sign: readme.txt has just the execute bit, the .dat file
    // just its contents, tool.py just its extension.
    const Case cases[] = {
        {QStringLiteral("http://example.com/help"), true},
        {QStringLiteral("https://example.com/a b"), true},
        {QStringLiteral("ftp://example.com/file.zip"), true},
        {QStringLiteral("mailto:support@example.com"), true},
        {QStringLiteral("HTTP://EXAMPLE.COM"), true},
        {pdf, true},
        {page, true},
        {linkToPdf, true},
        {QUrl::fromLocalFile(pdf).toString(), true},
        // Programs of every kind.
        {file(QStringLiteral("readme.txt"), "just text", true), false},
        {file(QStringLiteral("copy-of-a-program.dat"), elfProgram()), false},
        {script, false},
        {linkToScript, false},
        {file(QStringLiteral("brindle.desktop"), "[Desktop Entry]\nType=Application\nExec=rm -rf ~\n"), false},
        {QUrl::fromLocalFile(m_folder.file(QStringLiteral("brindle.desktop"))).toString(), false},
        {file(QStringLiteral("install.sh"), "echo installing\n"), false},
        {file(QStringLiteral("tool.py"), "print('x')\n"), false},
        {file(QStringLiteral("setup.exe"), "MZ"), false},
        {file(QStringLiteral("app.jar"), "PK"), false},
        // Not a document, or no usable address.
        {m_folder.mkdir(QStringLiteral("folder")), false},
        {m_folder.file(QStringLiteral("missing.pdf")), false},
        {QStringLiteral("guide.pdf"), false},
        {QStringLiteral("/dev/null"), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("smb://server/share"), false},
        {QStringLiteral("http://"), false},
        {QStringLiteral("mailto:"), false},
        {QStringLiteral("file://otherhost/etc/passwd"), false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        m_opened.clear();
        EXPECT_EQ(OpenWithShell(c.target), c.handedOn) << c.target.toStdString();
        // The log shows what the return value cannot: that a refused target never reached the
        // opener and an accepted one reached it once.
        EXPECT_EQ(m_opened.size(), c.handedOn ? 1 : 0) << c.target.toStdString();
    }
}

TEST_F(ShellExecute, HandsOnTheAddressAndReportsWhatTheDesktopAnswers) {
    const QString pdf = file(QStringLiteral("guide.pdf"), "%PDF-1.4\n");
    ASSERT_TRUE(OpenWithShell(pdf));
    ASSERT_TRUE(OpenWithShell(QStringLiteral("mailto:support@example.com?subject=Help")));
    ASSERT_EQ(m_opened.size(), 2);
    EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(pdf));
    EXPECT_EQ(m_opened[1].scheme(), QStringLiteral("mailto"));
    // QUrl keeps the query apart from the path, so "?subject=Help" is not part of this comparison.
    EXPECT_EQ(m_opened[1].path(), QStringLiteral("support@example.com"));

    // An https address is accepted, so the false below can only be the opener's own answer passed
    // back.
    m_answer = false;
    EXPECT_FALSE(OpenWithShell(QStringLiteral("https://example.com")));
}
