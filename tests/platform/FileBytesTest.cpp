#include "platform/codecs/FileBytes.h"

#include "platform/Errors.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

// A regular file the system gives no size, as /proc gives its files (the
// memory map of a process among them, which reads on for gigabytes), is
// empty: it is not read up to the cap.
TEST(FileBytes, AFileOfNoSizeIsEmptyNotReadToTheCap) {
    TestFolder t;
    const QString pagemap = t.file(QStringLiteral("pagemap.png"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/pagemap"), pagemap));
    EXPECT_EQ(ReadFileBytes(pagemap, 1 << 20), QByteArray());
    EXPECT_EQ(ReadFileHead(pagemap, 1 << 20), QByteArray());
}

// A read that fails is no end of the file, the read beyond the cap
// included: the file is not taken as whole.
TEST(FileBytes, AFailedReadRaisesEvenBeyondTheCap) {
    const QByteArray content(1000, 'x');
    for (const int failingRead : {1, 2}) {
        int reads = 0;
        const detail::TReadSome read = [&](char* into, size_t count) -> ssize_t {
            if (++reads == failingRead) {
                errno = EIO;
                return -1;
            }
            const size_t n = std::min<size_t>(count, size_t(content.size()));
            std::memcpy(into, content.constData(), n);
            return ssize_t(n);
        };
        EXPECT_THROW(detail::ReadOpenedFile(QStringLiteral("file"), content.size(), content.size(), read), EStreamError)
            << "read " << failingRead << " fails";
    }
}

TEST(FileBytes, TheHeadIsTheStartOfTheFile) {
    TestFolder t;
    const QString path = t.write(QStringLiteral("a.bin"), QByteArray("0123456789"));
    EXPECT_EQ(ReadFileHead(path, 4), QByteArray("0123"));
    EXPECT_EQ(ReadFileHead(path, 100), QByteArray("0123456789"));
    EXPECT_THROW(ReadFileHead(t.path(), 4), EFOpenError);
}

} // namespace
