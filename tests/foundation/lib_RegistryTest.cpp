/*
 * Checks the helpers that read and write single registry values and numbered string lists. Values
 * are prepared or inspected directly through RegistryHive, so each helper is tested against what
 * is really stored and not only against its own counterpart. The readers do not report failure
 * alike: strings, booleans and integers fall back to a default, binary reads return false, and
 * lists come back empty. The sandbox supplies the hives and can block the machine root to make
 * access fail.
 */
#include "foundation/files/lib_Registry.h"

#include "tests/support/RegistrySandbox.h"
#include "platform/Geometry.h"

#include <functional>

namespace {

const QString kKey = QStringLiteral("\\Software\\Quillon\\Brindle");
const auto kUser = RegistryRoot::CurrentUser;
const auto kMachine = RegistryRoot::LocalMachine;

// ASSERT_TRUE returns from this helper only, so after a failed write the calling test still goes
// on.
void store(const QString& key, const QString& name, const RegistryValue& value) {
    ASSERT_TRUE(RegistryHive(kUser).setValue(key, name, value));
}

} // namespace

using LibRegistry = RegistrySandbox;

TEST_F(LibRegistry, StringsGiveEmptyTextWhenMissingAndTheDefaultOnlyWhenTheReadFails) {
    // The key can be read but has no such value, so the result is empty text and the default "in"
    // is not used.
    EXPECT_EQ(ReadRegistryString(kUser, kKey, QStringLiteral("Measure"), QStringLiteral("in")), QString());
    WriteRegistryString(kUser, kKey, QStringLiteral("Measure"), QStringLiteral("mm"));
    // Value names are matched without regard to case.
    EXPECT_EQ(ReadRegistryString(kUser, kKey, QStringLiteral("MEASURE"), QStringLiteral("in")), QStringLiteral("mm"));

    store(kKey, QStringLiteral("Number"), RegistryValue::fromInteger(3));
    // A value of another type counts as a failed read: the 3 is not turned into text.
    EXPECT_EQ(ReadRegistryString(kUser, kKey, QStringLiteral("Number"), QStringLiteral("in")), QStringLiteral("in"));

    blockMachineHive();
    EXPECT_EQ(ReadRegistryString(kMachine, kKey, QStringLiteral("Style"), QStringLiteral("mm")), QStringLiteral("mm"));
}

TEST_F(LibRegistry, BooleansAndIntegersTakeTheDefaultUnlessAnIntegerIsStored) {
    EXPECT_TRUE(ReadRegistryBool(kUser, kKey, QStringLiteral("Sounds"), true));
    EXPECT_EQ(ReadRegistryInteger(kUser, kKey, QStringLiteral("Width"), 42), 42);

    WriteRegistryBool(kUser, kKey, QStringLiteral("Sounds"), false);
    EXPECT_FALSE(ReadRegistryBool(kUser, kKey, QStringLiteral("Sounds"), true));
    // Booleans have no type of their own and are stored as the integers 0 and 1.
    EXPECT_EQ(RegistryHive(kUser).value(kKey, u"Sounds"), RegistryValue::fromInteger(0));
    WriteRegistryBool(kUser, kKey, QStringLiteral("Sounds"), true);
    EXPECT_EQ(RegistryHive(kUser).value(kKey, u"Sounds"), RegistryValue::fromInteger(1));
    store(kKey, QStringLiteral("Music"), RegistryValue::fromInteger(-7));
    // Any integer but 0 reads as true. The default is false, so the result can only come from the
    // stored -7.
    EXPECT_TRUE(ReadRegistryBool(kUser, kKey, QStringLiteral("Music"), false));

    WriteRegistryInteger(kUser, kKey, QStringLiteral("Width"), -5);
    EXPECT_EQ(ReadRegistryInteger(kUser, kKey, QStringLiteral("width"), 42), -5);

    store(kKey, QStringLiteral("Text"), RegistryValue::fromText(QStringLiteral("1")));
    store(kKey, QStringLiteral("Bytes"), RegistryValue::fromBinary(QByteArray(4, '\1')));
    // The type decides, not the content: neither the text "1" nor four bytes are taken as an
    // integer. Reading with both defaults shows that the default is returned and not some fixed
    // answer.
    for (const QString& name : {QStringLiteral("Text"), QStringLiteral("Bytes")}) {
        EXPECT_TRUE(ReadRegistryBool(kUser, kKey, name, true)) << qPrintable(name);
        EXPECT_FALSE(ReadRegistryBool(kUser, kKey, name, false)) << qPrintable(name);
        EXPECT_EQ(ReadRegistryInteger(kUser, kKey, name, 42), 42) << qPrintable(name);
    }

    blockMachineHive();
    // A write to the blocked root must not throw; it just has no effect, and the read below gives
    // the default.
    WriteRegistryInteger(kMachine, kKey, QStringLiteral("Width"), 1);
    EXPECT_EQ(ReadRegistryInteger(kMachine, kKey, QStringLiteral("Width"), 42), 42);
    EXPECT_TRUE(ReadRegistryBool(kMachine, kKey, QStringLiteral("Sounds"), true));
}

TEST_F(LibRegistry, BinaryValuesAreReadOnlyWhenTheSizeMatches) {
    const TRect rect(10, -20, 300, 400);
    WriteRegistryBinary(kUser, kKey, QStringLiteral("MainPanelRect"), &rect, sizeof rect);
    // The bytes are the rectangle's memory as it stands, four 32-bit little-endian integers:
    // 0a000000 is 10, ecffffff is -20, 2c010000 is 300 and 90010000 is 400. A change to the layout
    // of TRect would therefore make stored values unreadable.
    EXPECT_EQ(RegistryHive(kUser).value(kKey, u"MainPanelRect")->binary().toHex(),
              "0a000000ecffffff2c01000090010000");
    TRect back;
    EXPECT_TRUE(ReadRegistryBinary(kUser, kKey, QStringLiteral("MainPanelRect"), &back, sizeof back));
    EXPECT_EQ(back, rect);

    const TPoint point(7, 8);
    WriteRegistryBinary(kUser, kKey, QStringLiteral("Short"), &point, sizeof point);
    store(kKey, QStringLiteral("Long"), RegistryValue::fromBinary(QByteArray(20, '\1')));
    // The text has 16 characters, as many as TRect has bytes, so a check of the length alone could
    // let it through.
    store(kKey, QStringLiteral("Text"), RegistryValue::fromText(QStringLiteral("0123456789abcdef")));
    for (const QString& name : {QStringLiteral("Short"), QStringLiteral("Long"), QStringLiteral("Text"), QStringLiteral("Missing")}) {
        // A failed read must leave the buffer alone, so a caller can fill it with a default
        // beforehand.
        TRect untouched(1, 2, 3, 4);
        EXPECT_FALSE(ReadRegistryBinary(kUser, kKey, name, &untouched, sizeof untouched)) << qPrintable(name);
        EXPECT_EQ(untouched, TRect(1, 2, 3, 4)) << qPrintable(name);
    }
}

TEST_F(LibRegistry, ReadingAValueCreatesItsKey) {
    const std::function<void(const QString&)> readers[] = {
        [](const QString& key) { ReadRegistryBool(kUser, key, QStringLiteral("v"), false); },
        [](const QString& key) { ReadRegistryInteger(kUser, key, QStringLiteral("v"), 0); },
        [](const QString& key) { ReadRegistryString(kUser, key, QStringLiteral("v"), QString()); },
        [](const QString& key) {
            char byte;
            ReadRegistryBinary(kUser, key, QStringLiteral("v"), &byte, 1);
        },
    };
    int n = 0;
    for (const auto& read : readers) {
        // Each reader gets a path of its own with two missing levels, so no key is left over from
        // the reader before it.
        const QString key = kKey + QStringLiteral("\\Reader%1\\Inner").arg(n++);
        read(key);
        EXPECT_TRUE(RegistryHive(kUser).keyExists(key)) << qPrintable(key);
        // Only the key is created. The default handed to the reader is not stored as a value.
        EXPECT_TRUE(RegistryHive(kUser).valueNames(key).isEmpty());
    }
}

TEST_F(LibRegistry, StringListsRoundTripAndAShorterListLeavesNothingBehind) {
    const QString fonts = kKey + QStringLiteral("\\Fonts");
    // This value shares the key but not the prefix "font", so rewriting the list must not touch
    // it.
    store(fonts, QStringLiteral("Other"), RegistryValue::fromText(QStringLiteral("kept")));
    WriteRegistryStringList({"Arial", "Times", "", "Courier", "Verdana"}, fonts, QStringLiteral("font"));
    // The old entry shows that reading replaces the contents of the list and does not append to
    // them.
    QStringList list{QStringLiteral("stale")};
    ReadRegistryStringList(list, fonts, QStringLiteral("font"));
    EXPECT_EQ(list, (QStringList{"Arial", "Times", "", "Courier", "Verdana"}));

    WriteRegistryStringList({"Georgia", "Tahoma"}, fonts, QStringLiteral("font"));
    // The first list went up to font4. Writing two lines has to remove font2, font3 and font4,
    // otherwise they would stay in the key unnoticed, beyond the count.
    EXPECT_EQ(RegistryHive(kUser).valueNames(fonts), (QStringList{"Other", "fontCount", "font0", "font1"}));
    EXPECT_EQ(RegistryHive(kUser).value(fonts, u"fontCount"), RegistryValue::fromInteger(2));
    ReadRegistryStringList(list, fonts, QStringLiteral("font"));
    EXPECT_EQ(list, (QStringList{"Georgia", "Tahoma"}));
}

TEST_F(LibRegistry, StringListReadsEmptyWhenAnythingFails) {
    const QString key = kKey + QStringLiteral("\\Lists");
    QStringList list{QStringLiteral("stale")};
    ReadRegistryStringList(list, key, QStringLiteral("item"));
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(RegistryHive(kUser).keyExists(key)) << "reading a list does not create its key";

    store(key, QStringLiteral("item0"), RegistryValue::fromText(QStringLiteral("no count")));
    // Only the count makes a list: item0 exists but is not looked for without it.
    ReadRegistryStringList(list, key, QStringLiteral("item"));
    EXPECT_TRUE(list.isEmpty());

    // With a count of 3 the indices 0 to 2 are read, and item1 is the gap between two stored
    // texts.
    store(key, QStringLiteral("itemCount"), RegistryValue::fromInteger(3));
    store(key, QStringLiteral("item2"), RegistryValue::fromText(QStringLiteral("third")));
    ReadRegistryStringList(list, key, QStringLiteral("item"));
    EXPECT_EQ(list, (QStringList{"no count", "", "third"})) << "a missing text is an empty line";

    store(key, QStringLiteral("item1"), RegistryValue::fromInteger(5));
    ReadRegistryStringList(list, key, QStringLiteral("item"));
    EXPECT_TRUE(list.isEmpty()) << "a text of another type fails the whole list";

    // A missing text normally gives an empty line, so this count taken at its word would produce
    // over two billion of them.
    store(key, QStringLiteral("hugeCount"), RegistryValue::fromInteger(INT32_MAX));
    ReadRegistryStringList(list, key, QStringLiteral("huge"));
    EXPECT_TRUE(list.isEmpty()) << "a damaged count is not read as millions of lines";
}

TEST_F(LibRegistry, DeletingAListGoesOnPastItsCountWhileValuesFollow) {
    const QString key = kKey + QStringLiteral("\\Gallery\\History");
    for (const QString name : {"Count", "Counter", "0", "1", "2", "3", "4", "6", "s", "01"})
        store(key, QStringLiteral("Folder") + name, RegistryValue::fromText(name));
    // This replaces the text that the loop stored under the same name, because the count must be
    // an integer.
    store(key, QStringLiteral("FolderCount"), RegistryValue::fromInteger(2));

    // The count of 2 covers Folder0 and Folder1. Deleting goes on with 2, 3 and 4 and stops at the
    // missing 5, so Folder6 stays. Folder01, Folders and FolderCounter only share the prefix and
    // are not numbered entries. The lower-case prefix finds the values all the same.
    DeleteRegistryStringList(key, QStringLiteral("folder"));
    EXPECT_EQ(RegistryHive(kUser).valueNames(key), (QStringList{"FolderCounter", "Folder6", "Folders", "Folder01"}));

    // The first call removed the count as well, so this one finds no list although Folder6 is
    // still there.
    DeleteRegistryStringList(key, QStringLiteral("Folder"));
    EXPECT_EQ(RegistryHive(kUser).valueNames(key).size(), 4) << "without a count nothing is deleted";
    // Deleting from a key that does not exist must not create it, unlike reading a single value.
    DeleteRegistryStringList(kKey + QStringLiteral("\\Missing"), QStringLiteral("Folder"));
    EXPECT_FALSE(RegistryHive(kUser).keyExists(kKey + QStringLiteral("\\Missing")));
}
