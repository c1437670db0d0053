#include "platform/SavePoint.h"

#include "platform/Errors.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Three files with old contents, and a save point that fails where it is told.
struct Files {
    TestFolder folder;
    QStringList paths;

    Files() {
        for (const char* name : {"a/one.lx", "b/two.lx", "three.lx"})
            paths << folder.write(name, QByteArray("old ") + name);
    }
    ~Files() { SavePoint::setFaultForTests(nullptr); }

    // Writes "new <name>" into each through a save point and commits it.
    void save() {
        SavePoint savePoint;
        for (const QString& path : paths)
            savePoint.write(path, "new " + QFileInfo(path).fileName().toUtf8());
        savePoint.commit();
    }
    // "old" or "new" for each file.
    QStringList states() const {
        QStringList out;
        for (const QString& path : paths) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            out << QString::fromUtf8(file.readAll().left(3));
        }
        return out;
    }
    // Files other than the targets: temporary files left behind.
    QStringList leftovers() const {
        QStringList out;
        for (const QString& sub : {QString(), QStringLiteral("a"), QStringLiteral("b")}) {
            for (const QString& name : QDir(folder.file(sub)).entryList(QDir::Files | QDir::Hidden))
                if (!name.endsWith(".lx") || name.startsWith('.'))
                    out << name;
        }
        return out;
    }
};

} // namespace

TEST(SavePoint, FilesArriveTogetherAtCommitWithTheirPermissions) {
    Files files;
    QFile::setPermissions(files.paths[1], QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    {
        SavePoint savePoint;
        EXPECT_EQ(SavePoint::current(), &savePoint);
        savePoint.write(files.paths[0], "new 1");
        savePoint.write(files.paths[1], "new 2");
        savePoint.write(files.paths[0], "newer 1");  // written twice: the last one counts
        EXPECT_EQ(files.states(), (QStringList{"old", "old", "old"})) << "nothing in place before the commit";
        savePoint.commit();
    }
    EXPECT_EQ(SavePoint::current(), nullptr);
    EXPECT_EQ(files.folder.read("a/one.lx"), "newer 1");
    EXPECT_EQ(files.states(), (QStringList{"new", "new", "old"}));
    EXPECT_EQ(QFile::permissions(files.paths[1]),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser |
                  QFileDevice::ReadGroup);
    EXPECT_TRUE(files.leftovers().isEmpty()) << files.leftovers().join(", ").toStdString();
}

TEST(SavePoint, ASavePointLeftWithoutCommitLeavesEveryOldFile) {
    Files files;
    {
        SavePoint savePoint;
        savePoint.write(files.paths[0], "new");
        savePoint.remove(files.paths[2]);
    }
    EXPECT_EQ(files.states(), (QStringList{"old", "old", "old"}));
    EXPECT_TRUE(files.leftovers().isEmpty());
}

TEST(SavePoint, RemovalsFollowTheRenamesAndAnInnerSavePointJoinsTheOuter) {
    Files files;
    SavePoint outer;
    {
        SavePoint inner;
        EXPECT_EQ(SavePoint::current(), &outer);
        inner.remove(files.paths[2]);
        inner.remove(files.folder.file("never-there.lx"));
        inner.write(files.paths[0], "new");
        inner.commit();  // the outer one commits
    }
    EXPECT_TRUE(QFile::exists(files.paths[2]));
    outer.commit();
    EXPECT_FALSE(QFile::exists(files.paths[2]));
    EXPECT_EQ(files.folder.read("a/one.lx"), "new");
}

TEST(SavePoint, AFailureLeavesEveryFileOldOrNewAndNoTemporaryFile) {
    struct Case {
        const char* name;
        SavePoint::Step step;
        int index;
        QStringList after;
    };
    for (const Case& c : {Case{"the first sync", SavePoint::Step::Sync, 0, {"old", "old", "old"}},
                          Case{"the first rename", SavePoint::Step::Rename, 0, {"old", "old", "old"}},
                          Case{"the third rename", SavePoint::Step::Rename, 2, {"new", "new", "old"}},
                          Case{"the last sync", SavePoint::Step::Sync, 1, {"new", "new", "new"}}}) {
        SCOPED_TRACE(c.name);
        Files files;
        SavePoint::setFaultForTests(
            [&c](SavePoint::Step step, int index) { return step == c.step && index == c.index; });
        EXPECT_THROW(files.save(), EStreamError);
        EXPECT_EQ(files.states(), c.after);
        EXPECT_TRUE(files.leftovers().isEmpty()) << files.leftovers().join(", ").toStdString();
        // Once the fault is gone, the next save point puts everything in place.
        SavePoint::setFaultForTests(nullptr);
        files.save();
        EXPECT_EQ(files.states(), (QStringList{"new", "new", "new"}));
    }
}

TEST(SavePoint, AFileThatAlreadyHoldsTheBytesIsLeftAsItIs) {
    Files files;
    const auto inode = [](const QString& path) {
        struct stat info {};
        ::stat(QFile::encodeName(path).constData(), &info);
        return info.st_ino;
    };
    const ino_t before = inode(files.paths[2]);
    {
        SavePoint savePoint;
        savePoint.write(files.paths[0], "new");
        savePoint.write(files.paths[0], "old a/one.lx");  // back to what it holds: the first write is dropped
        savePoint.remove(files.paths[1]);
        savePoint.write(files.paths[1], "old b/two.lx");  // the removal too
        savePoint.write(files.paths[2], "old three.lx");
        EXPECT_TRUE(files.leftovers().isEmpty()) << files.leftovers().join(", ").toStdString();
        savePoint.commit();
    }
    EXPECT_EQ(files.folder.read("a/one.lx"), "old a/one.lx");
    EXPECT_EQ(files.folder.read("b/two.lx"), "old b/two.lx");
    EXPECT_EQ(inode(files.paths[2]), before) << "not replaced";
}

TEST(SavePoint, AFileThatCannotBeCreatedIsRefusedAtOnce) {
    TestFolder folder;
    SavePoint savePoint;
    EXPECT_THROW(savePoint.write(folder.file("missing/one.lx"), "new"), EFOpenError);
    savePoint.commit();
    EXPECT_FALSE(QFile::exists(folder.file("missing/one.lx")));
}

TEST(SavePoint, ReplacedFilesHeldThroughTheRenamesAreAllLetGo) {
    const auto openFiles = [] {
        QThreadPool::globalInstance()->waitForDone();
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
    };
    Files files;
    const qsizetype before = openFiles();
    files.save();
    EXPECT_EQ(openFiles(), before);
    for (const SavePoint::Step failing : {SavePoint::Step::Sync, SavePoint::Step::Rename}) {
        SavePoint::setFaultForTests(
            [failing](SavePoint::Step step, int index) { return step == failing && index == 1; });
        {
            SavePoint savePoint;
            const QByteArray other = failing == SavePoint::Step::Sync ? "other" : "another";
            for (const QString& path : files.paths)
                savePoint.write(path, other);
            savePoint.write(files.paths[0], "again"); // the first entry of the file is dropped
            EXPECT_THROW(savePoint.commit(), EStreamError);
        }
        EXPECT_EQ(openFiles(), before);
    }
    {
        SavePoint savePoint; // ends without a commit
        savePoint.write(files.paths[1], "yet another");
    }
    EXPECT_EQ(openFiles(), before);
}

// A run killed between its writes and its renames leaves its temporary files;
// they go when the folder is swept once they are old, while those a running
// process may still put in place stay, and so does everything not named in
// full as they are. A fresh one whose process is not seen running stays too:
// its process may run in another process-id namespace.
TEST(SavePoint, StaleTemporaryFilesGoAndThoseOfRunningSavePointsStay) {
    TestFolder folder;
    const QString target = folder.write("element.lx", "old");
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        (new SavePoint)->write(target, "new"); // never put in place: the run ends at once
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    const auto entries = [&] {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    const QStringList killedFiles = entries().filter(QStringLiteral(".element.lx.%1.").arg(killed));
    ASSERT_EQ(killedFiles.size(), 1) << entries().join(", ").toStdString();

    const QString running = QStringLiteral(".element.lx.%1.a1.tmp").arg(::getppid());
    const QString ownId = QStringLiteral(".element.lx.%1.b2.tmp").arg(::getpid());
    const QString freshOfEnded = QStringLiteral(".card.lx.%1.c3.tmp").arg(killed);
    const QStringList others = {".notes.tmp",         "element.lx.1.a.tmp", ".element.lx.1.A.tmp",
                                ".element.lx.k3j2a.tmp", ".notes.txt.x.1.tmp", ".element.lx.01.a.tmp",
                                ".element.lx.1.abcdefgh.tmp", ".folder.lx.1.a.tmp"};
    for (const QString& name : {running, ownId})
        folder.write(name, "new");
    for (const QString& name : others.mid(0, others.size() - 1))
        folder.write(name, "not a save point's");
    folder.mkdir(others.back());
    for (const QString& name : entries())
        AgeFile(folder.file(name), 3600);
    folder.write(freshOfEnded, "new");

    // While a save point of this process is open, its files may be among them.
    {
        SavePoint open;
        SavePoint::removeStaleFiles(folder.path());
        EXPECT_FALSE(entries().contains(killedFiles[0]));
        EXPECT_TRUE(entries().contains(ownId));
    }
    SavePoint::removeStaleFiles(folder.path());
    QStringList kept = others + QStringList{running, freshOfEnded, "element.lx"};
    kept.sort();
    EXPECT_EQ(entries(), kept);
    EXPECT_EQ(folder.read("element.lx"), "old");
}
