/*
 * Checks where the user's folders lie. LoadStorageFolders reads a main folder and one name per
 * kind from the registry and writes the default name where the stored one is missing or unusable;
 * GetStorageFolder then joins main folder and name. SetMainStorageFolder changes the first part
 * and stores it. The registry cases look both at the returned paths and at the values left in the
 * sandbox, while the last case checks shipped folders and captions without it.
 */
#include "foundation/files/br_StorageFolders.h"

#include "tests/support/RegistrySandbox.h"
#include "foundation/files/lib_Registry.h"
#include "platform/Environment.h"
#include "platform/Errors.h"

namespace {

const QString kFolders = QStringLiteral("\\Software\\Quillon\\Brindle\\Folders");
// Both arrays are indexed by storage kind, so their order must follow the sk constants. A value
// name and its default folder can differ: Pictures goes with "Images".
const char* const kValueNames[] = {"Works", "Templates", "Backgrounds", "Pictures", "Forms",
                                   "MakeUps", "RecycleBin", "NEW", "AddressBook"};
const char* const kDefaultNames[] = {"My Projects", "Templates", "Backgrounds", "Images", "Shapes",
                                     "My Page Setups", "Recycle Bin", "New", "Address Book"};

// A missing value reads as empty text and a failed read as "?", so neither can pass for a default
// name.
QString stored(const char* name) {
    return ReadRegistryString(RegistryRoot::CurrentUser, kFolders, QString::fromLatin1(name), QStringLiteral("?"));
}

} // namespace

using StorageFolders = RegistrySandbox;

TEST_F(StorageFolders, FirstStartWritesTheDefaultNamesAndUsesBareNamesUntilTheStorageIsSet) {
    LoadStorageFolders();
    EXPECT_EQ(GetMainStorageFolder(), QString());
    for (int kind = 0; kind < StorageKindCount; ++kind) {
        EXPECT_EQ(stored(kValueNames[kind]), QString::fromUtf8(kDefaultNames[kind])) << kind;
        // With no main folder there is nothing to join, so the name comes back without a leading
        // separator.
        EXPECT_EQ(GetStorageFolder(kind), QString::fromUtf8(kDefaultNames[kind])) << kind;
    }
    EXPECT_EQ(GetDefaultStorageName(), QStringLiteral("Brindle Workshop"));

    SetMainStorageFolder(QStringLiteral("/home/ann/Documents/Brindle Workshop/"));
    // The trailing separator is dropped before the path is kept and stored, so joining a name adds
    // exactly one.
    EXPECT_EQ(GetMainStorageFolder(), QStringLiteral("/home/ann/Documents/Brindle Workshop"));
    EXPECT_EQ(GetStorageFolder(skPictures), QStringLiteral("/home/ann/Documents/Brindle Workshop/Images"));
    EXPECT_EQ(stored("MainStorageFolder"), QStringLiteral("/home/ann/Documents/Brindle Workshop"));

    // The next start finds the storage where it was left.
    LoadStorageFolders();
    EXPECT_EQ(GetStorageFolder(skAddressBook), QStringLiteral("/home/ann/Documents/Brindle Workshop/Address Book"));
    // Valid kinds run from 0 to StorageKindCount - 1; both neighbours of that range are refused.
    EXPECT_THROW(GetStorageFolder(StorageKindCount), EAssertionFailed);
    EXPECT_THROW(GetStorageFolder(-1), EAssertionFailed);
}

TEST_F(StorageFolders, StoredNamesWinUnlessTheyAreNoPlainFolderName) {
    WriteRegistryString(RegistryRoot::CurrentUser, kFolders, QStringLiteral("MainStorageFolder"), QStringLiteral("/data/Work"));
    WriteRegistryString(RegistryRoot::CurrentUser, kFolders, QStringLiteral("Pictures"), QStringLiteral("Bilder"));
    // A name must be a single path component. The backslash counts as a separator too, although
    // Linux allows it in file names.
    const QString unusable[] = {QStringLiteral(".."), QStringLiteral("."), QStringLiteral("../etc"),
                                QStringLiteral("a/b"), QStringLiteral("a\\b")};
    for (const QString& name : unusable) {
        WriteRegistryString(RegistryRoot::CurrentUser, kFolders, QStringLiteral("Works"), name);
        LoadStorageFolders();
        EXPECT_EQ(GetStorageFolder(skWorks), QStringLiteral("/data/Work/My Projects")) << qPrintable(name);
        // The unusable name is also replaced in the registry, not just ignored for this run.
        EXPECT_EQ(stored("Works"), QStringLiteral("My Projects")) << qPrintable(name);
    }
    // "Bilder" has survived all five loads, so repairing one name leaves the others alone.
    EXPECT_EQ(GetStorageFolder(skPictures), QStringLiteral("/data/Work/Bilder"));
    EXPECT_EQ(ReadStorageFolderName(skPictures), QStringLiteral("Bilder"));
}

TEST_F(StorageFolders, TheRootFolderKeepsItsSeparator) {
    SetMainStorageFolder(QStringLiteral("/"));
    // Dropping the separator here as for other folders would leave an empty path, which means that
    // no storage is set. Joining must not double it either.
    EXPECT_EQ(GetMainStorageFolder(), QStringLiteral("/"));
    EXPECT_EQ(GetStorageFolder(skTemplates), QStringLiteral("/Templates"));
}

TEST(StorageFolderNames, ShippedFoldersAndCardKindCaptions) {
    const QString shipped = Env::programFolder() + QStringLiteral("/Storage");
    EXPECT_EQ(GetShippedStorageRoot(), shipped);
    // Shipped folders have their own names: skWorks is "My Works" here but "My Projects" in the
    // user's storage.
    EXPECT_EQ(GetShippedStorageFolder(skWorks), shipped + QStringLiteral("/My Works"));
    EXPECT_EQ(GetShippedStorageFolder(skMakeUps), shipped + QStringLiteral("/My MakeUps"));
    EXPECT_EQ(GetShippedStorageFolder(skAddressBook), shipped + QStringLiteral("/Address Book"));
    EXPECT_EQ(GetHelpSitePath(), shipped + QStringLiteral("/Help.site"));

    struct Case { const char* kind; const char* caption; };
    // Kinds match by exact case, so "Badge" is unknown while "badge" is not.
    for (const Case c : {Case{"businesscard", "Business Cards"}, {"pass", "IDs"}, {"badge", "Badges"},
                         {"", "unknown"}, {"Badge", "unknown"}, {"card", "unknown"}})
        EXPECT_EQ(GetDocumentKindCaption(QString::fromLatin1(c.kind)), QString::fromLatin1(c.caption)) << c.kind;
}
