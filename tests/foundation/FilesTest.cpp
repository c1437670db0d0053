/*
 * Runs the file and folder helpers on real folders and checks what is left on disk. A test builds
 * a small tree with TestFolder, calls one helper and compares the tree listed by treeOf, the
 * contents or the permission bits; for refused calls it compares the listing from before with the
 * one after. A second TestFolder often stands for data outside the tree that links point to and
 * that must survive. Names that are not valid UTF-8 go through writeRaw and readRaw, which work on
 * bytes. State of the whole process is touched in places: the current folder is switched and put
 * back, and the temporary folder is shared by all callers of GetTempFolder.
 */
#include "foundation/files/lib_Files.h"

#include "foundation/files/StagingFolder.h"
#include "platform/Environment.h"
#include "platform/Errors.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The names below a folder, recursively, as sorted relative paths ("a/", "a/b.txt").
QStringList treeOf(const QString& root, const QString& sub = {}) {
    QStringList out;
    const QDir dir(root + "/" + sub);
    // Hidden and System are needed to see dot files, pipes and dangling links, so that a leftover
    // of these kinds cannot escape a comparison. The order is by name within one folder, with a
    // folder's contents right behind it.
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString rel = sub.isEmpty() ? info.fileName() : sub + "/" + info.fileName();
        // A link to a folder is listed as a plain entry and not entered. Otherwise the listing
        // would run into foreign trees, or round in circles on a link that points upwards.
        if (info.isDir() && !info.isSymLink()) {
            out << rel + "/";
            out << treeOf(root, rel);
        } else {
            out << rel;
        }
    }
    return out;
}

// The target is stored in the link as given and need not exist, which allows both relative and
// dangling links. False means that the link could not be made.
bool makeLink(const QString& target, const QString& link) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

} // namespace

// An empty path stays empty when a separator is to be added, as "/" would turn it into the root
// folder. Removing takes away one separator only, so "/a/b//" keeps its other one.
TEST(Files, PathPieces) {
    EXPECT_EQ(AddTrailingBackslash("/a/b"), "/a/b/");
    EXPECT_EQ(AddTrailingBackslash("/a/b/"), "/a/b/");
    EXPECT_EQ(AddTrailingBackslash(""), "");
    EXPECT_EQ(RemoveTrailingBackslash("/a/b//"), "/a/b/");
    EXPECT_EQ(RemoveTrailingBackslash(""), "");
    struct Case { const char* path; const char* name; const char* folder; const char* ext; const char* base; };
    // In each row folder and name joined give the path again, and base and extension joined give
    // the name. The extension starts at the last dot of the name, so "x.tar.gz" has ".gz", the dot
    // in the folder "a.b" does not count, and ".hidden" is all extension with an empty base.
    for (const Case c : {Case{"/w/My card.card", "My card.card", "/w/", ".card", "My card"},
                         {"/w/a.b/file", "file", "/w/a.b/", "", "file"},
                         {"/w/.hidden", ".hidden", "/w/", ".hidden", ""},
                         {"/w/x.tar.gz", "x.tar.gz", "/w/", ".gz", "x.tar"},
                         {"name", "name", "", "", "name"},
                         {"/w/dir/", "", "/w/dir/", "", ""}}) {
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(GetFolderOfPath(c.path), c.folder) << c.path;
        EXPECT_EQ(GetFileExtension(c.path), c.ext) << c.path;
        EXPECT_EQ(GetBaseName(c.path), c.base) << c.path;
    }
    EXPECT_TRUE(IsJpegFile("/p/PHOTO.JPG"));
    // Only ".jpg" counts as the JPEG extension, in upper or lower case; the longer spelling does
    // not.
    EXPECT_FALSE(IsJpegFile("/p/photo.jpeg"));
    EXPECT_TRUE(IsGifOrBmpFile("a.Bmp") && IsGifOrBmpFile("a.gif") && IsTgaFile("a.TGA") && IsPngFile("a.png") &&
                IsFdibFile("a.fdib"));
    EXPECT_FALSE(IsPngFile("png"));
}

// A plain name must stay inside the folder it is joined to. The backslash is refused like the
// slash, and of the names made of dots only "." and ".." are special, so "..." passes.
TEST(Files, PlainFileNamesAreSingleComponents) {
    for (const char* good : {"01.picture", "a b", "..x", "x..", "...", "name\xe2\x80\xa2"})
        EXPECT_TRUE(IsPlainFileName(QString::fromUtf8(good))) << good;
    for (const char* bad : {"", ".", "..", "../x", "a/b", "/abs", "a\\b", "..\\..\\x"})
        EXPECT_FALSE(IsPlainFileName(QString::fromUtf8(bad))) << bad;
    // Built from pieces because a C string in the table above would end at the zero character.
    EXPECT_FALSE(IsPlainFileName(QString("a") + QChar(0) + "b"));
}

// A path is a file or a folder but not both, and IsExistingPath accepts either. The empty path
// exists in no sense.
TEST(Files, ExistenceTests) {
    TestFolder t;
    t.write("f.txt", "x");
    t.mkdir("d");
    EXPECT_TRUE(IsExistingFile(t.file("f.txt")));
    EXPECT_FALSE(IsExistingFile(t.file("d")));
    EXPECT_TRUE(IsExistingFolder(t.file("d")));
    EXPECT_FALSE(IsExistingFolder(t.file("f.txt")));
    EXPECT_TRUE(IsExistingPath(t.file("d")) && IsExistingPath(t.file("f.txt")));
    EXPECT_FALSE(IsExistingPath(t.file("none")) || IsExistingPath("") || IsExistingFolder(""));
    EXPECT_TRUE(IsFolderEmpty(t.file("d")));
    // A missing folder counts as empty, so a caller that needs the folder has to ask for its
    // existence as well.
    EXPECT_TRUE(IsFolderEmpty(t.file("none")));
    // A single hidden file is enough to make the folder count as not empty.
    t.write("d/.hidden", "");
    EXPECT_FALSE(IsFolderEmpty(t.file("d")));
}

// Readers ask IsExistingFile before they open: a pipe or a device, also behind
// a link, is no file, as reading it could block for ever or never end.
TEST(Files, PipesDevicesAndLinksToThemAreNoFiles) {
    TestFolder t;
    t.write("f.txt", "x");
    ASSERT_EQ(::mkfifo(QFile::encodeName(t.file("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(t.file("pipe"), t.file("to-pipe")));
    // The name looks like a picture's, but the kind of the link's target decides, not the
    // extension.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), t.file("zero.jpg")));
    ASSERT_TRUE(QFile::link(t.file("f.txt"), t.file("to-file")));
    for (const char* name : {"pipe", "to-pipe", "zero.jpg"}) {
        EXPECT_FALSE(IsExistingFile(t.file(name))) << name;
        EXPECT_FALSE(IsExistingFolder(t.file(name))) << name;
        // They still exist as paths, so their names count as taken.
        EXPECT_TRUE(IsExistingPath(t.file(name))) << name;
    }
    EXPECT_FALSE(IsExistingFile(QStringLiteral("/dev/null")));
    EXPECT_TRUE(IsExistingFile(t.file("to-file"))) << "a link to a regular file is one";
    // Copying one is refused aloud, never taken for a missing source.
    EXPECT_THROW(CopyFileForced(t.file("to-pipe"), t.file("copy")), EStreamError);
    // The refusal comes without an empty or half-written copy left at the target.
    EXPECT_FALSE(IsExistingPath(t.file("copy")));
}

TEST(Files, MakeValidFileNameCleansWhatTheUserTyped) {
    struct Case { const char* in; const char* out; };
    // Characters that cannot stand in a name become "-", while control characters such as the tab
    // vanish. Only the first line is used and the blanks around it go, so " .. " is trimmed to
    // ".." first and then becomes "--". "..." is an ordinary name and stays.
    for (const Case c : {Case{"  My: card  ", "My- card"}, {"a/b\\c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i"},
                         {"First line\r\nSecond", "First line"}, {"Only\nfirst", "Only"},
                         {"tab\there\x01\x7f", "tabhere"}, {".", "-"}, {"..", "--"}, {" .. ", "--"},
                         {"...", "..."}, {"", ""}})
        EXPECT_EQ(MakeValidFileName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    // The limit is 249 bytes: a longer name is cut to exactly that, and one of exactly that length
    // is left whole.
    EXPECT_EQ(MakeValidFileName(QString(300, 'a')).size(), 249);
    EXPECT_EQ(MakeValidFileName(QString(249, 'a')).size(), 249);
    // Two-byte letters: cut by bytes, never inside a character.
    const QString cyrillic = MakeValidFileName(QString(200, QChar(0x0416)));
    EXPECT_LE(cyrillic.toUtf8().size(), 249);
    // Each letter takes two bytes in UTF-8: 124 of them make 248, and one more would make 250 and
    // pass the limit of 249. One byte is therefore left unused.
    EXPECT_EQ(cyrillic, QString(124, QChar(0x0416)));
}

// The candidates are the bare name, then " 01", " 02" and so on. The last argument is the path the
// item already has, which counts as free, so renaming an item to its own name adds no number.
TEST(Files, MakeUniquePathCountsPastTakenNames) {
    TestFolder t;
    const QString dir = t.path();
    EXPECT_EQ(MakeUniquePath(dir, "Card", ".card", ""), dir + "/Card.card");
    // A folder is made here and a file below: a name is taken whatever kind of entry holds it.
    t.mkdir("Card.card");
    EXPECT_EQ(MakeUniquePath(dir, "Card", ".card", ""), dir + "/Card 01.card");
    t.write("Card 01.card", ""); // a file blocks a folder name too
    EXPECT_EQ(MakeUniquePath(dir, "Card", ".card", ""), dir + "/Card 02.card");
    // The item's own path is allowed.
    EXPECT_EQ(MakeUniquePath(dir, "Card", ".card", dir + "/Card.card"), dir + "/Card.card");
    // MakeUniqueName takes and returns bare names where MakeUniquePath deals in full paths. The
    // item's own name is reached while counting: "Card" is taken and "Card 01" is its own, so the
    // count stops there.
    EXPECT_EQ(MakeUniqueName(dir, "Card", ".card", "Card 01.card"), "Card 01.card");
    EXPECT_EQ(MakeUniqueName(dir, "Card", ".card", ""), "Card 02.card");
    // An empty base never takes the bare extension.
    EXPECT_EQ(MakeUniqueName(dir, "", ".picture", ""), "01.picture");
    t.mkdir("01.picture");
    EXPECT_EQ(MakeUniqueName(dir, "", ".picture", ""), "02.picture");
    // The counter grows past two digits.
    for (int i = 1; i <= 99; ++i)
        t.mkdir(QStringLiteral("x %1").arg(i, 2, 10, QLatin1Char('0')));
    // With "x" and "x 01" to "x 99" all taken, the next number simply gets a third digit.
    t.mkdir("x");
    EXPECT_EQ(MakeUniqueName(dir, "x", "", ""), "x 100");
    // A dangling link occupies its name as well.
    ASSERT_TRUE(makeLink(t.file("nowhere"), t.file("link.card")));
    // A check that follows links would report this name as free, since the target is missing.
    EXPECT_EQ(MakeUniqueName(dir, "link", ".card", ""), "link 01.card");
}

// The cleaned base has 249 letters and the extension has 12, too much together. The base is
// shortened to make room, never the extension, as that tells the kind of the item.
TEST(Files, UniqueNamesFitTheFileSystemLimit) {
    TestFolder t;
    const QString longBase = MakeValidFileName(QString(300, 'n'));
    const QString first = MakeUniqueName(t.path(), longBase, ".inscription", "");
    EXPECT_EQ(first.toUtf8().size(), kMaxFileNameBytes);
    EXPECT_TRUE(first.endsWith(".inscription"));
    // Making the folder proves that the file system takes the name, and it occupies the name for
    // the next call.
    ASSERT_TRUE(QDir().mkdir(t.file(first)));
    const QString second = MakeUniqueName(t.path(), longBase, ".inscription", "");
    // The number needs three more bytes, which again come off the base.
    EXPECT_TRUE(second.endsWith(" 01.inscription"));
    EXPECT_LE(second.toUtf8().size(), kMaxFileNameBytes);
    EXPECT_TRUE(QDir().mkdir(t.file(second)));
}

// Two links in the tree lead outside, one to a folder and one to a file. Both have to be removed
// as links, with the precious file behind them untouched.
TEST(Files, DeleteAndClearKeepDotFoldersAndNeverFollowLinks) {
    TestFolder t;
    TestFolder outside;
    outside.write("precious/keep.txt", "keep");
    t.write("card/a.txt", "a");
    t.write("card/.hiddenfile", "h");
    t.write("card/sub/deep/b.txt", "b");
    t.write("card/.svn/entries", "e");
    ASSERT_TRUE(makeLink(outside.file("precious"), t.file("card/linked")));
    ASSERT_TRUE(makeLink(outside.file("precious/keep.txt"), t.file("card/sub/file-link")));
    QFile::setPermissions(t.file("card/a.txt"), QFileDevice::ReadOwner);

    ClearFolder(t.file("card"));
    // Only folders with a leading dot are spared, along with their contents; the hidden file is
    // gone like the rest, and so is the read-only one.
    EXPECT_EQ(treeOf(t.file("card")), (QStringList{".svn/", ".svn/entries"}));
    EXPECT_EQ(outside.read("precious/keep.txt"), "keep");

    DeleteFolder(t.file("card")); // the dot folder keeps it alive
    EXPECT_TRUE(IsExistingFolder(t.file("card")));
    QDir(t.file("card/.svn")).removeRecursively();
    DeleteFolder(t.file("card/"));
    EXPECT_FALSE(IsExistingPath(t.file("card")));

    // A link given as the folder itself is removed as a link.
    ASSERT_TRUE(makeLink(outside.file("precious"), t.file("alias")));
    DeleteFolder(t.file("alias"));
    EXPECT_FALSE(QFileInfo(t.file("alias")).isSymLink());
    EXPECT_EQ(outside.read("precious/keep.txt"), "keep");

    // Nothing happens to the current folder for an empty path.
    const QString here = QDir::currentPath();
    // The current folder is moved to where the valuable file lies. If an empty path were taken as
    // a relative one, the three calls would hit that file, and the check below would show it.
    QDir::setCurrent(outside.path());
    ClearFolder("");
    DeleteFolder("");
    DeleteFileForced("");
    // The current folder belongs to the whole process, so it is put back before other tests run.
    QDir::setCurrent(here);
    EXPECT_EQ(outside.read("precious/keep.txt"), "keep");
}

TEST(Files, DeleteFileForcedRemovesReadOnlyFilesAndLinksOnly) {
    TestFolder t;
    const QString file = t.write("ro.txt", "x");
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    DeleteFileForced(file);
    EXPECT_FALSE(IsExistingPath(file));
    const QString target = t.write("target.txt", "t");
    ASSERT_TRUE(makeLink(target, t.file("link")));
    DeleteFileForced(t.file("link"));
    EXPECT_FALSE(QFileInfo(t.file("link")).isSymLink());
    EXPECT_TRUE(IsExistingFile(target));
    t.mkdir("folder");
    // A folder is left alone without an error, so the caller learns nothing from this call.
    DeleteFileForced(t.file("folder"));
    EXPECT_TRUE(IsExistingFolder(t.file("folder")));
}

// Changing permissions through a link changes its target, so links have to be skipped to keep
// foreign files as they are. Dot folders are passed over just as when clearing.
TEST(Files, ClearFolderReadOnlySkipsDotFoldersAndLinks) {
    TestFolder t;
    TestFolder outside;
    const QString foreign = outside.write("foreign.txt", "f");
    QFile::setPermissions(foreign, QFileDevice::ReadOwner);
    t.write("c/a.txt", "a");
    t.write("c/sub/b.txt", "b");
    t.write("c/.dot/d.txt", "d");
    ASSERT_TRUE(makeLink(foreign, t.file("c/link")));
    for (const char* p : {"c/a.txt", "c/sub/b.txt", "c/.dot/d.txt"})
        QFile::setPermissions(t.file(p), QFileDevice::ReadOwner);
    // A sub-folder without write permission would not let its entries be deleted. The folders need
    // their write bit back as well as the files.
    QFile::setPermissions(t.file("c/sub"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    EXPECT_TRUE(ClearFolderReadOnly(t.file("c/")));
    for (const char* p : {"c/a.txt", "c/sub", "c/sub/b.txt"})
        EXPECT_TRUE(QFile::permissions(t.file(p)) & QFileDevice::WriteOwner) << p;
    EXPECT_FALSE(QFile::permissions(t.file("c/.dot/d.txt")) & QFileDevice::WriteOwner);
    EXPECT_FALSE(QFile::permissions(foreign) & QFileDevice::WriteOwner);
    // A missing path is reported by false and not by an error.
    EXPECT_FALSE(ClearFolderReadOnly(t.file("missing")));
    EXPECT_FALSE(ClearFileReadOnly(t.file("missing")));
}

TEST(Files, CopyFileForcedReplacesTheTargetAndRaisesWithTheSourceName) {
    TestFolder t;
    const QString source = t.write("src.bin", "new content");
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Longer than the 11 bytes of the new content and read-only as well: the copy must leave no
    // tail of the old bytes and must get past the missing write permission.
    const QString target = t.write("dst.bin", QByteArray(5000, 'o'));
    QFile::setPermissions(target, QFileDevice::ReadOwner);
    CopyFileForced(source, target);
    EXPECT_EQ(t.read("dst.bin"), "new content");
    const auto permissions = QFile::permissions(target);
    // The execute bit comes from the source, while the write bit is added although neither file
    // had it, so the copy can be changed later.
    EXPECT_TRUE((permissions & QFileDevice::WriteOwner) && (permissions & QFileDevice::ExeOwner));

    // A missing source leaves the target as it was and raises no error, unlike a target that
    // cannot be written.
    CopyFileForced(t.file("absent"), target); // nothing happens
    EXPECT_EQ(t.read("dst.bin"), "new content");
    // Opening the target for writing would empty the source here, so the two have to be recognised
    // as one file first.
    CopyFileForced(target, target); // onto itself: left intact
    EXPECT_EQ(t.read("dst.bin"), "new content");
    // Caught by hand to compare the message, which names the source although the missing folder is
    // on the target's side.
    try {
        CopyFileForced(source, t.file("no/folder/x"));
        ADD_FAILURE() << "no error";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message(), "Cannot copy file " + source);
    }
}

TEST(Files, CopyFolderTreeCopiesIntoAnExistingTargetOnly) {
    TestFolder t;
    t.write("src/a.txt", "a");
    t.write("src/sub/b.txt", "b");
    t.write("src/.meta/c.txt", "c");
    // A relative link, to see whether it is copied by its text or resolved first.
    ASSERT_TRUE(makeLink("a.txt", t.file("src/rel-link")));
    int files = 0;
    // The target folder has to exist already; a missing one is refused and not made.
    EXPECT_FALSE(CopyFolderTree(t.file("src"), t.file("missing")));
    EXPECT_FALSE(IsExistingPath(t.file("missing")));

    t.write("dst/a.txt", "old");
    t.write("dst/extra.txt", "x");
    EXPECT_TRUE(CopyFolderTree(t.file("src"), t.file("dst"), [&] { ++files; }));
    // The callback runs once for each regular file: a.txt, sub/b.txt and .meta/c.txt. Folders and
    // the link are not counted, which matters to a caller that shows progress.
    EXPECT_EQ(files, 3);
    // The copy merges into the target: a.txt is replaced and extra.txt stays. Dot folders are
    // copied too, although clearing spares them.
    EXPECT_EQ(treeOf(t.file("dst")), (QStringList{".meta/", ".meta/c.txt", "a.txt", "extra.txt", "rel-link", "sub/",
                                                  "sub/b.txt"}));
    EXPECT_EQ(t.read("dst/a.txt"), "a");
    // The link kept its relative text, so it now points to the a.txt beside it and not back into
    // the source.
    EXPECT_EQ(QFileInfo(t.file("dst/rel-link")).symLinkTarget(), t.file("dst/a.txt"));
}

// Copied into its own sub-folder, a tree could keep finding its fresh copies and never come to an
// end. The refusal has to come before anything is written, which the comparison at the end shows.
TEST(Files, CopyFolderTreeRefusesItselfAndItsOwnSubFolders) {
    TestFolder t;
    t.write("src/a.txt", "a");
    t.mkdir("src/inner");
    const QStringList before = treeOf(t.path());
    EXPECT_FALSE(CopyFolderTree(t.file("src"), t.file("src")));
    EXPECT_FALSE(CopyFolderTree(t.file("src"), t.file("src/inner")));
    // Comparing the texts of the paths is not enough: this one reaches the same folder by way of
    // "..", and the alias below reaches it through a link.
    EXPECT_FALSE(CopyFolderTree(t.file("src"), t.file("src/../src/inner/")));
    ASSERT_TRUE(makeLink(t.file("src/inner"), t.file("alias")));
    EXPECT_FALSE(CopyFolderTree(t.file("src"), t.file("alias")));
    // Removed because the listing it is compared with was taken before the link was made.
    QFile::remove(t.file("alias"));
    EXPECT_EQ(treeOf(t.path()), before);
}

TEST(Files, MoveFileForcedReplacesOrRaisesWithoutLosingTheSource) {
    TestFolder t;
    const QString source = t.write("a.txt", "A");
    const QString target = t.write("b.txt", "B");
    QFile::setPermissions(target, QFileDevice::ReadOwner);
    MoveFileForced(source, target);
    EXPECT_FALSE(IsExistingPath(source));
    EXPECT_EQ(t.read("b.txt"), "A");

    MoveFileForced(t.file("absent"), target); // nothing
    EXPECT_EQ(t.read("b.txt"), "A");

    // Expects an error that names both paths, and then reads the target again, as a refused move
    // must not have harmed the file. The paths appear in the message just as they were passed.
    const auto expectRefused = [&](const QString& from, const QString& to) {
        try {
            MoveFileForced(from, to);
            ADD_FAILURE() << "no error for " << to.toStdString();
        } catch (const EStreamError& e) {
            EXPECT_EQ(e.Message(), "Cannot move \"" + from + "\" to \"" + to + "\"");
        }
        EXPECT_EQ(t.read("b.txt"), "A");
    };
    expectRefused(target, target);
    expectRefused(target, t.path() + "/./b.txt");
    // Two hard links are one file under two names. A rename between them reports success and does
    // nothing on POSIX systems, so the source would still be there after an apparent move.
    ASSERT_TRUE(::link(QFile::encodeName(target).constData(), QFile::encodeName(t.file("hard.txt")).constData()) == 0);
    expectRefused(target, t.file("hard.txt"));
    expectRefused(target, t.file("no/folder/b.txt"));
    t.mkdir("dir");
    // A folder is not replaced by a file, even when it is empty.
    expectRefused(target, t.file("dir"));
}

TEST(Files, MoveFolderReplacesTheTargetOnlyOnceTheSourceArrived) {
    TestFolder t;
    t.write("src/a.txt", "new");
    t.write("dst/old.txt", "old");
    t.write("dst/.keep/x", "x");
    EXPECT_TRUE(MoveFolder(t.file("src"), t.file("dst")));
    EXPECT_FALSE(IsExistingPath(t.file("src")));
    // The old contents are gone with their dot folder, so this is a replacement and not a merge.
    // Listing from the top also shows that no folder set aside during the move is left next to the
    // target.
    EXPECT_EQ(treeOf(t.path()), (QStringList{"dst/", "dst/a.txt"}));

    // Refused, nothing changed: onto itself, into itself, onto a file, a missing source.
    t.write("dst/sub/b.txt", "b");
    t.write("file.txt", "f");
    const QStringList before = treeOf(t.path());
    EXPECT_FALSE(MoveFolder(t.file("dst"), t.file("dst/")));
    EXPECT_FALSE(MoveFolder(t.file("dst"), t.file("dst/sub/inner")));
    // Here the target exists, unlike the one above it, and still lies inside the source. Setting
    // it aside to make room would already change the tree.
    EXPECT_FALSE(MoveFolder(t.file("dst"), t.file("dst/sub")));
    EXPECT_FALSE(MoveFolder(t.file("dst"), t.file("file.txt")));
    EXPECT_FALSE(MoveFolder(t.file("missing"), t.file("elsewhere")));
    EXPECT_FALSE(MoveFolder(t.file("dst/sub"), t.file("no/such/parent/x")));
    EXPECT_EQ(treeOf(t.path()), before);
}

TEST(Files, MovesBetweenFileSystemsCopyBeforeDeleting) {
    TestFolder here;
    QTemporaryDir there(QStringLiteral("/dev/shm/brindle-test-XXXXXX"));
    struct stat a {}, b {};
    // A rename works only within one file system, so the copying path runs only if the device
    // numbers differ. Where they do not, the test is skipped.
    if (!there.isValid() || ::stat(QFile::encodeName(here.path()).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(there.path()).constData(), &b) != 0 || a.st_dev == b.st_dev)
        GTEST_SKIP() << "needs a second file system at /dev/shm";
    here.write("tree/a.txt", "a");
    here.write("tree/sub/b.txt", "b");
    // A stale folder at the target has to disappear, as it does in a move within one file system.
    QDir().mkpath(there.path() + "/tree/stale");
    EXPECT_TRUE(MoveFolder(here.file("tree"), there.path() + "/tree"));
    EXPECT_FALSE(IsExistingPath(here.file("tree")));
    EXPECT_EQ(treeOf(there.path()), (QStringList{"tree/", "tree/a.txt", "tree/sub/", "tree/sub/b.txt"}));

    // The same for a single file, now in the other direction; the source may go only once its copy
    // is complete.
    MoveFileForced(there.path() + "/tree/a.txt", here.file("a.txt"));
    EXPECT_EQ(here.read("a.txt"), "a");
    EXPECT_FALSE(IsExistingPath(there.path() + "/tree/a.txt"));

    // A tree whose copy cannot be completed (a pipe cannot be copied) stays where
    // it was, and the folder it was to replace is put back.
    here.write("broken/keep.txt", "k");
    ASSERT_EQ(::mkfifo(QFile::encodeName(here.file("broken/pipe")).constData(), 0600), 0);
    // The regular file may already have been copied when the pipe stops the move. The listings
    // below show that neither side keeps a trace of the attempt.
    EXPECT_FALSE(MoveFolder(here.file("broken"), there.path() + "/tree"));
    EXPECT_EQ(treeOf(here.file("broken")), (QStringList{"keep.txt", "pipe"}));
    EXPECT_EQ(treeOf(there.path()), (QStringList{"tree/", "tree/sub/", "tree/sub/b.txt"}));
}

// Moving a whole folder into itself is refused, but its contents can go into one of its own
// sub-folders, provided that sub-folder is left out of the move.
TEST(Files, MoveFolderContentsIntoItsOwnSubFolder) {
    TestFolder t;
    t.write("Old.card/element.lx", "e");
    t.write("Old.card/01.picture/element.lx", "p");
    t.mkdir("Old.card/Source");
    EXPECT_TRUE(MoveFolderContents(t.file("Old.card"), t.file("Old.card/Source")));
    EXPECT_EQ(treeOf(t.file("Old.card")),
              (QStringList{"Source/", "Source/01.picture/", "Source/01.picture/element.lx", "Source/element.lx"}));

    // A deeper target: the sub-folder that holds it stays where it is.
    t.write("deep/x.txt", "x");
    t.mkdir("deep/a/b");
    // Only x.txt moves: "a" holds the target, and moving it into a/b would put it inside itself.
    EXPECT_TRUE(MoveFolderContents(t.file("deep"), t.file("deep/a/b")));
    EXPECT_EQ(treeOf(t.file("deep")), (QStringList{"a/", "a/b/", "a/b/x.txt"}));

    const QStringList before = treeOf(t.path());
    EXPECT_FALSE(MoveFolderContents(t.file("deep"), t.file("deep")));
    EXPECT_FALSE(MoveFolderContents(t.file("deep"), t.file("missing")));
    EXPECT_EQ(treeOf(t.path()), before);
}

TEST(TempFolder, IsPrivateToThisProgramAndRemovedAtTheEnd) {
    const QString temp = GetTempFolder();
    EXPECT_TRUE(temp.endsWith('/'));
    // Later calls return the same folder, and CreateTempFolder keeps one that already exists and
    // reports success.
    EXPECT_EQ(GetTempFolder(), temp);
    EXPECT_TRUE(CreateTempFolder());
    EXPECT_EQ(GetTempFolder(), temp);
    EXPECT_EQ(GetFolderOfPath(RemoveTrailingBackslash(temp)), AddTrailingBackslash(Env::systemTempFolder()));
    // The process id in the name keeps programs that run at the same time apart.
    EXPECT_TRUE(GetFileName(RemoveTrailingBackslash(temp)).startsWith(QStringLiteral("BRTMP-%1-").arg(::getpid())));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(temp).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Only the owner may enter, list or write, so other users of the shared temporary folder
    // cannot see what lies inside.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::getuid());

    // DeleteTempTree removes everything but dot folders (which keep the folder).
    QDir().mkpath(temp + "copy/sub");
    QFile f(temp + "copy/sub/x.lx");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The folder survives the first DeleteTempTree because of this one, and goes with the second
    // once this has been removed.
    QDir().mkpath(temp + ".keep");
    DeleteTempTree(temp);
    EXPECT_EQ(treeOf(temp), QStringList{".keep/"});
    QDir(temp + ".keep").removeRecursively();
    DeleteTempTree(temp);
    EXPECT_FALSE(IsExistingPath(temp));

    // Asked for again after its removal, a new private folder is made.
    const QString again = GetTempFolder();
    EXPECT_TRUE(IsExistingFolder(again));
    DeleteTempTree(again);
}

namespace {

// A file made by the name's bytes, which need not be valid UTF-8.
bool writeRaw(const QByteArray& path, const QByteArray& bytes) {
    // fopen takes the bytes of the name as they are. On the way through a QString, bytes that are
    // no valid UTF-8 would be lost.
    FILE* file = std::fopen(path.constData(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file) == size_t(bytes.size());
    // fclose stands first so that the file is closed even after a failed write. Its own result
    // counts too, since buffered bytes may fail only when they are flushed.
    return std::fclose(file) == 0 && written;
}

// A file that cannot be opened gives empty bytes, just like an empty one, so callers compare with
// contents that are not empty.
QByteArray readRaw(const QByteArray& path) {
    QByteArray bytes;
    if (FILE* file = std::fopen(path.constData(), "rb")) {
        char buffer[256];
        // Reads in pieces of up to 256 bytes until none arrive; each piece is added with its own
        // length, so zero bytes in the file are kept.
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.append(buffer, qsizetype(n));
        std::fclose(file);
    }
    return bytes;
}

} // namespace

TEST(Files, TreesAreCopiedAndRemovedByTheBytesOfTheirNames) {
    TestFolder t;
    const QByteArray source = QFile::encodeName(t.mkdir("src.card"));
    // Latin-1 names, as an old archive or another system leaves them.
    const QByteArray latin1 = "Caf\xe9";
    ASSERT_EQ(::mkdir(source + "/" + latin1, 0755), 0);
    ASSERT_TRUE(writeRaw(source + "/" + latin1 + "/men\xfc.txt", "menu"));
    ASSERT_TRUE(writeRaw(source + "/plain.txt", "plain"));

    const QByteArray target = QFile::encodeName(t.mkdir("dst"));
    // Only the two top folders are named by text. The entries below have to be carried on as
    // bytes, or the file inside the folder would not be found.
    EXPECT_TRUE(CopyFolderTree(t.file("src.card"), t.file("dst")));
    EXPECT_EQ(readRaw(target + "/" + latin1 + "/men\xfc.txt"), "menu") << "the name arrives as it is";
    EXPECT_EQ(readRaw(target + "/plain.txt"), "plain");

    // A folder can be removed only when it is empty, so success means that the entry with the odd
    // name was found and deleted too.
    EXPECT_TRUE(RemoveTree(t.file("dst")));
    EXPECT_FALSE(IsExistingPath(t.file("dst")));
}

TEST(Files, MoveToUniquePathTakesTheNextNameThatIsFreeAndNeverReplaces) {
    TestFolder t;
    const QString folder = t.mkdir("New");
    t.write("New/photo.jpg", "already there");
    t.write("staged/a/photo.jpg", "first");
    t.mkdir("staged/b/pack");
    t.write("staged/b/pack/inside.txt", "inside");

    // "photo.jpg" is taken, so the file arrives as "photo 01.jpg". The returned path is the only
    // way for the caller to learn which name was used.
    EXPECT_EQ(MoveToUniquePath(t.file("staged/a/photo.jpg"), folder, "photo", ".jpg"), folder + "/photo 01.jpg");
    EXPECT_EQ(MoveToUniquePath(t.file("staged/b/pack"), folder, "pack", ""), folder + "/pack");
    EXPECT_EQ(t.read("New/photo.jpg"), "already there");
    EXPECT_EQ(t.read("New/photo 01.jpg"), "first");
    EXPECT_EQ(t.read("New/pack/inside.txt"), "inside");
    // An empty result stands for a move that did not happen.
    EXPECT_EQ(MoveToUniquePath(t.file("staged/gone"), folder, "gone", ""), QString()) << "nothing to move";

    // Many movers at once each get a name of their own.
    constexpr int kMovers = 16;
    // Each file holds its own number, so a file that was overwritten would show up as a missing
    // content.
    for (int i = 0; i < kMovers; ++i)
        t.write(QStringLiteral("race/%1/card.png").arg(i), QByteArray::number(i));
    std::vector<std::thread> movers;
    // Each thread writes to its own element only, so no lock is needed; i is captured by value
    // because the loop goes on counting.
    QStringList taken[kMovers];
    for (int i = 0; i < kMovers; ++i)
        movers.emplace_back([&, i] {
            taken[i] << MoveToUniquePath(t.file(QStringLiteral("race/%1/card.png").arg(i)), folder, "card", ".png");
        });
    // The folder is read only after all movers have finished.
    for (std::thread& mover : movers)
        mover.join();
    // Sixteen different contents mean sixteen surviving files. Looking first and moving afterwards
    // would not be enough, as two threads could find the same name free; taking the name and
    // moving have to be one step.
    QSet<QByteArray> contents;
    for (const QString& name : QDir(folder).entryList({"card*.png"}, QDir::Files))
        contents << t.read("New/" + name);
    EXPECT_EQ(contents.size(), kMovers) << "no mover replaced another's file";
}

TEST(StagingFolder, IsRemovedWithItsContentsAndStaleOnesAreSweptAtTheNextStart) {
    TestFolder t;
    const QString folder = t.mkdir("New");
    QString path;
    {
        // Lives in a block of its own, so that its destructor runs before the path is checked
        // again.
        TStagingFolder staging(folder);
        ASSERT_TRUE(staging.IsValid());
        path = staging.Path();
        EXPECT_TRUE(GetFileName(path).startsWith(".brindle-staging-" + QString::number(::getpid()) + "-"));
        // A dot folder inside is what DeleteFolder would spare. The staging folder has to go
        // completely, with such contents as well.
        t.write("New/" + GetFileName(path) + "/half.card/.hidden/x", "half done");
    }
    EXPECT_FALSE(IsExistingPath(path));

    // A process that has ended, and one that runs (this one).
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const QString dead = t.mkdir(QStringLiteral("New/.brindle-staging-%1-abc").arg(child));
    t.write(QStringLiteral("New/.brindle-staging-%1-abc/pack/file.txt").arg(child), "left by a killed run");
    // Carries the id of this process, which is alive, so the sweep has to leave it.
    TStagingFolder running(folder);
    t.write("New/.brindle-staging-notapid/kept.txt", "not ours to judge");
    t.write("New/photo.png", "an import that arrived");
    // One whose id is of an ended process here, in use by a run of another
    // process-id namespace: that run holds its lock.
    const QString elsewhere = t.mkdir(QStringLiteral("New/.brindle-staging-%1-sandboxed").arg(child));
    TFolderInUse inUse;
    ASSERT_TRUE(inUse.Hold(elsewhere));

    // The sweep removes a folder only if its name holds a process id, no such process runs and
    // nobody holds its lock. A name without an id and ordinary files are left.
    SweepStaleStagingFolders(folder);
    EXPECT_FALSE(IsExistingPath(dead));
    EXPECT_TRUE(IsExistingFolder(elsewhere));
    EXPECT_TRUE(IsExistingFolder(running.Path()));
    EXPECT_TRUE(IsExistingFile(t.file("New/.brindle-staging-notapid/kept.txt")));
    EXPECT_TRUE(IsExistingFile(t.file("New/photo.png")));
    // With the lock released only the ended process id remains, so the same folder is now swept.
    // This shows that it was the lock that kept it before.
    inUse.Release();
    SweepStaleStagingFolders(folder);
    EXPECT_FALSE(IsExistingPath(elsewhere));
}

// The gallery lists a folder from its directory entries; what it lists must be
// what Qt's listing of files (with special files) and of folders holds, for
// every kind of entry a folder can have.
TEST(Files, NamesOfFilesInListWhatQtListsFromTheEntriesAlone) {
    // Make says how an entry is created and Listed where it must appear; Left means in neither
    // list. Hidden names are left out whatever their kind.
    enum Make { File, Folder, LinkToFile, LinkToFolder, BrokenLink, LinkToItself, Pipe, LinkToPipe };
    enum Listed { AsFile, AsFolder, Left };
    const struct {
        QByteArray name;
        Make make;
        Listed listed;
    } cases[] = {
        {"photo.jpg", File, AsFile},
        {"caf\xc3\xa9.jpg", File, AsFile},
        {".hidden.jpg", File, Left},
        {"Caf\xe9.jpg", File, Left}, // not UTF-8: no text path names it
        {"album", Folder, AsFolder},
        {".cache", Folder, Left},
        {"Caf\xe9", Folder, Left},
        {"to-photo.jpg", LinkToFile, AsFile},
        {"to-album", LinkToFolder, AsFolder},
        {".to-album", LinkToFolder, Left},
        {"broken.jpg", BrokenLink, AsFile},
        {"loop", LinkToItself, AsFile},
        {"pipe", Pipe, AsFile},
        {"to-pipe", LinkToPipe, AsFile},
    };
    TestFolder t;
    const QByteArray root = QFile::encodeName(t.path()) + "/";
    ASSERT_TRUE(writeRaw(root + "target.jpg", "x"));
    ASSERT_EQ(::mkdir(root + "target", 0755), 0);
    ASSERT_EQ(::mkfifo(root + "target-pipe", 0600), 0);
    // The link targets lie in the same folder, so they belong to the expected lists from the
    // start.
    QStringList files{"target.jpg", "target-pipe"};
    QStringList folders{"target"};
    for (const auto& c : cases) {
        const QByteArray path = root + c.name;
        switch (c.make) {
        case File: ASSERT_TRUE(writeRaw(path, "x")); break;
        case Folder: ASSERT_EQ(::mkdir(path, 0755), 0); break;
        case LinkToFile: ASSERT_EQ(::symlink(root + "target.jpg", path), 0); break;
        case LinkToFolder: ASSERT_EQ(::symlink(root + "target", path), 0); break;
        case BrokenLink: ASSERT_EQ(::symlink(root + "missing.jpg", path), 0); break;
        // Following this link ends in an error, so it can be told to be neither a file nor a
        // folder. Like the dangling link it is listed among the files.
        case LinkToItself: ASSERT_EQ(::symlink(path, path), 0); break;
        case Pipe: ASSERT_EQ(::mkfifo(path, 0600), 0); break;
        case LinkToPipe: ASSERT_EQ(::symlink(root + "target-pipe", path), 0); break;
        }
        if (c.listed != Left)
            (c.listed == AsFile ? files : folders) << QString::fromUtf8(c.name);
    }
    // The order of directory entries is not fixed, so both sides are sorted before they are
    // compared. The list is taken by value, which leaves the caller's own unchanged.
    const auto sorted = [](QStringList names) {
        names.sort();
        return names;
    };
    const TFolderNames names = NamesOfFilesIn(t.path());
    EXPECT_EQ(sorted(names.files), sorted(files));
    EXPECT_EQ(sorted(names.folders), sorted(folders));
    // Qt's own listing, which the gallery used before, agrees, but for a link
    // to a pipe, which Qt's listing of folders holds as well, though no
    // folder can be opened through it.
    const QDir dir(t.path());
    // Without System, Qt would leave out pipes and dangling links; without Hidden, it leaves out
    // the dot names, as the expected lists do.
    EXPECT_EQ(sorted(names.files), sorted(dir.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)));
    QStringList qtFolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Checks that Qt lists the link and takes it out in the same step, so the rest can be compared
    // directly.
    EXPECT_TRUE(qtFolders.removeOne(QStringLiteral("to-pipe")));
    EXPECT_EQ(sorted(names.folders), sorted(qtFolders));

    // A file, like a missing folder, gives two empty lists and no error, so the result does not
    // tell these apart from an empty folder.
    const TFolderNames none = NamesOfFilesIn(t.file("photo.jpg"));
    EXPECT_TRUE(none.files.isEmpty() && none.folders.isEmpty()) << "a file is no folder to list";
    EXPECT_TRUE(NamesOfFilesIn(t.file("missing")).files.isEmpty());
    // Qt cannot see these to remove them with the folder.
    ::unlink(root + "Caf\xe9.jpg");
    ::rmdir(root + "Caf\xe9");
}
