#pragma once
// The storage: the main storage folder (the "Workshop") where everything the
// user makes lives, with nine sub-folders addressed by a kind 0 to 8, and the
// read-only storage shipped in the program's folder ("Storage": the seed
// archives, the help site).
//
// The table is process-wide. The folder names are kept in the current user's
// registry under "\Software\Quillon\Brindle\Folders": "MainStorageFolder" (the
// main storage folder; empty while no storage exists) and one value per kind
// holding that kind's folder name inside the main storage folder. The names
// stored there win over the default names (which follow the interface
// language), so existing folders are never renamed.
//
// GUI thread only.

#include <QString>

// One entry of the table.
struct TFolderSetup {
    QString RegistryName;  // the registry value of the folder name (fixed)
    QString DefaultName;   // the default folder name (string table)
    QString ShippedFolder; // the sub-folder of the shipped storage (fixed)
    QString Path;          // the resolved path
};

// The storage kinds.
enum TStorageKind : int {
    skWorks = 0,
    skTemplates = 1,
    skBackgrounds = 2,
    skPictures = 3,
    skForms = 4, // shape masks
    skMakeUps = 5, // page layouts
    skRecycleBin = 6,
    skNew = 7, // imported items
    skAddressBook = 8,
};
constexpr int StorageKindCount = 9;

// Loads the table: reads the main storage folder as it stands and computes
// every kind's path as the main folder + "/" + ReadStorageFolderName(kind)
// (the bare folder names while no storage exists). Runs by itself on first use;
// the first start thus writes the nine default names into the registry.
void LoadStorageFolders();

// The "MainStorageFolder" value (its key created when missing); empty when it
// is missing or cannot be read.
QString ReadMainStorageFolder();
// The folder name of a kind as the registry holds it. When the value is empty,
// or is no plain folder name (it holds a separator, or is "." or ".."), the
// default name is returned and written to the value.
QString ReadStorageFolderName(int kind);

// The main storage folder as last read or set, without a trailing "/".
QString GetMainStorageFolder();
// Makes a path the main storage folder: stores it without trailing "/",
// recomputes every kind's path and writes "MainStorageFolder". Registry errors
// are ignored.
void SetMainStorageFolder(const QString& path);
// The resolved path of a kind.
QString GetStorageFolder(int kind);
// The default name of the main storage folder, "Brindle Workshop".
QString GetDefaultStorageName();

// The program's folder + "/Storage".
QString GetShippedStorageRoot();
// The shipped storage's sub-folder of a kind (its seed archive lies beside it
// as the sub-folder's name + ".rar").
QString GetShippedStorageFolder(int kind);
// The program's folder + "/Storage/Help.site".
QString GetHelpSitePath();

// The caption of a card kind: "businesscard", "pass" or "badge"; "unknown" for
// anything else.
QString GetDocumentKindCaption(const QString& kind);
