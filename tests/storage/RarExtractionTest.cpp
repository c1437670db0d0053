// The extraction routines over the extraction module, with archives the tests
// write themselves.

#include "storage/RarExtraction.h"
#include "storage/extraction_module/RarInterface.h"
#include "tests/support/FileLimits.h"
#include "tests/support/TestArchives.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// One call of the progress callback: the entry it was made for and the bytes unpacked so far over
// the whole archive.
struct Progress {
    QString name;
    int32_t total;
};

// Uses lstat, so for a symbolic link it gives the link's own number and not its target's. A path
// that does not exist gives 0, so two equal results say something only when the files are known to
// exist.
ino_t Inode(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

TEST(ExtractArchive, UnpacksFilesAndFoldersUnderTheirStoredPaths) {
    TestFolder folder;
    const QString zip = WriteZip(folder.file("works.zip"),
                                 {{"card.lx", "name=Front\r\n"},
                                  TestEntry::folder("Source/"),
                                  {"Source/Pictures/logo.png", NoiseBytes(3000, 1)},
                                  TestEntry::folder("Empty folder/"),
                                  {"Grüße à Zoë.txt", "non-ASCII name"}});
    // The destination does not exist yet and has characters outside ASCII.
    const QString destination = folder.file("Ablage/Übernahme");

    // The archive is not encrypted; a password given all the same does no harm.
    ASSERT_EQ(ExtractArchive(zip, destination, ArchivePassword()), 0);

    // The list holds folders as well as files. "Source/Pictures" has no entry of its own in the
    // archive and is made for the file inside it, while "Empty folder" exists through its entry
    // alone.
    EXPECT_EQ(FolderContents(destination), QStringList({"Empty folder", "Grüße à Zoë.txt", "Source", "Source/Pictures",
                                                  "Source/Pictures/logo.png", "card.lx"}));
    EXPECT_EQ(folder.read("Ablage/Übernahme/card.lx"), "name=Front\r\n");
    EXPECT_EQ(folder.read("Ablage/Übernahme/Source/Pictures/logo.png"), NoiseBytes(3000, 1));
    EXPECT_EQ(folder.read("Ablage/Übernahme/Grüße à Zoë.txt"), "non-ASCII name");
}

TEST(ExtractArchive, OverwritesFilesThatAreAlreadyThere) {
    TestFolder folder;
    // The old content is longer than the new on purpose: writing over it without cutting the file
    // would leave "new and longer content".
    folder.write("out/a.txt", "old and longer content");
    const QString zip = WriteZip(folder.file("a.zip"), {{"a.txt", "new"}});
    ASSERT_EQ(ExtractArchive(zip, folder.file("out"), ArchivePassword()), 0);
    EXPECT_EQ(folder.read("out/a.txt"), "new");
}

TEST(ExtractArchive, AnArchiveWithoutFilesSucceeds) {
    TestFolder folder;
    // An archive with no entries is still an archive and gives 0, unlike the file of zero bytes
    // further down, which is a bad archive.
    const QString zip = WriteZip(folder.file("empty.zip"), {});
    EXPECT_EQ(ExtractArchive(zip, folder.file("out"), ArchivePassword()), 0);
    EXPECT_TRUE(FolderContents(folder.file("out")).isEmpty());
}

TEST(ExtractArchive, OpensPasswordProtectedZipWithTheRightPasswordOnly) {
    TestFolder folder;
    const QString zip = WriteZip(folder.file("seed.zip"), {{"one.txt", "first"}, {"two.txt", NoiseBytes(5000, 2)}},
                                 ArchivePassword());
    struct Case {
        QString password;
        int result;
    };
    // A wrong password and an empty one have different codes, so a caller can tell "ask again"
    // from "ask for the first time".
    for (const Case& c : {Case{ArchivePassword(), ERAR_SUCCESS}, Case{"wrong", ERAR_BAD_PASSWORD},
                          Case{"", ERAR_MISSING_PASSWORD}}) {
        // Each case unpacks into a folder of its own, so files from the case with the right
        // password cannot hide that another one wrote something.
        TestFolder out;
        EXPECT_EQ(ExtractArchive(zip, out.path(), c.password), c.result) << c.password.toStdString();
        if (c.result == ERAR_SUCCESS) {
            EXPECT_EQ(out.read("one.txt"), "first");
            EXPECT_EQ(out.read("two.txt"), NoiseBytes(5000, 2));
        } else {
            EXPECT_TRUE(FolderContents(out.path()).isEmpty()) << "nothing is written without the password";
        }
    }
}

TEST(ExtractArchive, ReportsMissingAndDamagedArchivesWithTheModulesCode) {
    TestFolder folder;
    // Stored without compression, the text of the second file stands in the archive as it is and
    // can be found and changed there.
    const QString zip = WriteZip(folder.file("good.zip"),
                                 {{"first.txt", "intact first file"}, {"second.txt", "SECOND-FILE-CONTENT-0123456789"}},
                                 {}, ZipCompression::Store);
    QByteArray bytes = folder.read("good.zip");

    // The second file's stored bytes changed: its checksum no longer matches.
    QByteArray corrupted = bytes;
    const qsizetype at = corrupted.indexOf("SECOND-FILE-CONTENT");
    ASSERT_GT(at, 0);
    // "SECOND" becomes "SECXND". The length stays the same, so the archive still reads well and
    // only the checksum shows the damage.
    corrupted[at + 3] = 'X';
    const QString damaged = folder.write("damaged.zip", corrupted);

    struct Case {
        const char* what;
        QString archive;
        int result;
        // What the destination holds afterwards. With damaged data the first file was complete
        // before the second failed, so it stays, and the broken second one is taken away.
        QStringList left;
    };
    const Case cases[] = {
        {"missing file", folder.file("absent.zip"), ERAR_EOPEN, {}},
        {"not an archive", folder.write("notes.zip", "just some text, not an archive at all\n"), ERAR_BAD_ARCHIVE, {}},
        {"empty file", folder.write("zero.zip", {}), ERAR_BAD_ARCHIVE, {}},
        {"damaged data", damaged, ERAR_BAD_DATA, {"first.txt"}},
    };
    for (const Case& c : cases) {
        TestFolder out;
        EXPECT_EQ(ExtractArchive(c.archive, out.file("dest"), ArchivePassword()), c.result) << c.what;
        EXPECT_EQ(FolderContents(out.file("dest")), c.left) << c.what << ": no broken or temporary file is left";
    }
}

TEST(ExtractArchive, RefusesEntriesThatWouldLeaveTheDestination) {
    TestFolder folder;
    const QString outside = folder.mkdir("outside");
    folder.write("outside/secret.txt", "secret");
    struct Case {
        const char* what;
        std::vector<TestEntry> hostile;
        int result;
        bool tar = false;  // ZIP keeps no hard links
    };
    // For "sub/../../outside/evil.txt" the path goes into "sub", back to the destination, then one
    // folder above it, so looking at its beginning alone is not enough. Refused entries give
    // ERAR_BAD_DATA. The last case differs: its link is allowed and the file behind it fails,
    // hence ERAR_ECREATE.
    const Case cases[] = {
        {"parent folder", {{"../outside/evil.txt", "x"}}, ERAR_BAD_DATA},
        {"climbing inside a path", {{"sub/../../outside/evil.txt", "x"}}, ERAR_BAD_DATA},
        {"backslashes", {{"..\\outside\\evil.txt", "x"}}, ERAR_BAD_DATA},
        {"absolute path", {{outside + "/evil.txt", "x"}}, ERAR_BAD_DATA},
        {"drive letter", {{"C:/evil.txt", "x"}}, ERAR_BAD_DATA},
        {"link to a parent", {TestEntry::symlink("link", "../outside")}, ERAR_BAD_DATA},
        {"link from a sub-folder", {TestEntry::symlink("a/b/link", "../../../outside")}, ERAR_BAD_DATA},
        {"absolute link", {TestEntry::symlink("link", outside)}, ERAR_BAD_DATA},
        // With "a" a link to ".", "a/.." would be the folder above the destination.
        {"link whose meaning another link can change",
         {TestEntry::symlink("a", "."), TestEntry::symlink("y", "a/..")}, ERAR_BAD_DATA},
        {"hard link to a parent", {TestEntry::hardLink("hard", "../outside/secret.txt")}, ERAR_BAD_DATA, true},
        // The link's target stays inside where it was made, but not one folder higher.
        {"hard link to a link at another depth",
         {TestEntry::symlink("sub/up", "../outside"), TestEntry::hardLink("evil", "sub/up")}, ERAR_BAD_DATA, true},
        // A link that stays inside is made, but nothing is written through it.
        {"write through a link", {TestEntry::symlink("inside", "."), {"inside/evil.txt", "x"}}, ERAR_ECREATE},
    };
    for (const Case& c : cases) {
        TestFolder out;
        // The hostile entries stand between two harmless ones. "first.txt" shows that what was
        // unpacked before stays, and "after.txt" that the work ends at the refused entry instead
        // of skipping it.
        std::vector<TestEntry> entries{{"first.txt", "before"}};
        entries.insert(entries.end(), c.hostile.begin(), c.hostile.end());
        entries.push_back({"after.txt", "not trusted any more"});
        const QString archive = c.tar ? WriteTar(out.file("hostile.tar"), entries)
                                      : WriteZip(out.file("hostile.zip"), entries);

        EXPECT_EQ(ExtractArchive(archive, out.file("dest"), ArchivePassword()), c.result) << c.what;
        EXPECT_EQ(out.read("dest/first.txt"), "before") << c.what;
        EXPECT_FALSE(QFileInfo::exists(out.file("dest/after.txt"))) << c.what << ": the rest is not unpacked";
        EXPECT_EQ(FolderContents(outside), QStringList{"secret.txt"}) << c.what;
        // Seen from "dest", "../outside" is a folder beside it in this case's own folder, not the
        // one made above, which the absolute paths aim at. Both places are therefore looked at;
        // the archive's own name does not contain "evil".
        EXPECT_EQ(FolderContents(out.path()).filter("evil").size(), 0) << c.what;
    }
}

TEST(ExtractArchive, MakesLinksThatStayInsideAndNeverWritesThroughOnesOnDisk) {
    TestFolder folder;
    const QString outside = folder.mkdir("outside");
    const QString destination = folder.mkdir("dest");
    // Links already in the destination that lead out.
    ASSERT_TRUE(QFile::link(outside, destination + "/escape"));
    ASSERT_TRUE(QFile::link(outside + "/victim.txt", destination + "/victim.txt"));

    const QString tar = WriteTar(folder.file("links.tar"),
                                 {{"docs/readme.txt", "read me"},
                                  TestEntry::symlink("docs/latest", "readme.txt"),
                                  TestEntry::symlink("docs/up", "../top.txt"),
                                  TestEntry::hardLink("docs/copy.txt", "docs/readme.txt"),
                                  TestEntry::hardLink("docs/newest", "docs/latest"),  // a link at the same depth
                                  {"victim.txt", "replaces the link"}});
    ASSERT_EQ(ExtractArchive(tar, destination, ArchivePassword()), 0);
    // symLinkTarget gives an absolute path, so the stored "readme.txt" comes back resolved from
    // the folder "docs". In the same way "../top.txt" becomes "top.txt" in the destination; that
    // file does not exist, and the link is made all the same.
    EXPECT_EQ(QFileInfo(destination + "/docs/latest").symLinkTarget(), destination + "/docs/readme.txt");
    EXPECT_EQ(QFileInfo(destination + "/docs/up").symLinkTarget(), destination + "/top.txt");
    EXPECT_EQ(folder.read("dest/docs/copy.txt"), "read me");
    EXPECT_EQ(Inode(destination + "/docs/copy.txt"), Inode(destination + "/docs/readme.txt")) << "a hard link, not a copy";
    // The hard link shares the symbolic link's text "readme.txt". In the same folder that text
    // means the same file, which is why this one is allowed.
    EXPECT_EQ(QFileInfo(destination + "/docs/newest").symLinkTarget(), destination + "/docs/readme.txt");
    EXPECT_FALSE(QFileInfo(destination + "/victim.txt").isSymLink()) << "a file replaces a link, not its target";
    EXPECT_EQ(folder.read("dest/victim.txt"), "replaces the link");

    // Here the link is a folder on the way to the file, not the file's own name. A link at the end
    // of a path is replaced, as with "victim.txt", but one in the middle stops the work with
    // ERAR_ECREATE.
    const QString through = WriteZip(folder.file("through.zip"), {{"escape/evil.txt", "x"}});
    EXPECT_EQ(ExtractArchive(through, destination, ArchivePassword()), ERAR_ECREATE);
    EXPECT_TRUE(FolderContents(outside).isEmpty());
}

TEST(ExtractArchive, ReportsTheRunningTotalOfUnpackedBytes) {
    TestFolder folder;
    const QByteArray big = QByteArray(300000, 'a');  // compresses well: packed and unpacked sizes differ
    const QByteArray noise = NoiseBytes(200000, 3);
    const QString zip = WriteZip(folder.file("progress.zip"),
                                 {{"big.txt", big}, TestEntry::folder("sub/"), {"sub/noise.bin", noise},
                                  {"small.txt", "12345"}});
    std::vector<Progress> calls;
    ASSERT_EQ(ExtractArchive(zip, folder.file("out"), ArchivePassword(),
                             [&](const QString& name, int32_t total) {
                                 calls.push_back({name, total});
                                 return true;
                             }),
              0);

    // 300000 + 200000 + 5 = 500005. The folder adds nothing, and the total counts unpacked bytes,
    // which for "big.txt" are far more than the packed ones.
    const int32_t sum = int32_t(big.size() + noise.size() + 5);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().name, "small.txt");
    EXPECT_EQ(calls.back().total, sum) << "the sum of unpacked bytes";
    for (size_t i = 1; i < calls.size(); ++i)
        EXPECT_GE(calls[i].total, calls[i - 1].total) << "the total never goes back";
    // At least one call for every block and one after every entry.
    EXPECT_GT(calls.size(), 4u + 2u);
    // Calls in a row for the same entry are drawn together into one name, which leaves the order
    // of the entries. The folder "sub/" is reported too, without its slash.
    QStringList names;
    for (const Progress& p : calls)
        if (names.isEmpty() || names.back() != p.name)
            names << p.name;
    EXPECT_EQ(names, QStringList({"big.txt", "sub", "sub/noise.bin", "small.txt"}));

    // Starts at -1, so a scan that returned 0 without writing a result would be noticed.
    int32_t scanned = -1;
    EXPECT_EQ(ScanArchive(zip, scanned, ArchivePassword()), 0);
    EXPECT_EQ(scanned, sum) << "the scan counts what the extraction will report";
}

TEST(ExtractArchive, StopsWhenTheCallbackSaysSo) {
    TestFolder folder;
    const QByteArray second = NoiseBytes(200000, 4);
    const QString zip =
        WriteZip(folder.file("three.zip"), {{"first.txt", "the first file"}, {"second.bin", second}, {"third.txt", "3"}});

    // After the first file: exactly that file is there, and the work counts as done.
    {
        TestFolder out;
        // "first.txt" has 14 bytes. When they come as one block, its call brings 14 against -1 and
        // goes on; the call after the entry brings 14 again, equal to previous, and ends the work.
        int32_t previous = -1;
        const int result = ExtractArchive(zip, out.path(), ArchivePassword(), [&](const QString& name, int32_t total) {
            const bool fileDone = total == previous;  // the call after a file repeats the total
            previous = total;
            return !(fileDone && name == "first.txt");
        });
        // Stopping between two entries is the caller's wish and no error, so the result is 0.
        EXPECT_EQ(result, 0);
        EXPECT_EQ(FolderContents(out.path()), QStringList{"first.txt"});
    }
    // In the middle of a file: the module breaks it off and leaves no part of it.
    {
        TestFolder out;
        // The first call for "second.bin" already answers false, before its 200000 bytes are all
        // written.
        const int result = ExtractArchive(zip, out.path(), ArchivePassword(),
                                          [&](const QString& name, int32_t) { return name != "second.bin"; });
        // The exact code is left open. It must differ from 0, because a file was broken off, and
        // from kUnrarNotLoaded, because the module was there and working.
        EXPECT_NE(result, 0);
        EXPECT_NE(result, kUnrarNotLoaded);
        EXPECT_EQ(FolderContents(out.path()), QStringList{"first.txt"});
    }
    // A callback that throws stops the work; the exception reaches the caller.
    {
        TestFolder out;
        EXPECT_THROW(ExtractArchive(zip, out.path(), ArchivePassword(),
                                    [&](const QString&, int32_t) -> bool { throw std::runtime_error("stop"); }),
                     std::runtime_error);
        // The first call comes while "first.txt" is being unpacked, so the exception leaves a file
        // unfinished and that part has to be removed on the way out.
        EXPECT_TRUE(FolderContents(out.path()).isEmpty());
    }
}

TEST(ExtractArchive, RunsOnWorkerThreadsSideBySide) {
    TestFolder folder;
    // The workers read the same archive, each into a folder named after its number, so state
    // shared between calls would show as a wrong result or mixed content.
    const QString zip = WriteZip(folder.file("seed.zip"),
                                 {{"a.bin", NoiseBytes(300000, 5)}, {"b/c.txt", "c"}}, ArchivePassword());
    // Each thread writes its own slot, so no lock is needed, and the results are read after the
    // joins. The -1 stays where a thread did not get as far as storing its result.
    int results[4] = {-1, -1, -1, -1};
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&, i] {
            // The number i is captured by value, because the loop changes it while the threads
            // already run.
            results[i] = ExtractArchive(zip, folder.file(QString::number(i)), ArchivePassword(),
                                        [](const QString&, int32_t) { return true; });
        });
    for (std::thread& worker : workers)
        worker.join();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(results[i], 0) << i;
        EXPECT_EQ(folder.read(QString::number(i) + "/a.bin"), NoiseBytes(300000, 5)) << i;
    }
}

TEST(ExtractArchive, UnpacksSparseFilesWholeAndCountsTheirHoles) {
    TestFolder folder;
    // The entry declares 1 << 20 = 1048576 bytes, of which the archive holds little more than the
    // last one; the rest is a hole.
    const QString tar = WriteTar(folder.file("sparse.tar"), {TestEntry::sparse("disk.img", 1 << 20)});
    int32_t reported = 0;
    ASSERT_EQ(ExtractArchive(tar, folder.file("out"), ArchivePassword(),
                             [&](const QString&, int32_t total) {
                                 reported = total;
                                 return true;
                             }),
              0);
    const QByteArray image = folder.read("out/disk.img");
    EXPECT_EQ(image.size(), 1 << 20);
    EXPECT_EQ(image.back(), 'x');
    // The last byte is 'x' and the 1048575 before it read as zeros, so the hole has its full
    // length on disk.
    EXPECT_EQ(image.count('\0'), image.size() - 1);
    EXPECT_EQ(reported, image.size()) << "every byte of the file was counted, the hole too";
}

TEST(ExtractArchive, RefusesArchivesThatUnpackBeyondTheLimits) {
    const TArchiveLimits limits = ArchiveLimits();
    EXPECT_GT(limits.maxUnpackedBytes, int64_t(1) << 30) << "generous";
    // Two limits work together: an absolute one on the unpacked size, and a ratio of unpacked to
    // packed size that counts only above ratioFreeBytes. At exactly that size even one packed byte
    // is enough.
    EXPECT_TRUE(limits.Allow(limits.ratioFreeBytes, 1)) << "small archives unpack whatever their ratio";
    // The division rounds down, so 1 is added to the packed size to keep the ratio just under the
    // maximum. The next line gives half the packed size, which makes the ratio about twice the
    // allowed one.
    EXPECT_TRUE(limits.Allow(limits.ratioFreeBytes * 2, limits.ratioFreeBytes * 2 / limits.maxRatio + 1));
    EXPECT_FALSE(limits.Allow(limits.ratioFreeBytes * 2, limits.ratioFreeBytes * 2 / limits.maxRatio / 2));
    // Packed and unpacked size are nearly equal here, so the ratio is harmless and the absolute
    // limit alone refuses the one byte too many.
    EXPECT_FALSE(limits.Allow(limits.maxUnpackedBytes + 1, limits.maxUnpackedBytes));

    // A tar of a few KiB that declares a file of 1 TiB: refused before anything is written.
    TestFolder folder;
    const QString tar = WriteTar(folder.file("huge.tar"), {{"first.txt", "first"},
                                                          TestEntry::sparse("huge.img", int64_t(1) << 40)});
    EXPECT_EQ(ExtractArchive(tar, folder.file("out"), ArchivePassword()), kArchiveTooLarge);
    // Not even "first.txt" was unpacked, although it would fit: the declared sizes are checked
    // before the destination is made.
    EXPECT_FALSE(QFileInfo::exists(folder.file("out")));
}

// A name from an archive never carries a control character (a line break, a
// terminal's escape) into the file system: each becomes "_", in links too.
TEST(ExtractArchive, ControlCharactersInNamesBecomeUnderscores) {
    TestFolder folder;
    // The slash in the second name stays a separator, so that entry becomes a folder and a file
    // inside it. The bytes C2 85 are one character in UTF-8, a control character beyond ASCII, and
    // give one underscore, not two.
    const QString zip = WriteZip(folder.file("names.zip"), {{"line\nbreak.txt", "a"},
                                                            {"tab\tand \x1b[31mescape/del\x7f.txt", "b"},
                                                            {QString::fromUtf8("next\xc2\x85line.txt"), "c"},
                                                            TestEntry::symlink("link\r", "line\nbreak.txt")});

    ASSERT_EQ(ExtractArchive(zip, folder.file("dest"), ArchivePassword()), 0);

    EXPECT_EQ(FolderContents(folder.file("dest")),
              QStringList(
                  {"line_break.txt", "link_", "next_line.txt", "tab_and _[31mescape", "tab_and _[31mescape/del_.txt"}));
    // The target stored in the link holds the line break too. It gets the same underscore as the
    // file's name; otherwise the link would lead nowhere.
    EXPECT_EQ(folder.read("dest/link_"), "a") << "the link leads to the name as it was made";
}

TEST(ExtractArchive, NamesThatTheSystemCannotTakeAreRefused) {
    TestFolder folder;
    // 20 levels of 220 letters and a slash make 4420 bytes, more than the 4096 of PATH_MAX on
    // Linux, while each name stays below the usual limit of 255. The second case is the reverse: a
    // short path with a single name of 304.
    QString deep;
    for (int level = 0; level < 20; ++level)
        deep += QString(220, QChar('a' + level)) + "/";  // a path beyond PATH_MAX, every name allowed
    const struct {
        const char* what;
        QString name;
    } cases[] = {{"a path longer than the system takes", deep + "file.txt"},
                 {"a name longer than the system takes", QString(300, 'n') + ".txt"}};
    for (const auto& c : cases) {
        TestFolder out;
        const QString zip = WriteZip(out.file("long.zip"), {{"first.txt", "first"}, {c.name, "x"}});
        EXPECT_EQ(ExtractArchive(zip, out.file("dest"), ArchivePassword()), ERAR_NAME_TOO_LONG) << c.what;
        // The first levels of the deep path would have fitted, so the length has to be checked
        // before a folder is made for it.
        EXPECT_EQ(FolderContents(out.file("dest")), QStringList{"first.txt"}) << c.what << ": nothing of it was made";
    }
}

TEST(ExtractArchive, AFullDiskAndAFolderThatMayNotBeWrittenHaveTheirOwnCodes) {
    TestFolder folder;
    // The archive is written before the limit below is set. Noise hardly compresses, so the
    // archive itself would not fit under that limit either.
    const QString zip = WriteZip(folder.file("pack.zip"), {{"big.bin", NoiseBytes(200000, 9)}});
    {
        // A limit on the size of a file stands in for a full disk: writing fails after 65536 of
        // the 200000 bytes. It holds until the end of this block.
        const WithFileSizeLimit full(64 * 1024);
        EXPECT_EQ(ExtractArchive(zip, folder.file("full"), ArchivePassword()), ERAR_NO_SPACE);
    }
    EXPECT_TRUE(FolderContents(folder.file("full")).isEmpty()) << "no part of the file stays";

    const QString locked = folder.mkdir("locked");
    // Mode 0555 allows reading and entering the folder but not making anything in it, so creating
    // "dest" fails.
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
    {
        // Mode bits do not hold back a process with root's rights, as tests in a container often
        // have, so the override must be off while the archive is unpacked.
        const WithoutPermissionOverride asAUser;
        EXPECT_EQ(ExtractArchive(zip, locked + "/dest", ArchivePassword()), ERAR_NO_PERMISSION);
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

TEST(ScanArchive, AddsUpSizesBeyondThirtyTwoBitsAndClampsTheResult) {
    TestFolder folder;
    // Twice 1610612736 is 3221225472, above the int32_t maximum of 2147483647; cut to 32 bits the
    // sum would turn negative.
    constexpr int64_t kOneAndAHalfGiB = int64_t(3) << 29;
    // 5368709120 cut to 32 bits would be 1073741824, a believable but wrong size, so this case
    // shows a single size being cut before it is added up.
    constexpr int64_t kFiveGiB = int64_t(5) << 30;
    struct Case {
        const char* what;
        std::vector<TestEntry> entries;
        int32_t total;
    };
    const Case cases[] = {
        {"small files", {{"a", "12345"}, TestEntry::folder("d/"), {"d/b", "678"}}, 8},
        {"a sum beyond 32 bits",
         {TestEntry::sparse("a.bin", kOneAndAHalfGiB), TestEntry::sparse("b.bin", kOneAndAHalfGiB), {"c.txt", "abc"}},
         std::numeric_limits<int32_t>::max()},
        {"one file beyond 32 bits", {TestEntry::sparse("big.bin", kFiveGiB)}, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        // The archive is written anew under the same name for each case. The sparse entries keep
        // it small although they declare gigabytes.
        const QString tar = WriteTar(folder.file("scan.tar"), c.entries);
        int32_t total = -1;
        EXPECT_EQ(ScanArchive(tar, total, ArchivePassword()), 0) << c.what;
        EXPECT_EQ(total, c.total) << c.what;
    }
    int32_t total = 0;
    EXPECT_EQ(ScanArchive(folder.file("absent.zip"), total, ArchivePassword()), ERAR_EOPEN);
}

// The module is bound once per process, so this runs again in a process of its
// own whose program folder is empty: there is no module, and every routine
// answers 100 without touching anything.
TEST(ExtractArchive, WithoutTheModuleEveryRoutineAnswers100) {
    // The variable tells the two runs of this test apart: set, it is the child that does the
    // checks; not set, it is the parent that starts the child.
    static const char* kChild = "BRINDLE_TEST_NO_MODULE_CHILD";
    if (qEnvironmentVariableIsSet(kChild)) {
        TestFolder folder;
        const QString zip = WriteZip(folder.file("a.zip"), {{"a.txt", "a"}});
        int32_t total = 7;
        EXPECT_FALSE(UnrarLoaded());
        EXPECT_EQ(ExtractArchive(zip, folder.file("dest"), ArchivePassword()), kUnrarNotLoaded);
        EXPECT_EQ(ScanArchive(zip, total, ArchivePassword()), kUnrarNotLoaded);
        EXPECT_FALSE(QFileInfo::exists(folder.file("dest"))) << "not even the destination folder is made";
        // Ends the child's run here; going on would start another process from it.
        return;
    }
    TestFolder emptyProgramFolder;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChild, "1");
    // The module is looked for in the program folder, so an empty one means there is none to load.
    // The variable must be in place before the child starts, as the binding happens once.
    environment.insert("BRINDLE_PROGRAM_DIR", emptyProgramFolder.path());
    child.setProcessEnvironment(environment);
    // Error output is joined to the normal output, so a failure message shows the child's whole
    // text.
    child.setProcessChannelMode(QProcess::MergedChannels);
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The filter is built from this test's own suite and name, so the child runs nothing else and
    // a renamed test still finds itself.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    // A crash is checked on its own, because the exit code means something only after a normal
    // end.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // A filter that matches no test would also end with exit code 0, so the text must confirm that
    // one test really ran and passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
