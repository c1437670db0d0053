// Menu and desktop entries: a path with spaces or characters special to the
// command line still starts the program it names.

#include "setup/DesktopEntry.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(DesktopEntry, QuotesTheCommandLineAndEscapesValues) {
    const TDesktopEntry entry{QStringLiteral("Brindle"),
                              QStringLiteral("line\none"),
                              QStringLiteral("/opt/My \"Apps\"/$HOME/b`r\\x 100%"),
                              {QStringLiteral("a b")},
                              QStringLiteral("/opt/icon.png"),
                              QStringLiteral("Graphics;")};
    const QString text = DesktopEntryText(entry);
    EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\n")));
    // A raw line break would end the value and leave the rest as a broken line, so it is written
    // as a backslash and an n.
    EXPECT_TRUE(text.contains(QStringLiteral("Comment=line\\none\n")));
    // Two escapings lie on top of each other. Quoting puts a backslash before a quote, dollar
    // sign, backtick or backslash, then the value's own escaping doubles every backslash. A quote
    // thus has two backslashes before it in the file, and a single backslash becomes four. The
    // percent sign is doubled because it starts a field code.
    EXPECT_TRUE(
        text.contains(QStringLiteral("Exec=\"/opt/My \\\\\"Apps\\\\\"/\\\\$HOME/b\\\\`r\\\\\\\\x 100%%\" \"a b\"\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Icon=/opt/icon.png\n")));
}

TEST(DesktopEntry, IsWrittenWholeAndExecutable) {
    TestFolder folder;
    const QString path = folder.file(QStringLiteral("Brindle.desktop"));
    ASSERT_TRUE(CreateShortcut({QStringLiteral("Brindle"), {}, QStringLiteral("/opt/br"), {}, {}, {}}, path));
    EXPECT_TRUE(QFile::permissions(path) & QFile::ExeOwner);
    EXPECT_TRUE(QFile::permissions(path) & QFile::ReadOther);
    // A missing folder is reported as failure and not created.
    EXPECT_FALSE(CreateShortcut({QStringLiteral("Brindle"), {}, QStringLiteral("/opt/br"), {}, {}, {}},
                                folder.file(QStringLiteral("missing/Brindle.desktop"))));
}
