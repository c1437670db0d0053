/*
 * Teaches the general gallery about stored cards, contacts, pictures, inscriptions and page
 * setups. BindGalleryToCards puts the functions below into the shared binding and customisation
 * records; the gallery then calls them to caption and hide tree items, fill grid entries, read and
 * write card names and decide whether a path may be deleted. An item's kind is told by its
 * folder's extension, and its details come from small value files inside, read through ReadValues.
 * A file that cannot be read leads to a fallback caption or an empty size, not to an error.
 */
#include "GalleryBinding.h"

#include "GalleryGrid.h"
#include "GallerySkin.h"
#include "foundation/br_Measures.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/files/StringList.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/lib_StrConvert.h"
#include "foundation/lib_Strings.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "model/CardsList.h"
#include "model/elements/ElementFiles.h"
#include "platform/Errors.h"
#include "resources/strings/GalleryStrings.h"
#include "resources/strings/ImportStrings.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>

namespace {

const QString kCardFile = QStringLiteral("card.lx");
const QString kMakeUpFile = QStringLiteral("makeup.lx");
const QString kSlipFile = QStringLiteral("slip.dat");
const QString kThumbnailFile = QStringLiteral("thumbnail.jpg");
const QString kShadowsFolder = QStringLiteral("Shadows");
const QString kSavesFolder = QStringLiteral("Saves");
const QColor kMarkBackground(225, 240, 255);

// Paths here are compared as text, so both sides pass through this first: "/s/Works/" and
// "/s/./Works" both become "/s/Works". Links are not resolved.
QString Clean(const QString& path) {
    return path.isEmpty() ? QString() : QDir::cleanPath(path);
}

// The path's extension is lowered before the comparison, so the one passed in must be lower case
// and include the dot. A plain file with a matching name does not count.
bool HasExtension(const QString& path, const QString& extension) {
    return LowerCaseAscii(GetFileExtension(Clean(path))) == extension && IsExistingFolder(path);
}

// A stored thumbnail fitted into the grid's thumbnail size.
QImage FitGraphicToBitmapImage(const TFastDIB& picture, QSize size) {
    // Small pictures are returned as they are, never enlarged. Larger ones keep their proportions:
    // 400 x 200 fitted into 100 x 100 gives 100 x 50.
    QImage image = picture.ToQImage();
    if (image.width() <= size.width() && image.height() <= size.height())
        return image;
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The word of a card kind: Card, ID, Badge; none for other kinds.
std::optional<QString> KindWord(const QString& kind) {
    // A card file that names no kind is treated as a business card.
    if (kind.isEmpty() || kind == QLatin1String("businesscard"))
        return sItemCard();
    if (kind == QLatin1String("pass"))
        return sItemId();
    if (kind == QLatin1String("badge"))
        return sItemBadge();
    return std::nullopt;
}

void AppendLine(QString& hint, const QString& line) {
    if (!hint.isEmpty())
        hint += QStringLiteral("\r\n");
    hint += line;
}

// Fills an entry for a picture or inscription folder. These have no name of their own, so the name
// is emptied; without a stored thumbnail the entry's picture is left alone.
void LoadElementEntry(TFileInfo& entry, QSize size, const QString& type) {
    entry.type = type;
    entry.name.clear();
    double w = 0, h = 0;
    if (auto values = ReadValues(entry.path + QLatin1Char('/') + kElementFileName)) {
        w = ReadMm(*values, QStringLiteral("widthmm"));
        h = ReadMm(*values, QStringLiteral("heightmm"));
    }
    // Both measures must be known; with either at 0 there is no hint at all.
    entry.hint = w != 0 && h != 0 ? type + QStringLiteral("\r\n") + ItemSizeText(w, h) : QString();
    if (auto picture = LoadCardThumbnail(entry.path))
        entry.thumbnail = FitGraphicToBitmapImage(*picture, size);
}

// Size, kind, name and picture come from the card's source folder, while the shadows and saved
// variants are looked up beside it, in the stored card's own folder.
void LoadCardEntry(TFileInfo& entry, QSize size) {
    const QString source = StoredCardSourceFolder(entry.path);
    double w = 0, h = 0;
    if (auto values = ReadValues(source + QLatin1Char('/') + kElementFileName)) {
        w = ReadMm(*values, QStringLiteral("widthmm"));
        h = ReadMm(*values, QStringLiteral("heightmm"));
    }
    if (auto card = ReadValues(source + QLatin1Char('/') + kCardFile)) {
        const QString kind = card->Value(QStringLiteral("kind"));
        const QString name = card->Value(QStringLiteral("name"));
        // A kind without a word leaves the entry's type, name and hint as they came in.
        if (auto word = KindWord(kind)) {
            const QString long_ = kind == QLatin1String("pass")    ? sItemId()
                                  : kind == QLatin1String("badge") ? sItemBadge()
                                                                   : sItemBusinessCard();
            entry.type = *word;
            entry.name = name;
            // With a known size, a pass named Gate gives the ID word, "Gate" in quotes and the
            // size on a second line; without one, the first line alone. Business cards use the
            // longer word only when the size is shown.
            entry.hint = w != 0 && h != 0 ? long_ + QLatin1Char(' ') + Quoted(name) + QStringLiteral("\r\n") +
                                                ItemSizeText(w, h)
                                          : *word + QLatin1Char(' ') + Quoted(name);
        }
    } else {
        entry.type = sItemCard();
    }
    if (auto picture = LoadCardThumbnail(source))
        entry.thumbnail = FitGraphicToBitmapImage(*picture, size);

    const QString shadows = entry.path + QLatin1Char('/') + kShadowsFolder;
    const QString saves = entry.path + QLatin1Char('/') + kSavesFolder;
    const bool hasShadows = IsExistingFolder(shadows) && !IsFolderEmpty(shadows);
    const int variants = IsExistingFolder(saves) && !IsFolderEmpty(saves) ? CountVariants(saves) : 0;
    // The hint lines go together with the marks drawn on the thumbnail, so an entry without a
    // picture gets neither.
    if ((hasShadows || variants > 0) && !entry.thumbnail.isNull()) {
        if (hasShadows)
            AppendLine(entry.hint, sItemShadowExists());
        if (variants > 0)
            AppendLine(entry.hint, sItemVariantsExist().replace(QStringLiteral("%d"), QString::number(variants)));
        entry.thumbnail = MarkedThumbnail(entry.thumbnail, size, hasShadows, variants > 0);
    }
}

void LoadMakeUpEntry(TFileInfo& entry) {
    entry.type = sItemPageSetup();
    // The folder's base name stands in until the file supplies a name that is not empty; only a
    // name from the file also becomes the hint.
    entry.name = GetBaseName(entry.path);
    if (auto values = ReadValues(entry.path + QLatin1Char('/') + kMakeUpFile)) {
        const QString name = values->Value(QStringLiteral("name"));
        if (!name.isEmpty()) {
            entry.hint = name;
            entry.name = name;
        }
    }
}

// The storage kinds tested for tree icons, in order, with their icon.
constexpr std::pair<int, int> kKindIcons[] = {{skWorks, 20},     {skAddressBook, 28}, {skPictures, 32},
                                              {skBackgrounds, 34}, {skForms, 36},    {skRecycleBin, 38},
                                              {skMakeUps, 42},   {skNew, 44}};

} // namespace

std::optional<TStringList> ReadValues(const QString& path) {
    try {
        TStringList list;
        list.LoadFromFile(path);
        return list;
    } catch (const std::exception&) {
        // A missing or unreadable file gives the caller's fallback.
        return std::nullopt;
    }
}

// Parsed in the C locale, so "85.5" reads the same whatever the user's settings. Text that is no
// number, or not a finite one, gives 0, which callers take as size unknown.
double ReadMm(const TStringList& values, const QString& key) {
    bool ok = false;
    const double value = QLocale::c().toDouble(values.Value(key).trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0;
}

// The hooks are empty until somebody sets them, so each use in this code tests the function before
// calling it.
TPageMarkHooks& GalleryPageMarkHooks() {
    static TPageMarkHooks hooks;
    return hooks;
}

bool IsPathAtOrBelow(const QString& folder, const QString& path) {
    const QString f = Clean(folder);
    const QString p = Clean(path);
    if (f.isEmpty() || p.isEmpty())
        return false;
    if (p == f)
        return true;
    // The slash keeps siblings apart: "/s/Works" covers "/s/Works/A" but not "/s/Works2". A root
    // such as "/" already ends in one and must not get a second. An empty path on either side has
    // been answered with false above.
    return p.startsWith(f.endsWith(QLatin1Char('/')) ? f : f + QLatin1Char('/'));
}

bool IsCardFolder(const QString& path) {
    return HasExtension(path, kCardFolderExtension);
}
bool IsContactFolder(const QString& path) {
    return HasExtension(path, sContactFolderExtension());
}
bool IsPictureFolder(const QString& path) {
    return HasExtension(path, QStringLiteral(".picture"));
}
bool IsInscriptionFolder(const QString& path) {
    return HasExtension(path, QStringLiteral(".inscription"));
}
bool IsMakeUpFolder(const QString& path) {
    return HasExtension(path, QStringLiteral(".makeup"));
}

// A variant's folder name has exactly six parts joined by hyphens, as in "a-b-c-d-e-f", and the
// folder holds both an element file and a card file. Other folders among the saves are not
// counted.
bool IsVariantFolder(const QString& path) {
    const QString name = GetFileName(Clean(path));
    return name.split(QLatin1Char('-')).size() == 6 && IsExistingFile(path + QLatin1Char('/') + kElementFileName) &&
           IsExistingFile(path + QLatin1Char('/') + kCardFile);
}

int CountVariants(const QString& savesFolder) {
    int count = 0;
    const QStringList names = QDir(savesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (IsVariantFolder(savesFolder + QLatin1Char('/') + name))
            ++count;
    }
    return count;
}

// A card without a source sub-folder keeps its files directly in its own folder, so that folder is
// the answer then.
QString StoredCardSourceFolder(const QString& cardFolder) {
    const QString source = Clean(cardFolder) + QLatin1Char('/') + kCardSourceFolderName;
    return IsExistingFolder(source) ? source : Clean(cardFolder);
}

QString ItemSizeText(double widthMm, double heightMm) {
    const QString unit = GetMeasureUnit();
    const int precision = GetMeasureUnitIndex();
    // The translated text is a printf format and must take, in this order, precision, width,
    // precision, height and the unit caption. The unit's index doubles as the number of decimals,
    // so index 2 prints two.
    return QString::asprintf(sItemSize().toUtf8().constData(), precision, MmToUnit(unit, widthMm), precision,
                             MmToUnit(unit, heightMm), GetMeasureUnitCaption().toUtf8().constData());
}

// The result always has the full requested size, with the picture centred on the mark background.
// It expects a picture no larger than that size, as FitGraphicToBitmapImage delivers; a larger one
// would be cut at the edges.
QImage MarkedThumbnail(const QImage& picture, QSize size, bool shadows, bool variants) {
    QImage out(size, QImage::Format_RGB32);
    out.fill(kMarkBackground);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2, picture);
    const auto mark = [&](const char* name) {
        QImage image = GetResourcePicture(QString::fromLatin1(name)).Keyed();
        const int quarter = std::max(1, size.width() / 4);
        // Only the width is tested. On a thumbnail 100 wide, a mark wider than 25 becomes a 25 x
        // 25 square, whatever its proportions.
        if (image.width() > quarter)
            image = image.scaled(quarter, quarter, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image;
    };
    // Marks are placed from the bottom right corner leftwards, 3 pixels from the edges and from
    // each other. At 100 x 100 with marks of 25, the shadow mark starts at x = 72, the edge moves
    // from 97 to 69, and the variants mark starts at 44. Without a shadow mark, the variants mark
    // takes the corner.
    int right = size.width() - 3;
    if (shadows) {
        const QImage shadow = mark(GallerySkin::kShadowMark);
        if (!shadow.isNull()) {
            p.drawImage(right - shadow.width(), size.height() - 3 - shadow.height(), shadow);
            right -= shadow.width() + 3;
        }
    }
    if (variants) {
        const QImage saved = mark(GallerySkin::kVariantsMark);
        if (!saved.isNull())
            p.drawImage(right - saved.width(), size.height() - 3 - saved.height(), saved);
    }
    return out;
}

bool GalleryMayDelete(const QString& path) {
    const QString target = Clean(path);
    if (target.isEmpty())
        return false;
    TCardsList& cards = CardsList();
    for (int i = 0; i < cards.Count(); ++i) {
        const TCard* card = cards.GetCard(i);
        const QString root = GetCardRootFolder(card);
        // Refuses a listed card's root folder with everything in it, and also any folder that
        // contains the card's working folder. With root "/s/Works/A" and folder
        // "/s/Works/A/Source", both "/s/Works/A/Saves" and "/s/Works" are refused, while
        // "/s/Works/B" passes this test.
        if (IsPathAtOrBelow(root, target) || IsPathAtOrBelow(target, card->Folder()))
            return false;
    }
    if (target == Clean(GetMainStorageFolder()))
        return false;
    // Only the storage folders themselves are refused here; what lies inside them passes this
    // test.
    for (int kind = 0; kind < StorageKindCount; ++kind) {
        if (target == Clean(GetStorageFolder(kind)))
            return false;
    }
    return true;
}

// Stored items get a caption and mostly an icon, then are hidden, so the tree shows just the
// folders that hold them. The tests run from the most specific to the general, and each match
// returns, so the storage icons are reached only by what remains.
void DecorateStorageItem(int, QTreeWidgetItem* item) {
    const QString folder = TreeItemFolder(item);
    if (IsCardFolder(folder)) {
        std::optional<QString> word;
        int icon = tiFolder;
        // This caption and the plain folder icon stay when the card file cannot be read. A file
        // with some other kind keeps the item's present text and icon instead.
        QString caption = sItemCard();
        if (auto values = ReadValues(StoredCardSourceFolder(folder) + QLatin1Char('/') + kCardFile)) {
            const QString kind = values->Value(QStringLiteral("kind"));
            const QString name = values->Value(QStringLiteral("name"));
            if (kind == QLatin1String("businesscard"))
                caption = sItemCard() + QLatin1Char(' ') + Quoted(name), icon = 22;
            else if (kind == QLatin1String("pass"))
                caption = sItemId() + QLatin1Char(' ') + Quoted(name), icon = 24;
            else if (kind == QLatin1String("badge"))
                caption = sItemBadge() + QLatin1Char(' ') + Quoted(name), icon = 30;
            else
                caption = item->text(0), icon = TreeItemIcon(item);
        }
        item->setText(0, caption);
        SetTreeItemIcon(item, icon);
        item->setHidden(true);
        return;
    }
    if (IsContactFolder(folder)) {
        QString caption;
        // Only the part before the first comma is shown: "A, B, C" gives "A". If that part is
        // empty, the caption for a new contact is used.
        if (auto values = ReadValues(folder + QLatin1Char('/') + kSlipFile))
            caption = values->Value(QStringLiteral("[0]Name")).split(QLatin1Char(',')).value(0).trimmed();
        item->setText(0, caption.isEmpty() ? sItemNewContact() : caption);
        SetTreeItemIcon(item, 26);
        item->setHidden(true);
        return;
    }
    if (IsPictureFolder(folder) || IsInscriptionFolder(folder)) {
        item->setText(0, IsPictureFolder(folder) ? sItemImage() : sItemText());
        item->setHidden(true);
        return;
    }
    if (IsMakeUpFolder(folder)) {
        if (auto values = ReadValues(folder + QLatin1Char('/') + kMakeUpFile)) {
            const QString name = values->Value(QStringLiteral("name"));
            // A page setup without a readable name is not hidden; it falls through and is marked
            // like an ordinary folder.
            if (!name.isEmpty()) {
                item->setText(0, sItemPageSetup() + QLatin1Char(' ') + Quoted(name));
                SetTreeItemIcon(item, 40);
                item->setHidden(true);
                return;
            }
        }
    }
    // The first matching kind wins, so the table's order decides where one storage folder lies
    // inside another. Sub-folders take the icon of the storage folder above them.
    for (const auto& [kind, icon] : kKindIcons) {
        if (IsPathAtOrBelow(GetStorageFolder(kind), folder)) {
            SetTreeItemIcon(item, icon);
            return;
        }
    }
    // Reached only for folders outside the storage kinds tested above, because a match there has
    // already returned.
    if (const auto& folders = GalleryPageMarkHooks().folders) {
        for (const QString& marks : folders()) {
            if (Clean(marks) == Clean(folder)) {
                item->setText(0, sBusinessCardPaper());
                return;
            }
        }
    }
}

// The hook is asked only about entries that are none of the four known kinds; without a hook such
// an entry stays unchanged.
void LoadStorageGridItem(TFileInfo& entry, QSize size) {
    const QString& path = entry.path;
    if (IsCardFolder(path))
        LoadCardEntry(entry, size);
    else if (IsPictureFolder(path))
        LoadElementEntry(entry, size, sItemImage());
    else if (IsInscriptionFolder(path))
        LoadElementEntry(entry, size, sItemText());
    else if (IsMakeUpFolder(path))
        LoadMakeUpEntry(entry);
    else if (const auto& load = GalleryPageMarkHooks().loadEntry)
        load(entry, size);
}

// For anything but a card folder the name is left untouched. A card whose file cannot be read goes
// by its folder's base name.
void GetCardName(const QString& path, QString& name) {
    if (!IsCardFolder(path))
        return;
    auto values = ReadValues(StoredCardSourceFolder(path) + QLatin1Char('/') + kCardFile);
    name = values ? values->Value(QStringLiteral("name")) : GetBaseName(Clean(path));
}

// The name works both ways: the bare card name goes in and is written to the card file, and it
// comes back with the card folder extension added. If the path is no card, or its file is missing
// or stays read-only, the name returns without the extension.
void SetCardName(const QString& path, QString& name) {
    if (!IsCardFolder(path))
        return;
    const QString file = StoredCardSourceFolder(path) + QLatin1Char('/') + kCardFile;
    if (!IsExistingFile(file) || !ClearFileReadOnly(file))
        return;
    TStringList values = ReadValues(file).value_or(TStringList());
    values.SetValue(QStringLiteral("name"), name);
    try {
        values.SaveToFile(file);
    } catch (const std::exception&) {
        // The name stays as it was on disk; the caller's text is still extended.
    }
    name += kCardFolderExtension;
}

// Has to run before the first OpenGallery, which raises an error while either of the two measuring
// functions is unset. The storage root is bound as a function, so it is asked for anew at each
// call.
void BindGalleryToCards(std::function<int()> mainTop, std::function<int()> cardAreaHeight) {
    TGalleryBinding& binding = GalleryBinding();
    binding.storageRoot = [] { return GetMainStorageFolder(); };
    binding.mainTop = std::move(mainTop);
    binding.cardAreaHeight = std::move(cardAreaHeight);
    binding.appendIcons = [](std::vector<QIcon>& icons) {
        // Appends ICONKIN_0 to ICONKIN_25 in that order. Tree icons are chosen by number, so
        // changing the order or the count would shift them.
        for (int i = 0; i < 26; ++i) {
            icons.emplace_back(
                QPixmap::fromImage(GetResourcePicture(QStringLiteral("ICONKIN_%1").arg(i)).Keyed()));
        }
    };
    TCustomizeFunctions& functions = CustomizeFunctions();
    functions.MayDelete = GalleryMayDelete;
    functions.DecorateTreeItem = DecorateStorageItem;
    functions.AfterExpand = nullptr;
    functions.LoadGridItem = LoadStorageGridItem;
    functions.GetItemName = GetCardName;
    functions.SetItemName = SetCardName;
}
