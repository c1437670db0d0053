// Real RAR and RAR5 archives (the shared fixtures) through the extraction
// module. Each test skips, saying why, when the fixtures are absent.

#include "storage/RarExtraction.h"
#include "storage/extraction_module/RarInterface.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <unistd.h>

namespace {

// Shared by the tests, so that a missing fixture folder gives the same reason wherever it causes a
// skip.
constexpr const char* kAbsent = "the shared RAR fixtures (BRINDLE_SHARED_DIR/fixtures/rar) are absent";

// Returns a bool instead of skipping here, because GTEST_SKIP only leaves the function it stands
// in. Each test makes the check in its own body before it asks for an archive.
bool FixturesPresent() {
    return !SharedFixture(QStringLiteral("rar")).isEmpty();
}

QString Fixture(const char* name) {
    return SharedFixture(QStringLiteral("rar/") + QString::fromUtf8(name));
}

// A link's target as stored in it.
QString LinkText(const QString& path) {
    // readlink adds no terminating zero, so the text is built from the returned length alone. A
    // failed call returns -1 and gives an empty string, which Listing shows as a bare "-> ".
    char target[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    return length < 0 ? QString() : QFile::decodeName(QByteArray(target, int(length)));
}

// Every file, folder and link below a folder: files as their size, links as
// "-> target", folders as "/".
std::map<QString, QString> Listing(const QString& folder) {
    // The map sorts by name, so the order in which the folder is read does not matter. Comparing
    // two maps catches missing and surplus entries as well as wrong ones.
    std::map<QString, QString> found;
    // QDir::System makes the iterator report links whose target is missing. FollowSymlinks is left
    // out, so a link to a folder is listed but its contents are not listed a second time.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        // The link test has to come first: isDir() and size() look through a link to its target,
        // so "dirlink" would otherwise be listed as "/".
        if (info.isSymLink())
            found[name] = "-> " + LinkText(info.filePath());
        else if (info.isDir())
            found[name] = "/";
        else
            found[name] = QString::number(info.size());
    }
    return found;
}

// Gives a failed comparison a readable form, one entry per line, such as "  test.txt 20".
std::string Describe(const std::map<QString, QString>& listing) {
    std::string text;
    for (const auto& [name, what] : listing)
        text += "  " + name.toStdString() + " " + what.toStdString() + "\n";
    return text;
}

} // namespace

TEST(RarFixtures, UnpacksRarAndRar5Archives) {
    struct Case {
        const char* archive;
        std::map<QString, QString> expected;
    };
    // The sizes are those of the unpacked files. A hard link is no symbolic link to QFileInfo, so
    // it is expected with a plain size, like the file it shares.
    const Case cases[] = {
        {"rar.rar",
         {{"test.txt", "20"}, {"testlink", "-> test.txt"}, {"testdir", "/"}, {"testdir/test.txt", "20"},
          {"testemptydir", "/"}}},
        {"rar_compress_normal.rar",
         {{"LibarchiveAddingTest.html", "20111"}, {"testlink", "-> LibarchiveAddingTest.html"}, {"testdir", "/"},
          {"testdir/test.txt", "20"}, {"testdir/LibarchiveAddingTest.html", "20111"}, {"testemptydir", "/"}}},
        {"rar5_stored.rar", {{"helloworld.txt", "29"}}},
        {"rar5_compressed.rar", {{"test.bin", "1200"}}},
        {"rar5_symlink.rar",
         {{"file.txt", "5"}, {"symlink.txt", "-> file.txt"}, {"dirlink", "-> dir"}, {"dir", "/"}}},
        {"rar5_unicode.rar",
         {{"👋🌎.txt", "13"}, {"Ⓗⓐⓡⓓ Ⓛⓘⓝⓚ.txt", "13"}, {"𝒮𝓎𝓂𝒷𝑜𝓁𝒾𝒸 𝐿𝒾𝓃𝓀.txt", "-> 👋🌎.txt"}}},
    };
    if (!FixturesPresent())
        GTEST_SKIP() << kAbsent;
    for (const Case& c : cases) {
        const QString archive = Fixture(c.archive);
        // A new folder for each archive keeps the files of one case out of the next listing.
        TestFolder out;
        EXPECT_EQ(ExtractArchive(archive, out.file("dest"), ArchivePassword()), 0) << c.archive;
        const auto listing = Listing(out.file("dest"));
        // EXPECT lets the loop go on, so one run reports each archive that differs.
        EXPECT_EQ(listing, c.expected) << c.archive << " gave\n" << Describe(listing);
    }
}

TEST(RarFixtures, UnpackedDataIsTheStoredData) {
    if (!FixturesPresent())
        GTEST_SKIP() << kAbsent;
    const QString stored = Fixture("rar5_stored.rar");
    const QString compressed = Fixture("rar.rar");
    TestFolder out;
    // Both archives go into the same folder, which works because their entry names do not overlap.
    // ASSERT stops here on failure, since the reads below need the files.
    ASSERT_EQ(ExtractArchive(stored, out.path(), ArchivePassword()), 0);
    ASSERT_EQ(ExtractArchive(compressed, out.path(), ArchivePassword()), 0);
    // The texts agree with the sizes in the listing test: 29 bytes here, and 20 for test.txt,
    // counting its CR and LF. The line ends must come out as stored.
    EXPECT_EQ(out.read("helloworld.txt"), "hello libarchive test suite!\n");
    EXPECT_EQ(out.read("test.txt"), "test text document\r\n");
    EXPECT_EQ(out.read("testdir/test.txt"), "test text document\r\n");
}

// Checks the result code together with what is left on disk. Files finished before the failure
// stay: a.txt is expected although its archive ends with ERAR_BAD_DATA.
TEST(RarFixtures, EndsWithTheModulesCodeOnEncryptedDamagedAndSplitArchives) {
    struct Case {
        const char* archive;
        int result;
        std::map<QString, QString> left;
    };
    const Case cases[] = {
        // libarchive reads no encrypted RAR data.
        {"rar_encryption_data.rar", ERAR_UNKNOWN_FORMAT, {}},
        // Its first file is not encrypted; the second one is, unseen by the reader.
        {"rar5_encrypted.rar", ERAR_BAD_DATA, {{"a.txt", "18"}}},
        {"rar_invalid1.rar", ERAR_BAD_DATA, {}},
        // The file goes on in the second volume, which is not there: its folders
        // are made, the file is not.
        {"rar5_multiarchive.part01.rar", ERAR_EOPEN,
         {{"home", "/"}, {"home/antek", "/"}, {"home/antek/temp", "/"}, {"home/antek/temp/build", "/"},
          {"home/antek/temp/build/unrar5", "/"}, {"home/antek/temp/build/unrar5/libarchive", "/"},
          {"home/antek/temp/build/unrar5/libarchive/bin", "/"}}},
    };
    if (!FixturesPresent())
        GTEST_SKIP() << kAbsent;
    for (const Case& c : cases) {
        const QString archive = Fixture(c.archive);
        TestFolder out;
        EXPECT_EQ(ExtractArchive(archive, out.file("dest"), ArchivePassword()), c.result) << c.archive;
        // A destination that was never made and one that is empty both give an empty listing, so
        // the empty cases do not tell them apart.
        const auto listing = Listing(out.file("dest"));
        EXPECT_EQ(listing, c.left) << c.archive << " left\n" << Describe(listing);
    }
}

TEST(RarFixtures, ReportProgressWithUnpackedTotalsAndNames) {
    if (!FixturesPresent())
        GTEST_SKIP() << kAbsent;
    const QString multiple = Fixture("rar5_multiple_files.rar");
    const QString unicode = Fixture("rar5_unicode.rar");
    TestFolder out;
    QStringList names;
    QList<int32_t> totals;
    // The callback may come several times for one file, so a name is added only when it differs
    // from the last one, while each total is kept.
    const auto record = [&](const QString& name, int32_t total) {
        if (names.isEmpty() || names.back() != name)
            names << name;
        totals << total;
        return true;
    };
    ASSERT_EQ(ExtractArchive(multiple, out.file("multiple"), ArchivePassword(), record), 0);
    EXPECT_EQ(names, QStringList({"test1.bin", "test2.bin", "test3.bin", "test4.bin"}));
    // Equal neighbours pass; only a total that falls back fails. A count that started again at
    // each file would be caught here.
    EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end()));
    // The total runs across the whole archive: four files of 4096 bytes end at 16384.
    EXPECT_EQ(totals.back(), 4 * 4096);
    int32_t scanned = 0;
    EXPECT_EQ(ScanArchive(multiple, scanned, ArchivePassword()), 0);
    // Scanning without unpacking has to give the same total that extraction ends with, so that the
    // two can be set against each other as progress.
    EXPECT_EQ(scanned, totals.back());

    // The callback holds the list by reference, so clearing it is enough to reuse it. The totals
    // are not cleared, as they are not looked at again.
    names.clear();
    ASSERT_EQ(ExtractArchive(unicode, out.file("unicode"), ArchivePassword(), record), 0);
    EXPECT_TRUE(names.contains("👋🌎.txt")) << names.join(", ").toStdString();
}
