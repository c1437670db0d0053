// Moving entries to the desktop's trash by their names on disk.

#include "foundation/files/Trash.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FileLimits.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
        std::filesystem::remove_all(m_elsewhere.toStdString(), ignored);
    }
    void Write(const QByteArray& path, const QByteArray& bytes = "x") {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0) << path.constData();
        ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        ::close(fd);
    }

    QByteArray m_folder;
    const QByteArray m_trash =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) + "/Trash";
    // A folder of the user's own that a planted link may lead to.
    const QByteArray m_elsewhere = QFile::encodeName(qEnvironmentVariable("HOME")) + "/trash-elsewhere";
};

// A home trash that someone else could write into, set up before an entry is trashed.
struct UnsafeTrashCase {
    const char* name;
    // Sets up the trash (trash, a folder elsewhere); false when this run cannot.
    std::function<bool(const QByteArray& trash, const QByteArray& elsewhere)> plant;
    const char* refused; // the folder named as refused, below the trash ("" for the trash itself)
};

void PrintTo(const UnsafeTrashCase& c, std::ostream* os) {
    *os << c.name;
}

class UnsafeTrash : public Trash, public testing::WithParamInterface<UnsafeTrashCase> {};

bool MakeFolders(const QByteArray& trash) {
    return ::mkdir(trash.constData(), 0700) == 0 && ::mkdir((trash + "/files").constData(), 0700) == 0 &&
           ::mkdir((trash + "/info").constData(), 0700) == 0;
}

const UnsafeTrashCase kUnsafeTrashes[] = {
    {"home trash is a link",
     [](const QByteArray& trash, const QByteArray& elsewhere) {
         return MakeFolders(elsewhere) && ::symlink(elsewhere.constData(), trash.constData()) == 0;
     },
     ""},
    {"home trash is a file",
     [](const QByteArray& trash, const QByteArray&) {
         const int fd = ::open(trash.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
         return fd >= 0 && ::close(fd) == 0;
     },
     ""},
    {"home trash open to everyone",
     [](const QByteArray& trash, const QByteArray&) {
         return MakeFolders(trash) && ::chmod(trash.constData(), 0777) == 0;
     },
     ""},
    {"home trash of another user",
     [](const QByteArray& trash, const QByteArray&) {
         // Only root may give a folder away.
         return ::getuid() == 0 && MakeFolders(trash) && ::chown(trash.constData(), 65534, 65534) == 0;
     },
     ""},
    {"files folder is a link",
     [](const QByteArray& trash, const QByteArray& elsewhere) {
         return ::mkdir(trash.constData(), 0700) == 0 && ::mkdir(elsewhere.constData(), 0700) == 0 &&
                ::symlink(elsewhere.constData(), (trash + "/files").constData()) == 0;
     },
     "/files"},
    {"info folder writable by the group",
     [](const QByteArray& trash, const QByteArray&) {
         return MakeFolders(trash) && ::chmod((trash + "/info").constData(), 0770) == 0;
     },
     "/info"},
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
        EXPECT_TRUE(record.startsWith("[Trash Info]\nPath=" + m_folder + "/caf%E9\nDeletionDate="))
            << record.constData();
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

TEST_P(UnsafeTrash, IsRefusedWithNothingWrittenIntoIt) {
    const UnsafeTrashCase& c = GetParam();
    if (!c.plant(m_trash, m_elsewhere))
        GTEST_SKIP() << "this run cannot set the trash up (giving a folder away needs root)";
    const QByteArray entry = m_folder + "/thrown";
    Write(entry);

    const TTrashResult result = MoveNativePathToTrash(entry);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.outcome, TTrashResult::UnsafeTrash);
    EXPECT_EQ(result.trashFolder, m_trash + c.refused);
    EXPECT_EQ(Read(entry), "x") << "the entry stays";
    for (const QByteArray& folder : {m_trash, m_elsewhere}) {
        EXPECT_FALSE(Exists(folder + "/files/thrown")) << folder.constData();
        EXPECT_FALSE(Exists(folder + "/info/thrown.trashinfo")) << folder.constData();
        EXPECT_FALSE(Exists(folder + "/thrown.trashinfo")) << folder.constData();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnsafeTrash, testing::ValuesIn(kUnsafeTrashes), CaseNameFrom(&UnsafeTrashCase::name));

TEST_F(Trash, ANameTooLongForTheRecordOrAFullDiskLeavesTheEntryAndNoRecord) {
    // 255 bytes, the longest name a folder holds: its record's name is longer.
    const QByteArray longest = m_folder + "/" + QByteArray(255, 'n');
    Write(longest);
    TTrashResult result = MoveNativePathToTrash(longest);
    EXPECT_EQ(result.outcome, TTrashResult::NameTooLong);
    EXPECT_EQ(Read(longest), "x");

    const QByteArray entry = m_folder + "/full";
    Write(entry);
    {
        const WithFileSizeLimit full(0);
        result = MoveNativePathToTrash(entry);
    }
    EXPECT_EQ(result.outcome, TTrashResult::NoRoom);
    EXPECT_EQ(Read(entry), "x");
    EXPECT_TRUE(std::filesystem::is_empty(m_trash.toStdString() + "/info")) << "no record is left behind";
    EXPECT_TRUE(std::filesystem::is_empty(m_trash.toStdString() + "/files"));

    // The trash itself was sound all along.
    EXPECT_TRUE(MoveNativePathToTrash(entry));
    EXPECT_FALSE(Exists(entry));
}
