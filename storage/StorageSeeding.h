#pragma once
// Filling the storage folders from the seed archives shipped beside the
// program: the archive of a kind is the kind's shipped sub-folder name + ".rar"
// in the program's "Storage" folder, and it is unpacked into the kind's folder
// of the main storage folder.
//
// A folder is filled whole or marked for another try: the archive is unpacked
// into a hidden folder beside the kind's folder, which is renamed into place
// only once the archive was unpacked completely. When unpacking fails (the
// extraction module is missing, the archive is damaged), the kind's folder is
// made empty, so that the program can work with it, and holds the marker file
// kSeedPendingMarker; such a folder counts as missing, so the next start fills
// it again (what the user put there in the meantime keeps its place). A seed
// archive that is simply absent leaves its folder made empty for good.
//
// No windows here; GUI thread only (the storage folder table is).

#include <QString>

#include <functional>
#include <vector>

// The file inside a kind's folder that marks it as still waiting for its seed.
inline const QString kSeedPendingMarker = QStringLiteral(".brindle-seed-pending");

// How filling one kind's folder went.
enum class TSeedOutcome {
    Present,      // the folder was there and complete: left as it is
    Seeded,       // filled from its archive
    CreatedEmpty, // made empty: there is no seed archive for it
    NoModule,     // made empty and marked: the extraction module is not loaded
    Damaged,      // made empty and marked: the archive could not be unpacked
    NoSpace,      // made empty and marked: the disk had no room for the archive's files
    NoPermission, // made empty and marked: the files could not be written there
    NoFolder,     // the folder could not be made
};

// One folder that could not be filled.
struct TSeedFailure {
    int kind = 0;
    QString folder;
    QString archive;
    TSeedOutcome outcome = TSeedOutcome::Damaged;
    int error = 0; // NoFolder: why the system refused it (an errno value), 0 when unknown
};

// Called now and then while the folders are filled (between archive blocks and
// after each folder), so that windows stay painted.
using TKeepAlive = std::function<void()>;

// The regional template archive of a measure unit, by its base name:
// "Templates EU" (millimetre sizes) for "mm", "Templates US" (inch sizes)
// otherwise.
QString RegionalTemplatesName(const QString& unit);

// The seed archive of a kind. The templates' is the common archive
// "Templates.rar" where there is one (the installer leaves the templates of
// the style chosen under that name); without it (the Debian package, the build
// folder), the regional archive of the user's measure unit.
QString SeedArchivePath(int kind);

// Whether the folder of a kind exists and is not waiting for its seed.
bool IsStorageFolderComplete(int kind);
// The first kind, 0 to 8, whose folder is not complete; -1 when all are.
int FirstIncompleteStorageKind();

// Makes the folder of a kind and fills it from its archive when the folder is
// missing or still waits for its seed; a complete folder is left as it is.
TSeedOutcome SeedStorageFolder(int kind, const TKeepAlive& keepAlive = {});

// SeedStorageFolder for kinds 0 to 8 in order, calling keepAlive after each;
// the folders that could not be filled, in kind order.
std::vector<TSeedFailure> SeedStorageFolders(const TKeepAlive& keepAlive = {});

// The text that tells the user which folders could not be filled and why.
QString DescribeSeedFailures(const std::vector<TSeedFailure>& failures);

// Why a folder that could not be made is refused: the errno value of making
// its first missing folder again (ENOTDIR when a file is in the way), 0 when
// nothing stops it now.
int FolderCreationError(const QString& folder);
// The reason for the user, as a sentence, for FolderCreationError's values;
// empty for 0 and for errors the user can do nothing about.
QString DescribeFolderError(int error);
