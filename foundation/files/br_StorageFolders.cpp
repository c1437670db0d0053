/*
 * Answers where the user's storage folders and the shipped ones lie, from one table held for the
 * whole process. The folder getters go through table(), which loads it on first use: defaults
 * first, then the main path from the registry, then a path for each kind built from the two. A
 * folder name that the registry lacks or holds in unusable form is written back as the default, so
 * even a getter can write. The caption lookup at the end does not use the table.
 */
#include "br_StorageFolders.h"

#include "ProgramKey.h"
#include "lib_Files.h"
#include "lib_Registry.h"
#include "platform/Environment.h"
#include "platform/Errors.h"
#include "resources/strings/StorageFolderStrings.h"

#include <array>

namespace {

const QString kFoldersKey = ProgramSubKey(QStringLiteral("Folders"));
const QString kMainStorageValue = QStringLiteral("MainStorageFolder");

struct StorageTable {
    bool loaded = false;
    TFolderSetup root;
    std::array<TFolderSetup, StorageKindCount> kinds;
};

// The fixed part of the table with the default names of the current language,
// marked loaded; the paths are still to be computed.
StorageTable defaultTable() {
    const auto entry = [](const char* registryName, QString defaultName, const char* shippedFolder) {
        return TFolderSetup{QString::fromLatin1(registryName), std::move(defaultName),
                            QString::fromLatin1(shippedFolder), QString()};
    };
    // The kind is the index into this list, so the entries must keep the order of TStorageKind:
    // "NEW" stands eighth and answers to skNew = 7.
    return {
        true,
        TFolderSetup{QString(), sDefaultStorageName(), QStringLiteral("Storage"), QString()},
        {
            entry("Works", sFolderWorks(), "My Works"),
            entry("Templates", sFolderTemplates(), "Templates"),
            entry("Backgrounds", sFolderBackgrounds(), "Backgrounds"),
            entry("Pictures", sFolderPictures(), "Pictures"),
            entry("Forms", sFolderShapes(), "Forms"),
            entry("MakeUps", sFolderPageLayouts(), "My MakeUps"),
            entry("RecycleBin", sFolderRecycleBin(), "RecycleBin"),
            entry("NEW", sFolderImported(), "New"),
            entry("AddressBook", sFolderAddressBook(), "Address Book"),
        },
    };
}

QString withoutTrailingSeparators(QString path) {
    // The size test keeps the root folder: "/" stays "/", while "/data//" becomes "/data".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Needs root.Path set beforehand. With main folder "/data" and the stored name "Pictures" the path
// is "/data/Pictures"; an empty main folder adds no slash.
void computeKindPaths(StorageTable& table) {
    const QString main = AddTrailingBackslash(table.root.Path);
    for (int kind = 0; kind < StorageKindCount; ++kind)
        table.kinds[size_t(kind)].Path = main + ReadStorageFolderName(kind);
}

// Gives the table without loading it, as LoadStorageFolders needs while filling it; the getters
// use table() instead.
StorageTable& storedTable() {
    static StorageTable storage;
    return storage;
}

StorageTable& table() {
    if (!storedTable().loaded)
        LoadStorageFolders();
    return storedTable();
}

const TFolderSetup& kindEntry(int kind) {
    Check(kind >= 0 && kind < StorageKindCount, "a storage kind is 0 to 8");
    return table().kinds[size_t(kind)];
}

} // namespace

void LoadStorageFolders() {
    StorageTable& storage = storedTable();
    // This marks the table loaded before any path is computed. computeKindPaths leads back to
    // table(), which would otherwise call this function again without end.
    storage = defaultTable();
    storage.root.Path = ReadMainStorageFolder();
    computeKindPaths(storage);
}

QString ReadMainStorageFolder() {
    return ReadRegistryString(RegistryRoot::CurrentUser, kFoldersKey, kMainStorageValue, QString());
}

QString ReadStorageFolderName(int kind) {
    // Path must not be relied on here: computeKindPaths calls this while it is still filling the
    // paths.
    const TFolderSetup& entry = kindEntry(kind);
    const QString stored = ReadRegistryString(RegistryRoot::CurrentUser, kFoldersKey, entry.RegistryName, QString());
    if (IsPlainFileName(stored))
        return stored;
    WriteRegistryString(RegistryRoot::CurrentUser, kFoldersKey, entry.RegistryName, entry.DefaultName);
    return entry.DefaultName;
}

QString GetMainStorageFolder() {
    return table().root.Path;
}

void SetMainStorageFolder(const QString& path) {
    StorageTable& storage = table();
    storage.root.Path = withoutTrailingSeparators(path);
    // The kind paths contain the main path as text, so they must be rebuilt with it; this also
    // reads all nine names from the registry again.
    computeKindPaths(storage);
    WriteRegistryString(RegistryRoot::CurrentUser, kFoldersKey, kMainStorageValue, storage.root.Path);
}

QString GetStorageFolder(int kind) {
    return kindEntry(kind).Path;
}

QString GetDefaultStorageName() {
    return table().root.DefaultName;
}

QString GetShippedStorageRoot() {
    return Env::programFolder() + QLatin1Char('/') + table().root.ShippedFolder;
}

QString GetShippedStorageFolder(int kind) {
    return GetShippedStorageRoot() + QLatin1Char('/') + kindEntry(kind).ShippedFolder;
}

QString GetHelpSitePath() {
    return GetShippedStorageRoot() + QStringLiteral("/Help.site");
}

// The comparison is case-sensitive, so "Pass" gets the unknown caption.
QString GetDocumentKindCaption(const QString& kind) {
    if (kind == QLatin1String("businesscard"))
        return sKindBusinessCards();
    if (kind == QLatin1String("pass"))
        return sKindPasses();
    if (kind == QLatin1String("badge"))
        return sKindBadges();
    return sKindUnknown();
}
