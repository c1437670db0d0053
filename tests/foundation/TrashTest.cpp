// Moving entries to the desktop's trash by their names on disk.

#include "foundation/files/Trash.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Exists(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

// A file's bytes, by a path no QString may hold.
QByteArray Read(const QByteArray& path) {
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

class Trash : public testing::Test {
protected:
    void SetUp() override {
        // Beside the home trash, on its file system.
        m_folder = QFile::encodeName(qEnvironmentVariable("HOME")) + "/trash-test";
        Remove();
        ASSERT_EQ(::mkdir(m_folder.constData(), 0700), 0);
    }
    void TearDown() override { Remove(); }
    // By bytes: the names that are not UTF-8 are out of QDir's sight.
    void Remove() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder.toStdString(), ignored);
        std::filesystem::remove_all(m_trash.toStdString(), ignored);
    }

    QByteArray m_folder;
    const QByteArray m_trash =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) + "/Trash";
};

} // namespace

TEST_F(Trash, AFolderWhoseNameIsNotUtf8GoesWithItsRecord) {
    // "café" in Windows-1252, as another system may have named it.
    const QByteArray cafe = m_folder + "/caf\xe9";
    for (int round = 1; round <= 2; ++round) {
        ASSERT_EQ(::mkdir(cafe.constData(), 0700), 0);
        QFile inner(QFile::decodeName(m_folder) + "/inner");
        ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
        inner.write("kept");
        inner.close();
        ASSERT_EQ(::rename((m_folder + "/inner").constData(), (cafe + "/inner").constData()), 0);

        ASSERT_TRUE(MoveNativePathToTrash(cafe));
        EXPECT_FALSE(Exists(cafe));
        // The second takes a name of its own beside the first.
        const QByteArray name = round == 1 ? "caf\xe9" : "caf\xe9.2";
        EXPECT_EQ(Read(m_trash + "/files/" + name + "/inner"), "kept");
        const QByteArray record = Read(m_trash + "/info/" + name + ".trashinfo");
        EXPECT_TRUE(record.startsWith("[Trash Info]\nPath=" + m_folder + "/caf%E9\nDeletionDate=")) << record.constData();
    }
}

TEST_F(Trash, ALinkGoesItselfAndWhatIsMissingOrRelativeStays) {
    const QByteArray target = m_folder + "/target";
    ASSERT_EQ(::mkdir(target.constData(), 0700), 0);
    ASSERT_EQ(::symlink(target.constData(), (m_folder + "/link").constData()), 0);
    ASSERT_TRUE(MoveNativePathToTrash(m_folder + "/link"));
    EXPECT_FALSE(Exists(m_folder + "/link"));
    EXPECT_TRUE(Exists(target));

    for (const QByteArray& path : {m_folder + "/missing", QByteArray("target"), m_folder + "/target/.."})
        EXPECT_FALSE(MoveNativePathToTrash(path)) << path.constData();
    EXPECT_TRUE(Exists(target));
    EXPECT_FALSE(Exists(m_trash + "/info/missing.trashinfo"));
}
