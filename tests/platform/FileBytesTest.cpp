#include "platform/codecs/FileBytes.h"

#include "platform/Errors.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(FileBytes, ReadsARegularFileWithinItsCap) {
    TestFolder t;
    const QByteArray bytes(100000, 'x');
    const QString path = t.write(QStringLiteral("a.bin"), bytes);
    EXPECT_EQ(ReadFileBytes(path), bytes);
    EXPECT_EQ(ReadFileBytes(path, 100000), bytes);
    EXPECT_THROW(ReadFileBytes(path, 99999), EStreamError);
    ASSERT_TRUE(QFile::link(path, t.file(QStringLiteral("link.bin"))));
    EXPECT_EQ(ReadFileBytes(t.file(QStringLiteral("link.bin"))), bytes) << "a link to a file is read";
    EXPECT_EQ(ReadFileBytes(t.write(QStringLiteral("empty"), QByteArray())), QByteArray());
}

// A pipe put where a file was is refused at once, never waited for; a device
// is refused before a byte of it is read.
TEST(FileBytes, PipesAndDevicesAreRefusedWithoutBlocking) {
    TestFolder t;
    const QString pipe = t.file(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, t.file(QStringLiteral("to-pipe.png"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), t.file(QStringLiteral("zero.jpg"))));
    for (const QString& path : {pipe, t.file(QStringLiteral("to-pipe.png")), t.file(QStringLiteral("zero.jpg")),
                                QStringLiteral("/dev/zero"), t.path()})
        EXPECT_THROW(ReadFileBytes(path), EFOpenError) << path.toStdString();
    EXPECT_THROW(ReadFileBytes(t.file(QStringLiteral("missing"))), EFOpenError);
}

} // namespace
