#pragma once
// Texts of the gallery: its folder trees, the thumbnail grid, its two windows,
// the captions and hints of stored items, and the quick-load window of a
// card's saved variants.

#include "StringTable.h"

// Folder trees.
inline QString sGalleryStorage() { return BR_TEXT("Storage"); }
inline QString sGalleryDesktop() { return BR_TEXT("Desktop"); }
inline QString sGalleryFileSystem() { return BR_TEXT("File System"); }
inline QString sBusinessCardPaper() { return BR_TEXT("Business Card Paper"); }

// The grid.
inline QString sGridNoFiles() { return BR_TEXT("No Files"); }
inline QString sGridFolderType() { return BR_TEXT("Folder"); }
// %s: the folder's caption.
inline QString sGridFolderHint() { return BR_TEXT("Folder \"%s\""); }
inline QString sGridImageType() { return BR_TEXT("Image"); }
// %s: the file name; then the picture's width and height in pixels.
inline QString sGridImageHint() { return BR_TEXT("Image %s\r\nsize %d x %d dots"); }

// Stored items: captions, types and hints.
inline QString sItemCard() { return BR_TEXT("Card"); }
inline QString sItemId() { return BR_TEXT("ID"); }
inline QString sItemBadge() { return BR_TEXT("Badge"); }
inline QString sItemBusinessCard() { return BR_TEXT("Business Card"); }
inline QString sItemNewContact() { return BR_TEXT("New Card"); }
inline QString sItemImage() { return BR_TEXT("Image"); }
inline QString sItemText() { return BR_TEXT("Text"); }
inline QString sItemPageSetup() { return BR_TEXT("Page Setup"); }
// Precision, width, precision, height, unit caption.
inline QString sItemSize() { return BR_TEXT("size %4.*f x %4.*f %s"); }
inline QString sItemShadowExists() { return BR_TEXT("Shadow exist"); }
// %d: the number of saved variants.
inline QString sItemVariantsExist() { return BR_TEXT("Variants exist: %d"); }
// %s: the date and time of a saved variant.
inline QString sItemSaved() { return BR_TEXT("Saved: %s"); }

// The gallery window and its tree window.
inline QString sGalleryUpHint() { return BR_TEXT("Up"); }
inline QString sGalleryZoomInHint() { return BR_TEXT("Zoom In"); }
inline QString sGalleryZoomOutHint() { return BR_TEXT("Zoom Out"); }
inline QString sGalleryBackHint() { return BR_TEXT("Open previous folder"); }
inline QString sGalleryForwardHint() { return BR_TEXT("Open next folder"); }
inline QString sGalleryFolderName() { return BR_TEXT("Folder Name"); }
inline QString sGalleryShowTreeHint() { return BR_TEXT("Show folder tree"); }
inline QString sGalleryHideTreeHint() { return BR_TEXT("Hide folder tree"); }
inline QString sGalleryCloseHint() { return BR_TEXT("Close Gallery"); }
inline QString sGalleryDeleteHint() { return BR_TEXT("Delete"); }
inline QString sGalleryStorageHint() { return BR_TEXT("Brindle Storage"); }
inline QString sGalleryDesktopHint() { return BR_TEXT("Desktop"); }
// An item the trash refused: %1 is the item, %2 the reason below.
inline QString sTrashRefused(const QString& path, const QString& reason) {
    return BR_TEXT("\"%1\" could not be moved to the trash, so it is left where it is.\r\n%2").arg(path, reason);
}
inline QString sTrashFolderUnsafe(const QString& folder) {
    return BR_TEXT("The trash folder \"%1\" is a link, belongs to another user or may be written by others, so "
                   "Brindle puts nothing into it.")
        .arg(folder);
}
inline QString sTrashFolderMissing(const QString& folder) {
    return BR_TEXT("The trash folder \"%1\" cannot be made on that disk.").arg(folder);
}
inline QString sTrashNameTooLong() { return BR_TEXT("Its name is too long for the trash."); }
inline QString sTrashNoRoom() { return BR_TEXT("The disk has no room left for the trash's record of it."); }
inline QString sGalleryUnbound() { return BR_TEXT("Program error: the gallery's placement functions are not bound!"); }

// The quick-load window.
inline QString sQuickLoadBusinessCardTitle() { return BR_TEXT("Business card variants:\r\n"); }
inline QString sQuickLoadIdTitle() { return BR_TEXT("ID variants:\r\n"); }
inline QString sQuickLoadBadgeTitle() { return BR_TEXT("Badge variants:\r\n"); }
inline QString sQuickLoadCloseHint() { return BR_TEXT("Close variant window"); }
inline QString sQuickLoadDeleteHint() { return BR_TEXT("Delete variant"); }
inline QString sQuickLoadLoadHint() { return BR_TEXT("Load variant"); }
inline QString sQuickLoadDuplicateHint() { return BR_TEXT("Start new project\r\nusing selected variant"); }
inline QString sQuickLoadCopyOf() { return BR_TEXT("Copy of "); }
inline QString sQuickLoadFailed() { return BR_TEXT("The variant could not be loaded. The card is left as it was."); }

// The help page of the galleries and of Step IV (the storage), which has no film.
inline QString sStorageHelpKeyword() {
    return QStringLiteral("S4");
}
