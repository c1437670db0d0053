/*
 * Checks a tree of named keys and values at three levels: in memory, as JSON text, and as a file
 * shared by several hive objects and processes. The tests build a RegistryKey tree, turn it into
 * bytes with FormatRegistryFile, and read it back with ParseRegistryFile, which gives no tree when
 * the text as a whole is unusable and otherwise lists the entries it left out. RegistryHive puts
 * that pair behind a file path, with a lock file around changes and a copy kept of damaged text.
 * The hive tests make several hive objects over one path, so each result must hold across objects
 * as well as within one.
 */
#include "platform/Errors.h"
#include "platform/RegistryFile.h"
#include "platform/RegistryHive.h"
#include "platform/RegistryKey.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QLockFile>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;

TEST(RegistryKey, NamesIgnoreLetterCaseAndKeepTheirSpelling) {
    RegistryKey root;
    // The reference points into the tree that root owns, so the checks through root below see what
    // is set here.
    RegistryKey& brindle = root.createPath({QStringLiteral("Software"), QStringLiteral("Quillon"), QStringLiteral("Brindle")});
    brindle.setValue(QStringLiteral("Measure"), RegistryValue::fromText(QStringLiteral("mm")));
    // Meets the value set as "Measure": the data becomes "in", while the first spelling of the
    // name stays.
    brindle.setValue(QStringLiteral("MEASURE"), RegistryValue::fromText(QStringLiteral("in")));
    // The path exists already in another letter case, so this must neither add a second key nor
    // respell the first.
    root.createPath(RegistryPath(u"\\SOFTWARE\\quillon"));

    EXPECT_EQ(root.subKeyNames(), QStringList{QStringLiteral("Software")});
    EXPECT_EQ(root.find(RegistryPath(u"software/QUILLON"))->subKeyNames(), QStringList{QStringLiteral("Brindle")});
    EXPECT_EQ(brindle.valueNames(), QStringList{QStringLiteral("Measure")});
    EXPECT_EQ(brindle.value(u"measure")->text(), QStringLiteral("in"));

    // Takes Brindle along with its parent. The reference brindle is not used past this point.
    EXPECT_TRUE(root.find(RegistryPath(u"\\Software"))->deleteSubKey(u"QUILLON"));
    EXPECT_EQ(root.find(RegistryPath(u"\\Software\\Quillon\\Brindle")), nullptr);
    // Deleting what is already gone reports false. Software itself must have outlived the deletion
    // below it, or subKey would give nothing to call.
    EXPECT_FALSE(root.subKey(u"Software")->deleteSubKey(u"Quillon"));
    // A separator cannot be part of a key name: a path holding it would split into "a" and "b" and
    // never reach such a key.
    EXPECT_THROW(root.createSubKey(QStringLiteral("a\\b")), EAssertionFailed);
}

TEST(RegistryKey, PathsSplitOnEitherSeparatorAndSkipEmptyParts) {
    EXPECT_EQ(RegistryPath(u"\\Software\\Quillon\\Brindle"),
              (QStringList{QStringLiteral("Software"), QStringLiteral("Quillon"), QStringLiteral("Brindle")}));
    // Both separators may be mixed in one path; the doubled slash and the trailing backslash would
    // each give an empty part if they counted.
    EXPECT_EQ(RegistryPath(u"Software//Quillon\\"), (QStringList{QStringLiteral("Software"), QStringLiteral("Quillon")}));
    EXPECT_TRUE(RegistryPath(u"\\").isEmpty());
    EXPECT_TRUE(RegistryPath(u"").isEmpty());
}

TEST(RegistryFile, EveryValueSurvivesTheTextForm) {
    RegistryKey root;
    // A value may have an empty name, unlike a key, whose empty name the parser leaves out as
    // unreadable.
    root.setValue(QString(), RegistryValue::fromText(QStringLiteral("default value of the top key")));
    RegistryKey& key = root.createPath(RegistryPath(u"\\Software\\Quillon\\Brindle\\Gallery\\History"));
    // Characters that JSON must escape, next to some that need two, three and four bytes in UTF-8.
    // The zero character is put in through %1, and the last character takes two QChars.
    key.setValue(QStringLiteral("Text"), RegistryValue::fromText(QStringLiteral("quote \" backslash \\ tab\t cr\r lf\n nul%1 é € 😀").arg(QChar(0))));
    key.setValue(QStringLiteral("Empty"), RegistryValue::fromText(QString()));
    key.setValue(QStringLiteral("Min"), RegistryValue::fromInteger(INT32_MIN));
    key.setValue(QStringLiteral("Max"), RegistryValue::fromInteger(INT32_MAX));
    // The length is given because the data holds zero bytes: without it QByteArray would stop
    // after the first byte.
    key.setValue(QStringLiteral("Rect"), RegistryValue::fromBinary(QByteArray("\x0a\x00\x00\x00\xff\xff\xff\xff", 8)));
    key.setValue(QStringLiteral("NoBytes"), RegistryValue::fromBinary(QByteArray()));
    // A key with neither values nor subkeys must be written too, though nothing below it would
    // bring it back.
    root.createPath(RegistryPath(u"\\Software\\Microsoft"));

    const QByteArray text = FormatRegistryFile(root);
    const auto back = ParseRegistryFile(text);
    ASSERT_TRUE(back.has_value()) << text.constData();
    EXPECT_EQ(*back, root);
    // Compares lists, so the values must also return in the order in which they were set.
    EXPECT_EQ(back->find(RegistryPath(u"\\Software\\Quillon\\Brindle\\Gallery\\History"))->valueNames(),
              key.valueNames());
    EXPECT_TRUE(text.contains("\"binary\": \"0a000000ffffffff\"")) << "binary data is readable hexadecimal";
    EXPECT_TRUE(text.contains("é € 😀")) << "text stays readable UTF-8";
}

TEST(RegistryFile, TextThatIsNoHiveIsRefused) {
    // These fail as a whole: broken syntax, a top level that is no object, a foreign format name,
    // another version. The last one has a readable value "a" but a stray comma after it, and
    // nothing is rescued from it: single entries are left out only where the JSON itself is sound.
    const char* const damaged[] = {
        "{",
        "[]",
        "not a hive",
        R"({"format": "Other", "version": 1})",
        R"({"format": "Brindle registry hive", "version": 2})",
        R"({"format": "Brindle registry hive", "version": 1, "values": [{"name": "a", "integer": 1}, ]})",
    };
    for (const char* text : damaged)
        EXPECT_FALSE(ParseRegistryFile(text).has_value()) << text;
}

// One entry that cannot be read costs that entry alone: the rest of the hive
// is read, and what was left out is named by its path.
TEST(RegistryFile, EntriesThatCannotBeReadAreLeftOutAndNamed) {
    // Each fragment becomes part of the key "Software". An entry is refused when it has no data or
    // two kinds of data, data of the wrong type, a fraction or a number of 2^32 or more as
    // integer, an odd count of hex digits or other letters as binary, a name with a separator, or
    // a name already taken in any letter case.
    const struct {
        const char* entries; // beside a good value "Keep" of the key "\Software\Good"
        // Paths in file order. A list of the wrong type is named by the key that holds it, and an
        // entry without a usable name by that key and a bare backslash, so two of them give the
        // same path twice.
        QStringList unread;
    } cases[] = {
        {R"("values": {})", {"\\Software"}},
        {R"("values": [{"name": "a"}])", {"\\Software\\a"}},
        {R"("values": [3, {"name": 1, "text": "x"}])", {"\\Software\\", "\\Software\\"}},
        {R"("values": [{"name": "a", "text": 1}])", {"\\Software\\a"}},
        {R"("values": [{"name": "a", "text": "x", "integer": 1}])", {"\\Software\\a"}},
        {R"("values": [{"name": "a", "integer": 1.5}, {"name": "b", "integer": "12"}])",
         {"\\Software\\a", "\\Software\\b"}},
        {R"("values": [{"name": "a", "integer": 4294967296}])", {"\\Software\\a"}},
        {R"("values": [{"name": "a", "binary": "abc"}, {"name": "b", "binary": "zz"}])",
         {"\\Software\\a", "\\Software\\b"}},
        {R"("values": [{"name": "a", "text": ""}, {"name": "A", "text": "second"}])", {"\\Software\\A"}},
        {R"("keys": [{"name": "a/b"}, {"name": ""}, {"name": "good"}, {"name": "GOOD", "values": []}])",
         {"\\Software\\a/b", "\\Software\\", "\\Software\\GOOD"}},
        {R"("keys": {"name": "k"})", {"\\Software"}},
    };
    for (const auto& c : cases) {
        // The fragment is closed by the brace after it, and "Good" follows as a sibling, so
        // reading must go on past the damage to reach "Keep".
        const QByteArray text =
            QByteArray(R"({"format": "Brindle registry hive", "version": 1, "keys": [{"name": "Software", )") +
            c.entries + R"(}, {"name": "Good", "values": [{"name": "Keep", "integer": 7}]}]})";
        // Declared inside the loop, so that no path can be left over from the case before.
        QStringList unread;
        const auto root = ParseRegistryFile(text, &unread);
        ASSERT_TRUE(root.has_value()) << text.constData();
        EXPECT_EQ(unread, c.unread) << text.constData();
        EXPECT_EQ(root->find(RegistryPath(u"\\Good"))->value(u"Keep")->integer(), 7) << text.constData();
        // Even when its whole list is unusable, the key itself stays.
        EXPECT_NE(root->find(RegistryPath(u"\\Software")), nullptr) << text.constData();
    }

    // What is read of a key is kept, first of a name first.
    QStringList unread;
    const auto root = ParseRegistryFile(
        R"({"format": "Brindle registry hive", "version": 1, "values": [{"name": "a", "text": "first"},
            {"name": "A", "text": "second"}, {"name": "b", "integer": "1O"}, {"name": "c", "integer": 10}]})",
        &unread);
    ASSERT_TRUE(root.has_value());
    // "A" is refused as a second "a", and "b" because its integer is given as a string; "c" after
    // them is still read.
    EXPECT_EQ(unread, (QStringList{"\\A", "\\b"}));
    EXPECT_EQ(root->valueNames(), (QStringList{"a", "c"}));
    EXPECT_EQ(root->value(u"a")->text(), "first");
}

TEST(RegistryFile, EmptyTextIsAnEmptyHiveAndLargeIntegersKeepTheirBits) {
    // Blank text counts as a hive with nothing in it, unlike other text that is no JSON, which is
    // refused.
    ASSERT_TRUE(ParseRegistryFile(" \r\n").has_value());
    EXPECT_EQ(*ParseRegistryFile(""), RegistryKey());
    const auto hive = ParseRegistryFile(
        R"({"format": "Brindle registry hive", "version": 1, "values": [{"name": "a", "integer": 4294967295}]})");
    ASSERT_TRUE(hive.has_value());
    // 4294967295 is 2^32 - 1, all 32 bits set, which as a signed 32-bit integer is -1. One more no
    // longer fits and is refused as an entry.
    EXPECT_EQ(hive->value(u"a")->integer(), -1);
}

// GoogleTest builds a new fixture object for each test, so no test finds the hive of another.
class RegistryHiveTest : public testing::Test {
protected:
    TestFolder m_folder;
    QString hivePath() const { return m_folder.file(QStringLiteral("hive/user-registry.json")); }
    // Each call makes a new object over the same path, which stands for another user of the hive.
    // The timeout limits how long a change waits for the lock.
    RegistryHive hive(std::chrono::milliseconds timeout = RegistryHive::kDefaultLockTimeout) const {
        return RegistryHive(hivePath(), timeout);
    }
};

TEST_F(RegistryHiveTest, ChangesAreStoredAndSeenByEveryReader) {
    RegistryHive writer = hive();
    EXPECT_FALSE(writer.keyExists(u"\\Software"));
    EXPECT_TRUE(writer.read() == RegistryKey()) << "a missing file is an empty hive";

    EXPECT_TRUE(writer.setValue(u"\\Software\\Quillon\\Brindle", QStringLiteral("Measure"), RegistryValue::fromText(QStringLiteral("mm"))));
    EXPECT_TRUE(writer.setValue(u"\\Software\\Quillon", QStringLiteral("RecycleBinTL"), RegistryValue::fromBinary(QByteArray(8, '\1'))));
    EXPECT_TRUE(writer.createKey(u"\\Software\\Quillon\\Brindle\\Help"));

    // Made before the deletions below and asked again after them, so it must notice changes that
    // another object stores later.
    const RegistryHive reader = hive();
    EXPECT_EQ(reader.value(u"\\SOFTWARE\\quillon\\brindle", u"measure"), RegistryValue::fromText(QStringLiteral("mm")));
    EXPECT_EQ(reader.subKeyNames(u"\\Software\\Quillon"), QStringList{QStringLiteral("Brindle")});
    EXPECT_EQ(reader.valueNames(u"\\Software\\Quillon"), QStringList{QStringLiteral("RecycleBinTL")});
    EXPECT_TRUE(reader.keyExists(u"\\Software\\Quillon\\Brindle\\Help"));

    EXPECT_TRUE(writer.deleteValue(u"\\Software\\Quillon", u"recyclebintl"));
    // False here means that there was nothing left to delete, in whatever spelling.
    EXPECT_FALSE(writer.deleteValue(u"\\Software\\Quillon", u"RecycleBinTL"));
    EXPECT_TRUE(writer.deleteKey(u"\\Software\\Quillon\\Brindle"));
    EXPECT_FALSE(writer.deleteKey(u"\\Software\\Quillon\\Brindle"));
    // The top key cannot be deleted, even though its path is valid.
    EXPECT_FALSE(writer.deleteKey(u"\\"));
    EXPECT_FALSE(reader.keyExists(u"\\Software\\Quillon\\Brindle\\Help"));
    EXPECT_TRUE(reader.keyExists(u"\\Software\\Quillon"));
}

TEST_F(RegistryHiveTest, DamagedHiveReadsEmptyAndIsKeptWhenWrittenOver) {
    // The list is never closed, so the text is refused as a whole and reads as an empty hive.
    const QByteArray damaged = "{\"format\": \"Brindle registry hive\", \"version\": 1, \"values\": [";
    m_folder.write(QStringLiteral("hive/user-registry.json"), damaged);
    RegistryHive registry = hive();
    EXPECT_TRUE(registry.read() == RegistryKey());
    EXPECT_FALSE(registry.value(u"", u"anything").has_value());

    // The change starts from an empty tree, so writing it would destroy the damaged text for good;
    // that text has to be copied first.
    ASSERT_TRUE(registry.setValue(u"\\Software", QStringLiteral("Fresh"), RegistryValue::fromInteger(1)));
    // The end of the copy's name is not fixed, hence the pattern.
    const QStringList copies = QDir(m_folder.file(QStringLiteral("hive")))
                                   .entryList({QStringLiteral("user-registry.json.damaged-*")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(m_folder.read(QStringLiteral("hive/") + copies[0]), damaged);
    EXPECT_EQ(registry.value(u"\\Software", u"Fresh"), RegistryValue::fromInteger(1));

    // The hive is sound again: the next change keeps no further copy.
    ASSERT_TRUE(registry.setValue(u"\\Software", QStringLiteral("Next"), RegistryValue::fromInteger(2)));
    EXPECT_EQ(QDir(m_folder.file(QStringLiteral("hive"))).entryList({QStringLiteral("*.damaged-*")}, QDir::Files).size(), 1);
}

TEST_F(RegistryHiveTest, ChangeFailsWhileAnotherHoldsTheLockOrTheFolderCannotBeMade) {
    // A short wait keeps the change that must fail from holding up the test.
    RegistryHive registry = hive(30ms);
    ASSERT_TRUE(registry.setValue(u"\\Software", QStringLiteral("Old"), RegistryValue::fromInteger(1)));
    {
        // The same lock file that a change takes: the hive's path with ".lock" added. Getting it
        // at once shows that the change before has let go of it. The destructor unlocks at the end
        // of the block, which lets the next change through.
        QLockFile other(hivePath() + QStringLiteral(".lock"));
        ASSERT_TRUE(other.tryLock(0));
        EXPECT_FALSE(registry.setValue(u"\\Software", QStringLiteral("New"), RegistryValue::fromInteger(2)));
        EXPECT_EQ(registry.value(u"\\Software", u"Old"), RegistryValue::fromInteger(1)) << "reads do not wait";
    }
    EXPECT_TRUE(registry.setValue(u"\\Software", QStringLiteral("New"), RegistryValue::fromInteger(2)));

    m_folder.write(QStringLiteral("file"), "a file where the hive's folder should be");
    // The parent folder would have to lie below a plain file, so it cannot be created. The change
    // reports false instead of throwing, and reading finds an empty hive.
    RegistryHive blocked(m_folder.file(QStringLiteral("file/hive/user-registry.json")), 30ms);
    EXPECT_FALSE(blocked.setValue(u"\\Software", QStringLiteral("Value"), RegistryValue::fromInteger(1)));
    EXPECT_FALSE(blocked.keyExists(u"\\Software"));
}

// A change must read the file, alter it and write it back under one lock. If two processes read
// the same version, the later write would drop the value of the earlier one, and fewer than 80
// would remain.
TEST_F(RegistryHiveTest, ProcessesWritingAtOnceLoseNoValue) {
    constexpr int kProcesses = 4;
    constexpr int kValuesEach = 20;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The wait is long because four processes compete for the lock and a change that runs
            // out of time would count as failed.
            RegistryHive registry(hivePath(), 20s);
            bool ok = true;
            // The call stands to the left of &&, so the remaining values are still stored after
            // one has failed.
            for (int i = 0; i < kValuesEach; ++i)
                ok = registry.setValue(u"\\Software\\Shared", QStringLiteral("p%1v%2").arg(p).arg(i),
                                       RegistryValue::fromInteger(p * 1000 + i)) && ok;
            // A failed expectation in the child would not reach the parent, so the exit status
            // carries the result. _exit also skips the fixture's teardown and the exit handlers,
            // which belong to the parent.
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Kept in a local because shared points into it.
    const RegistryKey root = hive().read();
    const RegistryKey* shared = root.find(RegistryPath(u"\\Software\\Shared"));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->valueCount(), kProcesses * kValuesEach);
    // Process 3, value 19: 3 * 1000 + 19.
    EXPECT_EQ(shared->value(u"p3v19")->integer(), 3019);
}

// A key of n values once took n^2 comparisons to parse (40,000 values a
// minute); each name is now found at once, letter case aside.
TEST(RegistryFile, AKeyOfManyValuesParsesWithEveryNameFoundAndDuplicatesRefused) {
    // Left without its closing "]}", so that the same text can be ended as it is or after one more
    // entry.
    QByteArray text = "{\"format\": \"Brindle registry hive\", \"version\": 1, \"values\": [";
    constexpr int kCount = 50000;
    // The comma goes before each entry but the first, since a trailing one would make the whole
    // text unreadable.
    for (int i = 0; i < kCount; ++i)
        text += (i ? ", " : "") + QByteArray("{\"name\": \"Value") + QByteArray::number(i) + "\", \"integer\": " +
                QByteArray::number(i) + "}";
    const auto root = ParseRegistryFile(text + "]}");
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->valueCount(), kCount);
    EXPECT_EQ(root->value(u"VALUE49999")->integer(), 49999);
    EXPECT_EQ(root->valueNames().at(1234), QStringLiteral("Value1234"));
    QStringList unread;
    const auto withDuplicate = ParseRegistryFile(text + ", {\"name\": \"value7\", \"integer\": 0}]}", &unread);
    ASSERT_TRUE(withDuplicate.has_value());
    // The path has the spelling of the refused entry, not of "Value7", which was read first and
    // keeps its 7.
    EXPECT_EQ(unread, QStringList{"\\value7"}) << "a second value of a name is left out";
    EXPECT_EQ(withDuplicate->value(u"Value7")->integer(), 7);

    // Deleting keeps the rest found where they are.
    RegistryKey key = *root;
    // Removing the first value moves all later ones up by one: a lookup that still used the old
    // positions would find 2 for "Value1" and run past the end for "Value49999".
    EXPECT_TRUE(key.deleteValue(u"value0"));
    EXPECT_EQ(key.value(u"Value1")->integer(), 1);
    EXPECT_EQ(key.value(u"Value49999")->integer(), 49999);
    // After a deletion the name is new: it goes to the end and takes this spelling, whereas
    // setting an existing value keeps the old one.
    key.setValue(QStringLiteral("value0"), RegistryValue::fromInteger(-1));
    EXPECT_EQ(key.valueNames().last(), QStringLiteral("value0"));
}

// The hive is parsed once for each version of its file, and a version written
// by another process, or changed in place by hand, is always seen.
TEST_F(RegistryHiveTest, ChangesFromOutsideAreSeenThoughTheFileIsParsedOncePerVersion) {
    RegistryHive registry = hive();
    ASSERT_TRUE(registry.setValue(u"\\Software", QStringLiteral("Count"), RegistryValue::fromInteger(1)));
    EXPECT_EQ(registry.value(u"\\Software", u"Count"), RegistryValue::fromInteger(1));

    // Another writer replaces the file whole.
    RegistryKey other = registry.read();
    other.createPath({QStringLiteral("Software")}).setValue(QStringLiteral("Count"), RegistryValue::fromInteger(2));
    // Goes around the hive object and its lock, as a foreign program would.
    m_folder.write(QStringLiteral("hive/user-registry.json"), FormatRegistryFile(other));
    EXPECT_EQ(hive().value(u"\\Software", u"Count"), RegistryValue::fromInteger(2));

    // A change in place of the same size.
    QByteArray text = m_folder.read(QStringLiteral("hive/user-registry.json"));
    // Relies on the formatter's single space after the colon; with other spacing nothing would be
    // replaced and the check for 3 would fail.
    text.replace("\"integer\": 2", "\"integer\": 3");
    QFile file(hivePath());
    // ReadWrite does not truncate, so the same file is overwritten from its start and keeps its
    // size. Telling versions apart by size or file identity alone would miss this change.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(text);
    file.close();
    EXPECT_EQ(registry.value(u"\\Software", u"Count"), RegistryValue::fromInteger(3));

    // A change stored here builds on what the other writer left.
    ASSERT_TRUE(registry.setValue(u"\\Software", QStringLiteral("Mine"), RegistryValue::fromInteger(4)));
    EXPECT_EQ(hive().value(u"\\Software", u"Count"), RegistryValue::fromInteger(3));
    // Parses the bytes on disk directly, so the value cannot come from anything a hive object
    // remembers.
    EXPECT_EQ(ParseRegistryFile(m_folder.read(QStringLiteral("hive/user-registry.json")))
                  ->find({QStringLiteral("Software")})->value(u"Mine")->integer(), 4);
}

TEST_F(RegistryHiveTest, ADamagedHiveIsSetAsideOnRequest) {
    EXPECT_EQ(hive().setDamagedAside().keptAs, QString()) << "no file, nothing set aside";
    m_folder.write(QStringLiteral("hive/user-registry.json"), "not a hive");
    // Nothing in this text can be read, so the file is moved away whole and no hive is left at the
    // path.
    const RegistryHive::SetAside setAside = hive().setDamagedAside();
    const QString kept = setAside.keptAs;
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_TRUE(setAside.unread.isEmpty()) << "nothing of it was read";
    EXPECT_TRUE(kept.startsWith(hivePath() + QStringLiteral(".damaged-")));
    EXPECT_EQ(m_folder.read(QFileInfo(kept).fileName().prepend(QStringLiteral("hive/"))), "not a hive");
    EXPECT_FALSE(QFileInfo::exists(hivePath()));
    ASSERT_TRUE(hive().setValue(u"\\Software", QStringLiteral("Fresh"), RegistryValue::fromInteger(1)));
    // A sound hive stays where it is, and the empty name says so.
    EXPECT_EQ(hive().setDamagedAside().keptAs, QString());
}

// One mistyped value costs that value alone: the rest is read, and neither a
// change nor setting the damage aside writes over the good values.
TEST_F(RegistryHiveTest, AHiveDamagedInPartReadsTheRestAndKeepsItWhenWritten) {
    const QByteArray damaged =
        R"({"format": "Brindle registry hive", "version": 1, "keys": [{"name": "Software", "values": [)"
        R"({"name": "Folder", "text": "/home/anna/Workshop"}, {"name": "Zoom", "integer": "12"}]}]})";
    // Lists the folder anew at each call, so later checks see copies made in between.
    const auto copies = [this] {
        return QDir(m_folder.file(QStringLiteral("hive"))).entryList({QStringLiteral("*.damaged-*")}, QDir::Files);
    };
    const RegistryValue folder = RegistryValue::fromText(QStringLiteral("/home/anna/Workshop"));
    // Without the request, the change itself must keep the copy; with it, the copy exists already
    // and the change must add none. Both ways end with one copy.
    for (const bool setAsideFirst : {false, true}) {
        SCOPED_TRACE(setAsideFirst);
        // Clears the copy of the round before, which would otherwise make the count two.
        for (const QString& copy : copies())
            QFile::remove(m_folder.file(QStringLiteral("hive/") + copy));
        m_folder.write(QStringLiteral("hive/user-registry.json"), damaged);
        RegistryHive registry = hive();
        EXPECT_EQ(registry.value(u"\\Software", u"Folder"), folder);
        EXPECT_FALSE(registry.value(u"\\Software", u"Zoom").has_value());

        if (setAsideFirst) {
            const RegistryHive::SetAside setAside = registry.setDamagedAside();
            EXPECT_EQ(setAside.unread, QStringList{"\\Software\\Zoom"});
            // value(0) gives an empty string when there is no copy, so the check fails instead of
            // the test crashing.
            EXPECT_EQ(setAside.keptAs, m_folder.file(QStringLiteral("hive/") + copies().value(0)));
            EXPECT_EQ(registry.setDamagedAside().keptAs, QString()) << "the hive is sound again";
        }
        ASSERT_TRUE(registry.setValue(u"\\Software", QStringLiteral("Fresh"), RegistryValue::fromInteger(1)));
        ASSERT_EQ(copies().size(), 1);
        EXPECT_EQ(m_folder.read(QStringLiteral("hive/") + copies()[0]), damaged);
        // Asked through new objects, so both the old good value and the new one must have reached
        // the file.
        EXPECT_EQ(hive().value(u"\\Software", u"Folder"), folder);
        EXPECT_EQ(hive().value(u"\\Software", u"Fresh"), RegistryValue::fromInteger(1));
    }
}
