#include "Card.h"

#include "DocumentNaming.h"
#include "ModelHooks.h"
#include "foundation/files/StoredKeys.h"
#include "foundation/files/StringList.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/lib_StrConvert.h"
#include "foundation/lib_Strings.h"
#include "foundation/pictures/lib_ColorLib.h"
#include "model/elements/ElementFactory.h"
#include "model/elements/ElementFiles.h"
#include "model/elements/ElementNotifications.h"
#include "model/elements/Proportions.h"
#include "platform/Environment.h"
#include "platform/Errors.h"
#include "resources/strings/CardStrings.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

const QString kDefaultKind = QStringLiteral("businesscard");

// The ratio of the two sides, or the last one when either side is not above 0.
double ratioOf(double width, double height, double last) {
    if (!(width > 0) || !(height > 0))
        return last;
    return UsableRatio(width / height);
}

QString fileIn(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name;
}

double tileSide(double mm) {
    return StoredLengthMm(mm, 0, 10);
}

double sourceWidth(double mm) {
    return StoredLengthMm(mm, 0, 90);
}

double sourceHeight(double mm) {
    return StoredLengthMm(mm, 0, 50);
}

// The background's tiles have no largest side; sides that come out as no
// number stay so, and turning the lock on with such sides keeps the last ratio.
constexpr TTileRules kBackgroundTileRules{};

int colorMode(int mode) {
    return std::clamp(mode, 0, 255);
}

// A project folder the program may change as it loads it (clearing read-only
// marks, moving an old layout into "Source"), wherever it lies: a folder, not
// a link to one, whose target would be changed through it.
bool mayChangeProjectFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// A run that ended after the card's own files were set aside for a variant
// and before the variant took their place left the project without
// "Source": the card's files go back, and the variant, arrived or not, goes.
void recoverSetAsideSource(const QString& projectFolder) {
    const QString source = fileIn(projectFolder, kCardSourceFolderName);
    const QString setAside = fileIn(projectFolder, kCardSourceSetAsideName);
    if (IsExistingFolder(source) || !IsExistingFolder(setAside))
        return;
    if (QDir().rename(setAside, source))
        DeleteFolder(fileIn(projectFolder, kCardSourceArrivingName));
}

// An old-layout project keeps the card's files in the ".card" folder itself;
// they move into its "Source" folder, and the recent-works entry follows.
QString migrateCardFolder(const QString& projectFolder) {
    const QString source = fileIn(projectFolder, kCardSourceFolderName);
    if (!IsExistingFolder(source)) {
        ForceFolders(source);
        MoveFolderContents(projectFolder, source);
    }
    const TRecentWorksHooks& recent = ModelHooks().recentWorks;
    if (recent.indexOf && recent.set && recent.nameOf) {
        const int index = recent.indexOf(projectFolder);
        if (index >= 0)
            recent.set(index, source, recent.nameOf(index));
    }
    return source;
}

} // namespace

// ---- Life --------------------------------------------------------------------------

TCard::TCard() = default;

TCard::~TCard() {
    // The lists and the history that hear of the end need the whole card.
    SendDeletingNotification();
}

QString TCard::ClassName() const {
    return kCardClassName;
}

QString TCard::GetFolderExtension() const {
    return kCardFolderExtension;
}

void TCard::NotifyOnOff() {
    Registry().NotifyAll(std::make_unique<NBackgroundOnOff>());
}

void TCard::NotifyChange() {
    Registry().NotifyAll(std::make_unique<NBackgroundChange>());
}

void TCard::NotifyChangeWhileBackgroundShown() {
    if (m_backgroundEnabled)
        NotifyChange();
}

// ---- Size -----------------------------------------------------------------------------

void TCard::SetWidth(double mm) {
    if (!m_saveAspect) {
        TElement::SetWidth(mm);
        return;
    }
    TElement::SetBounds(Left(), Top(), mm, std::max(mm / m_aspectRatio, kMinSideMm));
}

void TCard::SetHeight(double mm) {
    if (!m_saveAspect) {
        TElement::SetHeight(mm);
        return;
    }
    TElement::SetBounds(Left(), Top(), std::max(mm * m_aspectRatio, kMinSideMm), mm);
}

void TCard::RestoreSourceSize() {
    const bool locked = m_saveAspect;
    SetSaveAspect(false);
    SetWidth(m_sourceWidth);
    SetHeight(m_sourceHeight);
    SetSaveAspect(locked);
    Registry().NotifyAll(std::make_unique<NChangeBounds>());
}

void TCard::SetSaveAspect(bool on) {
    if (on == m_saveAspect)
        return;
    m_saveAspect = on;
    if (on)
        m_aspectRatio = ratioOf(Width(), Height(), m_aspectRatio);
    MarkChanged();
}

void TCard::SetTileSaveAspect(bool on) {
    if (m_tiling.SetSaveAspect(on, kBackgroundTileRules))
        MarkChanged();
}

// ---- Files ----------------------------------------------------------------------------

QString TCard::GetCardFilePath() const {
    return fileIn(Folder(), kCardFileName);
}

// The keys of "card.lx", in the order they are written, with the value each
// reads as when it is missing.
template <class Self, class Keys>
void TCard::VisitKeys(Self& self, Keys&& keys) {
    keys(QStringLiteral("name"), self.m_name, QString());
    keys(QStringLiteral("pmk"), self.m_pageMarks, QString());
    keys(QStringLiteral("kind"), self.m_kind, kDefaultKind);
    keys(QStringLiteral("color"), self.m_color, 0);
    keys(QStringLiteral("enable-background"), self.m_backgroundEnabled, false);
    // A picture name that is not one plain file name of the card folder is damage.
    keys(QStringLiteral("background-picture"), self.m_backgroundPicture, QString(), PlainNameOrEmpty);
    keys(QStringLiteral("brightness"), self.m_brightness, 0);
    keys(QStringLiteral("lightness"), self.m_lightness, 0);
    keys(QStringLiteral("fine-tile"), self.m_tiling.fine, false);
    keys(QStringLiteral("tile-widthmm"), self.m_tiling.width, 10, tileSide);
    keys(QStringLiteral("tile-heightmm"), self.m_tiling.height, 10, tileSide);
    keys(QStringLiteral("source-width"), self.m_sourceWidth, 90, sourceWidth);
    keys(QStringLiteral("source-height"), self.m_sourceHeight, 50, sourceHeight);
    keys(QStringLiteral("save-asr"), self.m_saveAspect, false);
    keys(QStringLiteral("aspect-ratio"), self.m_aspectRatio, 1, UsableRatio);
    keys(QStringLiteral("enable-color"), self.m_colorEnabled, true);
    keys(QStringLiteral("bg-color-mode"), self.m_backgroundColorMode, 0, colorMode);
    keys(QStringLiteral("bg-hue"), self.m_backgroundHue, 0);
    keys(QStringLiteral("bg-save-asr"), self.m_tiling.saveAspect, false);
    keys(QStringLiteral("bg-aspect-ratio"), self.m_tiling.aspect, 1, UsableRatio);
    keys(QStringLiteral("bg-stretch"), self.m_backgroundStretch, false);
}

// Whether the file holds any key of a card: one holding none is no card file.
bool TCard::HoldsCardKey(const TStringList& file) const {
    TKeyNames keys;
    VisitKeys(*this, keys);
    return std::any_of(keys.names.begin(), keys.names.end(),
                       [&](const QString& key) { return !file.Value(key).isEmpty(); });
}

void TCard::LoadData() {
    // A missing file reads as the defaults; one that cannot be read, or holds
    // nothing of a card, is damage and is never written over with defaults.
    const QString path = GetCardFilePath();
    TStringList file;
    if (IsExistingPath(path)) {
        try {
            file.LoadFromFile(path);
        } catch (const EStreamError&) {
            throw EDamagedElementFiles(sCardFileDamaged(path));
        }
        if (!HoldsCardKey(file))
            throw EDamagedElementFiles(sCardFileDamaged(path));
    }
    VisitKeys(*this, TKeyReader(file));
}

void TCard::SaveData() {
    Check(!Folder().isEmpty(), "a card saved has a folder");
    TStringList file;
    VisitKeys(*this, TKeyWriter(file));
    const QString path = GetCardFilePath();
    if (IsExistingFile(path))
        ClearFileReadOnly(path);
    file.SaveToFile(path);
}

void TCard::ReloadKeepingName() {
    const QString name = m_name;
    Reload();
    if (m_name != name) {
        m_name = name;
        SaveData();
    }
}

// ---- Name -----------------------------------------------------------------------------

void TCard::SetName(const QString& name) {
    if (name == m_name)
        return;
    m_name = name;
    // Only a project folder is renamed: the card's folder is its "Source" and
    // the folder above it a ".card" folder. A card kept anywhere else keeps
    // the folders it lies in.
    const QString oldFolder = Folder();
    const QString root = GetCardRootFolder(this);
    if (GetFileName(oldFolder) == kCardSourceFolderName &&
        root.endsWith(kCardFolderExtension, Qt::CaseInsensitive)) {
        const QString newRoot = RenameToUniqueName(root, name);
        const QString newFolder = fileIn(newRoot, kCardSourceFolderName);
        if (!newRoot.isEmpty() && IsExistingFolder(newFolder)) {
            const TRecentWorksHooks& recent = ModelHooks().recentWorks;
            if (recent.indexOf && recent.add && recent.set) {
                const int index = recent.indexOf(oldFolder);
                if (index < 0)
                    recent.add(newFolder, name);
                else
                    recent.set(index, newFolder, name);
            }
            SetFolder(newFolder);
        }
    }
    if (!Folder().isEmpty())
        SaveData();
    Registry().NotifyAll(std::make_unique<NCardNameChanged>());
}

// ---- Plain setters ---------------------------------------------------------------------

void TCard::SetPageMarks(const QString& name) {
    ChangeValue(m_pageMarks, name);
}

void TCard::SetColor(TColor color) {
    if (ChangeValue(m_color, color) && m_colorEnabled)
        NotifyOnOff();
}

void TCard::SetColorEnabled(bool on) {
    if (ChangeValue(m_colorEnabled, on))
        NotifyOnOff();
}

void TCard::SetBackgroundEnabled(bool on) {
    if (ChangeValue(m_backgroundEnabled, on))
        NotifyOnOff();
}

void TCard::SetBackgroundStretch(bool on) {
    if (ChangeValue(m_backgroundStretch, on))
        NotifyOnOff();
}

void TCard::SetBackgroundBrightness(int percent) {
    if (ChangeValue(m_brightness, percent))
        NotifyChange();
}

void TCard::SetBackgroundLightness(int percent) {
    if (ChangeValue(m_lightness, percent))
        NotifyChange();
}

void TCard::SetFineTile(bool on) {
    if (ChangeValue(m_tiling.fine, on))
        NotifyChange();
}

void TCard::SetTileWidth(double mm) {
    if (!m_tiling.SetWidth(mm, kBackgroundTileRules))
        return;
    MarkChanged();
    NotifyChange();
}

void TCard::SetTileHeight(double mm) {
    if (!m_tiling.SetHeight(mm, kBackgroundTileRules))
        return;
    MarkChanged();
    NotifyChange();
}

void TCard::SetBackgroundColorMode(int mode) {
    if (ChangeValue(m_backgroundColorMode, mode))
        NotifyChangeWhileBackgroundShown();
}

void TCard::SetBackgroundHue(int degrees) {
    if (degrees == m_backgroundHue)
        return;
    const int oldHue = m_backgroundHue;
    m_backgroundHue = WrapHue(degrees);
    SetColor(SetColorHue(m_color, double(m_backgroundHue) + GetColorHue(m_color) - oldHue));
    MarkChanged();
    NotifyChangeWhileBackgroundShown();
}

// ---- Background picture ----------------------------------------------------------------

QString TCard::GetBackgroundPicturePath() const {
    if (m_backgroundPicture.isEmpty())
        return {};
    return fileIn(Folder(), m_backgroundPicture);
}

QString TCard::NewBackgroundPictureName(const QString& fileName) const {
    static const QStringList reserved{kThumbnailFileName, kCardFileName, kElementFileName, kLayersFileName,
                                      kChildsFileName};
    const auto isFree = [&](const QString& name) {
        return !reserved.contains(name, Qt::CaseInsensitive) && !IsExistingPath(fileIn(Folder(), name));
    };
    if (isFree(fileName))
        return fileName;
    const QString extension = GetFileExtension(fileName);
    QString base = GetBaseName(fileName);
    // Room for a counter of up to four digits within the longest file name.
    while (!base.isEmpty() && (base + extension).toUtf8().size() + 5 > kMaxFileNameBytes)
        base.chop(1);
    for (int n = 1;; ++n) {
        const QString candidate = base + FormatText(" %2.2d", n) + extension;
        if (isFree(candidate))
            return candidate;
    }
}

void TCard::SetBackgroundPicture(const QString& path) {
    if (LowerCaseAscii(path) == LowerCaseAscii(GetBackgroundPicturePath()))
        return;
    if (!IsExistingFile(path))
        return;
    Check(!Folder().isEmpty(), "a card with a folder takes a background picture");
    // The new picture arrives whole before the old one goes; a failed copy
    // raises with the card as it was.
    const QString name = NewBackgroundPictureName(GetFileName(path));
    const QString copy = fileIn(Folder(), name);
    CopyFileForced(path, copy);
    const QString oldPath = GetBackgroundPicturePath();
    if (!oldPath.isEmpty() && IsExistingFile(oldPath))
        DeleteFileForced(oldPath);
    m_backgroundPicture = name;
    int width = 0;
    int height = 0;
    GetPictureFileSize(copy, width, height);
    const int ppi = Env::screenPixelsPerInch();
    SetTileWidth(PixelsToMm(width, ppi));
    SetTileHeight(PixelsToMm(height, ppi));
    MarkChanged();
    NotifyOnOff();
}

void TCard::ResetTileToPictureSize() {
    int width = 0;
    int height = 0;
    GetPictureFileSize(GetBackgroundPicturePath(), width, height);
    const int ppi = Env::screenPixelsPerInch();
    SetTileWidth(PixelsToMm(width, ppi));
    SetTileHeight(PixelsToMm(height, ppi));
}

// ---- Free routines -----------------------------------------------------------------------

QString GetCardRootFolder(const TElement* element) {
    if (!element || element->Folder().isEmpty())
        return {};
    return RemoveTrailingBackslash(GetFolderOfPath(RemoveTrailingBackslash(element->Folder())));
}

TCard* CardOfElement(TElement* element) {
    while (element && element->Parent())
        element = element->Parent();
    return dynamic_cast<TCard*>(element);
}

std::unique_ptr<TCard> CreateNewCard(const QString& name, const QString& kind) {
    RequireElementClass(kCardClassName);
    auto card = std::make_unique<TCard>();
    card->m_name = name;
    card->m_kind = kind;
    card->AddLayer();
    const QString works = GetStorageFolder(skWorks);
    Check(QDir::isAbsolutePath(works), "a storage to create cards in");
    const QString root = CreateUniqueSubfolder(works, name, kCardFolderExtension);
    const QString source = fileIn(root, kCardSourceFolderName);
    if (root.isEmpty() || !ForceFolders(source))
        throw EStreamError(sCannotCreateProjectFolder(source));
    card->SetFolder(source);
    if (const auto& add = ModelHooks().recentWorks.add)
        add(source, name);
    return card;
}

QString CardSourceFolder(const QString& folder) {
    QString path = RemoveTrailingBackslash(folder);
    // A project's "Source" named directly (as the recent works do).
    if (!path.isEmpty() && !IsExistingFolder(path) && GetFileName(path) == kCardSourceFolderName) {
        const QString project = RemoveTrailingBackslash(GetFolderOfPath(path));
        if (project.endsWith(kCardFolderExtension, Qt::CaseInsensitive) && mayChangeProjectFolder(project))
            recoverSetAsideSource(project);
    }
    if (path.isEmpty() || !IsExistingFolder(path))
        return QString();
    // A link is read and never changed.
    const bool own = mayChangeProjectFolder(path);
    if (own)
        ClearFolderReadOnly(path);
    if (own && path.endsWith(kCardFolderExtension, Qt::CaseInsensitive))
        recoverSetAsideSource(path);
    if (path.endsWith(kCardFolderExtension, Qt::CaseInsensitive)) {
        if (own)
            return migrateCardFolder(path);
        path = fileIn(path, kCardSourceFolderName);
        return IsExistingFolder(path) ? path : QString();
    }
    return path;
}

std::unique_ptr<TCard> LoadCard(const QString& folder) {
    RequireElementClass(kCardClassName);
    const QString path = CardSourceFolder(folder);
    if (path.isEmpty())
        return nullptr;
    // A card reached through a link (its project or its Source folder) is
    // the card of someone else's folder: it is read and never changed.
    const bool inProject = GetFileName(path) == kCardSourceFolderName;
    const bool own = mayChangeProjectFolder(RemoveTrailingBackslash(folder)) && mayChangeProjectFolder(path) &&
                     (!inProject || mayChangeProjectFolder(RemoveTrailingBackslash(GetFolderOfPath(path))));
    std::unique_ptr<TElement> element;
    try {
        element = LoadElement(path, true, own ? TFolderAccess::Own : TFolderAccess::ReadOnly);
    } catch (const EDamagedElementFiles& damage) {
        ShowModelMessage(sCardRefused(RemoveTrailingBackslash(folder), damage.Message()));
        return nullptr;
    }
    if (auto* card = dynamic_cast<TCard*>(element.get())) {
        element.release();
        return std::unique_ptr<TCard>(card);
    }
    return nullptr;
}
