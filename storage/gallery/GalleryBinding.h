#pragma once
// The gallery bound to the card program: stored cards, contacts, pictures,
// inscriptions, page set-ups, saved variants and page marks are recognised in
// the trees and the grid, given captions, kind icons, thumbnails, hints and
// marks, and open cards and the storage folders are kept from deletion.
//
// GUI thread only.

#include "GalleryCustomize.h"
#include "foundation/files/StringList.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

struct TFileInfo;

// What the card program adds to the binding (filled by the workbench): the
// page-marks folders and a reader of page-mark files for the grid.
struct TPageMarkHooks {
    std::function<QStringList()> folders;
    // Fills the entry of a page-mark file (name, type, hint, preview); false
    // when it is no page-mark file.
    std::function<bool(TFileInfo& entry, QSize thumbnailSize)> loadEntry;
};
TPageMarkHooks& GalleryPageMarkHooks();

// Binds the gallery: storage root, registry key, icons and the customisation
// record. The window metrics are the caller's (mainTop, cardAreaHeight).
void BindGalleryToCards(std::function<int()> mainTop, std::function<int()> cardAreaHeight);

// Folder kinds (each also requires that the folder exists).
bool IsCardFolder(const QString& path);
bool IsContactFolder(const QString& path);
bool IsPictureFolder(const QString& path);
bool IsInscriptionFolder(const QString& path);
bool IsMakeUpFolder(const QString& path);
// A saved variant: a name of six "-"-separated parts holding "element.lx" and "card.lx".
bool IsVariantFolder(const QString& path);
// The variants in a "Saves" folder; 0 when it cannot be listed.
int CountVariants(const QString& savesFolder);
// The folder a stored card's files lie in: its "Source", or the card folder itself.
QString StoredCardSourceFolder(const QString& cardFolder);

// The lines of a key=value file; none when it cannot be read.
std::optional<TStringList> ReadValues(const QString& path);
// A length in millimetres of a file's key; 0 when it is missing or no number.
double ReadMm(const TStringList& values, const QString& key);

// Whether a path lies at or below a folder, by whole components.
bool IsPathAtOrBelow(const QString& folder, const QString& path);

bool GalleryMayDelete(const QString& path);
void DecorateStorageItem(int kind, QTreeWidgetItem* item);
void LoadStorageGridItem(TFileInfo& entry, QSize thumbnailSize);
void GetCardName(const QString& path, QString& name);
void SetCardName(const QString& path, QString& name);

// The size line of a hint: "size %4.*f x %4.*f %s" in the user's unit.
QString ItemSizeText(double widthMm, double heightMm);
// The picture centred on a pale square of the thumbnail size with the
// shadow and variants marks at its bottom-right corner.
QImage MarkedThumbnail(const QImage& picture, QSize thumbnailSize, bool shadows, bool variants);
