/*
 * Manages a picture element's settings, its bounds and the two picture files in its folder.
 * Setters bring a value into range, skip it when nothing changes, and send NCalcPicture when the
 * drawn result is affected. The element's bounds include the room its shadow takes, so changes to
 * a visible shadow also move and resize the element to keep the picture area in place. New files
 * are copied in under a temporary name before the old file is deleted. Settings are stored through
 * one key list that serves both reading and writing.
 */
#include "PictureElement.h"

#include "Card.h"
#include "ElementFiles.h"
#include "PictureLoading.h"
#include "PictureState.h"
#include "Proportions.h"
#include "foundation/files/StoredKeys.h"
#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/lib_StrConvert.h"
#include "foundation/pictures/lib_ColorLib.h"
#include "platform/Environment.h"

#include <algorithm>
#include <cmath>

namespace {

// The name under which a new picture waits in the element's folder until the
// old one is gone.
const QString kStagedBaseName = QStringLiteral(".incoming");

double ClampShadow(double mm) {
    return std::clamp(mm, kMinShadowMm, kMaxShadowMm);
}

double ClampTile(double mm) {
    return std::clamp(mm, kMinTileMm, kMaxTileMm);
}

} // namespace

// ---- Life and class ------------------------------------------------------------

TPictureElement::TPictureElement() = default;

TPictureElement::~TPictureElement() {
    // Recipients hear of the end while the element is still a picture element.
    SendDeletingNotification();
}

QString TPictureElement::ClassName() const {
    return kPictureClassName;
}

QString TPictureElement::GetFolderExtension() const {
    return QStringLiteral(".picture");
}

void TPictureElement::SendCalcPicture() {
    Registry().NotifyAll(std::make_unique<NCalcPicture>());
}

// ---- Bounds --------------------------------------------------------------------

double TPictureElement::ShadowMargin() const {
    // The margin is the total width, and equally height, that the shadow adds. It reaches length +
    // blur past the right and bottom edges, and blur - length past the left and top when blur is
    // larger, which sums to 2 * blur. Length 3 with blur 1 gives 4; length 1 with blur 3 gives 6.
    if (!m_shadow)
        return 0;
    return m_shadowBlur <= m_shadowLength ? m_shadowLength + m_shadowBlur : 2 * m_shadowBlur;
}

double TPictureElement::ShadowOffset() const {
    // This is the part of the margin left of and above the picture. Length 1 with blur 3 gives 2;
    // a blur no larger than the length gives 0.
    return m_shadow ? std::max(0.0, m_shadowBlur - m_shadowLength) : 0.0;
}

double TPictureElement::PictureAreaRatio() const {
    // The ratio is that of the picture area without the shadow. A height equal to the margin would
    // divide by zero, so the result passes through UsableRatio.
    const double m = ShadowMargin();
    return UsableRatio((Width() - m) / (Height() - m));
}

void TPictureElement::SetWidth(double mm) {
    if (mm == Width())
        return;
    if (!m_saveAspect) {
        TElement::SetWidth(mm);
        return;
    }
    // The locked ratio applies to the picture area only, so the margin is taken off first and
    // added back after. With margin 4 and aspect 2, width 44 gives (44 - 4) / 2 + 4 = 24. The
    // floor keeps the picture area from vanishing when the width barely exceeds the margin.
    const double m = ShadowMargin();
    SetBounds(Left(), Top(), mm, std::max(kMinSideMm, (mm - m) / m_aspect) + m);
}

void TPictureElement::SetHeight(double mm) {
    if (mm == Height())
        return;
    if (!m_saveAspect) {
        TElement::SetHeight(mm);
        return;
    }
    // The reverse of SetWidth: with margin 4 and aspect 2, height 24 gives width (24 - 4) * 2 + 4
    // = 44.
    const double m = ShadowMargin();
    SetBounds(Left(), Top(), std::max(kMinSideMm, (mm - m) * m_aspect) + m, mm);
}

void TPictureElement::GetMinimumSize(double& width, double& height) const {
    width = ShadowMargin() + kMinSideMm;
    height = width;
}

// Call this after the shadow fields have changed, with the offset and margin measured before. The
// picture area keeps its place and size while the bounds around it adapt. With length 1, raising
// blur from 1 to 3 takes the offset from 0 to 2 and the margin from 2 to 6, so left and top move
// back by 2 and both sides grow by 4.
void TPictureElement::ReBound(double offsetBefore, double marginBefore) {
    const double b = ShadowOffset();
    const double m = ShadowMargin();
    SetBounds(Left() + offsetBefore - b, Top() + offsetBefore - b, Width() - marginBefore + m,
              Height() - marginBefore + m);
}

// ---- picture.lx ----------------------------------------------------------------

// The keys of "picture.lx", in the order they are written, with the value each
// reads as when it is missing. A file without tile sides reads 10 mm tiles,
// not the 20 mm a new element starts with: the stored format's read defaults
// differ from a new element's in places, and both are kept.
template <class Self, class Keys>
void TPictureElement::VisitKeys(Self& self, Keys&& keys) {
    // Self is const for writing and not for reading, so a key added here is covered in both
    // directions. The key texts are the stored format: renaming one makes existing files fall back
    // to that key's default. The last argument, where given, brings the value into the field's
    // range.
    const int ppi = Env::screenPixelsPerInch();
    const auto percent = [](int value) { return std::clamp(value, -kMaxPercent, kMaxPercent); };
    // The field holds a file name inside the element's folder, not a path; FilePath puts the
    // folder in front.
    keys(QStringLiteral("original-picture"), self.m_originalPicture, QString(), PlainNameOrEmpty);
    keys(QStringLiteral("save_aspect"), self.m_saveAspect, false);
    keys(QStringLiteral("aspect"), self.m_aspect, 1.0, UsableRatio);
    keys(QStringLiteral("color-mode"), self.m_colorMode, 0);
    keys(QStringLiteral("color"), self.m_color, 0);
    keys(QStringLiteral("hue"), self.m_hue, 0, WrapHue);
    keys(QStringLiteral("brightness"), self.m_brightness, 0, percent);
    keys(QStringLiteral("lightness"), self.m_lightness, 0, percent);
    keys(QStringLiteral("texture"), self.m_texture, false);
    keys(QStringLiteral("fine-tile"), self.m_fineTile, false);
    keys(QStringLiteral("tile-widthmm"), self.m_tileWidth, 10, ClampTile);
    keys(QStringLiteral("tile-heightmm"), self.m_tileHeight, 10, ClampTile);
    keys(QStringLiteral("tile-save-ar"), self.m_tileSaveAspect, false);
    keys(QStringLiteral("tile-ar"), self.m_tileAspect, 1.0, UsableRatio);
    keys(QStringLiteral("hide-color"), self.m_hideColor, false);
    keys(QStringLiteral("color-to-hide"), self.m_colorToHide, 16777215);
    keys(QStringLiteral("color-fusiness"), self.m_colorFuzziness, 0,
         [](int value) { return std::clamp(value, 0, kMaxFuzziness); });
    keys(QStringLiteral("bump"), self.m_bump, false);
    // The height may be negative, while the blur below starts at 0; SetBumpHeight and SetBumpBlur
    // keep the same limits.
    keys(QStringLiteral("bump-heightmm"), self.m_bumpHeight, 2,
         [](double mm) { return std::clamp(mm, -kMaxBumpHeightMm, kMaxBumpHeightMm); });
    keys(QStringLiteral("bump-blurmm"), self.m_bumpBlur, 2,
         [](double mm) { return std::clamp(mm, 0.0, kMaxBumpBlurMm); });
    keys(QStringLiteral("bump-chain"), self.m_bumpChain, true);
    keys(QStringLiteral("shadow"), self.m_shadow, false);
    keys(QStringLiteral("shadow-color"), self.m_shadowColor, 0);
    // These defaults are given in pixels, so a missing key reads as a length that depends on the
    // screen: at 96 pixels per inch, 10 pixels are about 2.65 mm.
    keys(QStringLiteral("shadow-lenmm"), self.m_shadowLength, PixelsToMm(10, ppi), ClampShadow);
    keys(QStringLiteral("shadow-blurmm"), self.m_shadowBlur, PixelsToMm(2, ppi), ClampShadow);
    keys(QStringLiteral("shadow-chain"), self.m_shadowChain, true);
    keys(QStringLiteral("formed"), self.m_formed, false);
    keys(QStringLiteral("form-stretched"), self.m_formStretched, false);
    keys(QStringLiteral("form-picture"), self.m_formPicture, QString(), PlainNameOrEmpty);
}

void TPictureElement::WriteKeys(TStringList& list) const {
    VisitKeys(*this, TKeyWriter(list));
}

void TPictureElement::ReadKeys(const TStringList& list) {
    VisitKeys(*this, TKeyReader(list));
}

void TPictureElement::LoadData() {
    // The values go into the fields without the setters, so loading a shadow does not widen the
    // bounds and no NCalcPicture is sent from here.
    ReadKeys(TStringList::LoadOrEmpty(Folder() + QLatin1Char('/') + kPictureFileName));
}

void TPictureElement::SaveData() {
    TStringList list;
    WriteKeys(list);
    const QString path = Folder() + QLatin1Char('/') + kPictureFileName;
    // A read-only file from an earlier save would refuse the new content.
    if (IsExistingFile(path))
        ClearFileReadOnly(path);
    list.SaveToFile(path);
}

// ---- Picture files -------------------------------------------------------------

QString& TPictureElement::FileName(FileKind kind) {
    return kind == FileKind::Original ? m_originalPicture : m_formPicture;
}

QString TPictureElement::FilePath(FileKind kind) const {
    const QString& name = kind == FileKind::Original ? m_originalPicture : m_formPicture;
    // No name gives an empty path rather than the bare folder, so callers can tell that there is
    // no picture. A name does not prove that the file still exists.
    return name.isEmpty() ? QString() : AddTrailingBackslash(Folder()) + name;
}

QString TPictureElement::GetOriginalPicturePath() const {
    return FilePath(FileKind::Original);
}

QString TPictureElement::GetFormPicturePath() const {
    return FilePath(FileKind::Form);
}

// Decides whether a path is worth taking up. Choosing the file the element already holds returns
// false, so SetPictureFile then copies nothing and sends nothing.
bool TPictureElement::IsNewFile(FileKind kind, const QString& path) const {
    // A pipe or a device is taken up, so that copying it fails aloud.
    if (path.isEmpty() || !IsExistingPath(path) || IsExistingFolder(path))
        return false;
    // Paths are compared with ASCII letters folded, as the file names were made.
    const auto fold = [](const QString& text) {
        QString folded = text;
        // Only ASCII letters are folded: "A.PNG" equals "a.png", but an accented capital stays
        // different from its small letter.
        for (QChar& c : folded)
            if (c.unicode() < 128)
                c = c.toLower();
        return folded;
    };
    return fold(path) != fold(FilePath(kind));
}

// Copies the new file beside the old one without touching the element's fields, so a copy that
// raises leaves the current picture in use. The source's base name and extension are remembered
// for the final name, and the result must go on to CommitFile or DiscardFile.
TPictureElement::StagedFile TPictureElement::StageFile(const QString& path) const {
    Check(!Folder().isEmpty(), "a picture element with a folder takes picture files");
    StagedFile staged;
    staged.base = GetBaseName(path);
    staged.extension = GetFileExtension(path);
    // The staged name keeps the source's extension, so the file can still serve under this name
    // when CommitFile cannot rename it.
    const QString target = MakeUniquePath(Folder(), kStagedBaseName, staged.extension, QString());
    CopyFileForced(path, target); // whole or not at all; raises on failure
    staged.path = target;
    return staged;
}

// Replaces the current file with the staged one and records its name. The caller sends
// NCalcPicture, since only it knows whether this kind of file affects the drawn result.
void TPictureElement::CommitFile(FileKind kind, StagedFile& staged) {
    const QString old = FilePath(kind);
    // The old file goes first, which frees its name: a new "cat.jpg" replacing an old one need not
    // get a different name.
    if (!old.isEmpty() && IsExistingFile(old))
        DeleteFileForced(old);
    QString name = MakeUniqueName(Folder(), staged.base, staged.extension, QString());
    try {
        MoveFileForced(staged.path, AddTrailingBackslash(Folder()) + name);
    } catch (const EStreamError&) {
        name = GetFileName(staged.path); // the copy stays usable where it is
    }
    // An empty path marks the staged file as used up, so a later DiscardFile cannot delete the
    // picture now in use.
    staged.path.clear();
    FileName(kind) = name;
    MarkChanged();
}

void TPictureElement::DiscardFile(StagedFile& staged) {
    if (!staged.path.isEmpty())
        DeleteFileForced(staged.path);
    staged.path.clear();
}

void TPictureElement::SetPictureFile(FileKind kind, const QString& path) {
    if (!IsNewFile(kind, path))
        return;
    // This has to be asked before the commit, after which an original does exist. An element whose
    // named original is missing from the folder counts as having none.
    const bool firstPicture = kind == FileKind::Original && !IsExistingFile(GetOriginalPicturePath());
    // From here the order is copy, measure, replace. A failure while copying or measuring comes
    // before the old file and the tile settings are touched.
    StagedFile staged = StageFile(path);
    double w = 0, h = 0;
    if (firstPicture)
        GetPictureSizeMm(staged.path, w, h);
    CommitFile(kind, staged);
    if (firstPicture) {
        // The first picture gives the tile its natural size, scaled down to the
        // largest tile when it is bigger.
        const double ratio = w / h;
        // One factor for both sides keeps the ratio. A picture twice kMaxTileMm wide and
        // kMaxTileMm high gets the factor 0.5 and a tile of kMaxTileMm by half of it.
        const double scale = std::min(1.0, kMaxTileMm / std::max(w, h));
        m_tileWidth = ClampTile(w * scale);
        m_tileHeight = ClampTile(h * scale);
        // A side of 0 makes the ratio zero, infinite or not a number. Such a ratio would spoil
        // later tile size changes, so the lock is released and the ratio set to 1.
        if (std::isfinite(ratio) && ratio > 0) {
            m_tileAspect = ratio;
        } else {
            m_tileSaveAspect = false;
            m_tileAspect = 1.0;
        }
    }
    // A form file matters to the drawn result only while the picture is formed; an original always
    // does.
    if (kind == FileKind::Original || m_formed)
        SendCalcPicture();
}

void TPictureElement::SetOriginalPicture(const QString& path) {
    SetPictureFile(FileKind::Original, path);
}

void TPictureElement::SetFormPicture(const QString& path) {
    SetPictureFile(FileKind::Form, path);
}

// ---- Setters -------------------------------------------------------------------

void TPictureElement::SetSaveAspect(bool on) {
    if (on == m_saveAspect)
        return;
    // Locking takes the ratio the picture area has now, and SetWidth and SetHeight then hold to
    // it. Unlocking leaves m_aspect as it was.
    m_saveAspect = on;
    if (on)
        m_aspect = PictureAreaRatio();
    MarkChanged();
}

void TPictureElement::SetColorMode(uint8_t mode) {
    // NCalcPicture goes out only when ChangeValue reports a change; the other setters built this
    // way follow the same rule.
    if (ChangeValue(m_colorMode, mode))
        SendCalcPicture();
}

void TPictureElement::SetColor(TColor color) {
    if (ChangeValue(m_color, color))
        SendCalcPicture();
}

void TPictureElement::SetBrightness(int percent) {
    percent = std::clamp(percent, -kMaxPercent, kMaxPercent);
    if (ChangeValue(m_brightness, percent))
        SendCalcPicture();
}

void TPictureElement::SetLightness(int percent) {
    percent = std::clamp(percent, -kMaxPercent, kMaxPercent);
    if (ChangeValue(m_lightness, percent))
        SendCalcPicture();
}

void TPictureElement::SetHue(int degrees) {
    if (degrees == m_hue)
        return;
    const int n = WrapHue(degrees);
    // The colours are turned by the difference, not set to the new hue, so they keep their
    // distances from each other. Going from hue 30 to 50 adds 20 to the hue of each of the three
    // colours.
    const int d = n - m_hue;
    m_hue = n;
    SetColor(SetColorHue(m_color, GetColorHue(m_color) + d));
    SetShadowColor(SetColorHue(m_shadowColor, GetColorHue(m_shadowColor) + d));
    SetColorToHide(SetColorHue(m_colorToHide, GetColorHue(m_colorToHide) + d));
    MarkChanged();
    // The colour setters may already have sent notifications, but this one goes out when all three
    // colours are turned, and also when none of them changed.
    SendCalcPicture();
}

void TPictureElement::SetTexture(bool on) {
    if (ChangeValue(m_texture, on))
        SendCalcPicture();
}

void TPictureElement::SetFineTile(bool on) {
    if (ChangeValue(m_fineTile, on))
        SendCalcPicture();
}

void TPictureElement::SetTileWidth(double mm) {
    mm = ClampTile(mm);
    if (mm == m_tileWidth)
        return;
    m_tileWidth = mm;
    // With a tile aspect of 2, width 30 gives height 15. When the clamp cuts the height,
    // m_tileAspect stays as it is, so later changes within the limits return to the locked ratio.
    if (m_tileSaveAspect)
        m_tileHeight = ClampTile(std::max(kMinSideMm, mm / m_tileAspect));
    MarkChanged();
    // Tile sides have no effect on the drawn result while the texture is off, so they are only
    // stored.
    if (m_texture)
        SendCalcPicture();
}

void TPictureElement::SetTileHeight(double mm) {
    mm = ClampTile(mm);
    if (mm == m_tileHeight)
        return;
    m_tileHeight = mm;
    if (m_tileSaveAspect)
        m_tileWidth = ClampTile(std::max(kMinSideMm, mm * m_tileAspect));
    MarkChanged();
    if (m_texture)
        SendCalcPicture();
}

void TPictureElement::SetTileSaveAspect(bool on) {
    if (on == m_tileSaveAspect)
        return;
    m_tileSaveAspect = on;
    // The ratio comes from the current sides, so locking does not resize the tile.
    if (on)
        m_tileAspect = UsableRatio(m_tileWidth / m_tileHeight);
    MarkChanged();
}

void TPictureElement::SetHideColor(bool on) {
    if (ChangeValue(m_hideColor, on))
        SendCalcPicture();
}

void TPictureElement::SetColorToHide(TColor color) {
    if (ChangeValue(m_colorToHide, color))
        SendCalcPicture();
}

void TPictureElement::SetColorFuzziness(int fuzziness) {
    fuzziness = std::clamp(fuzziness, 0, kMaxFuzziness);
    if (ChangeValue(m_colorFuzziness, fuzziness))
        SendCalcPicture();
}

void TPictureElement::SetBump(bool on) {
    if (ChangeValue(m_bump, on))
        SendCalcPicture();
}

void TPictureElement::SetBumpHeight(double mm) {
    mm = std::clamp(mm, -kMaxBumpHeightMm, kMaxBumpHeightMm);
    if (mm == m_bumpHeight)
        return;
    m_bumpHeight = mm;
    // While chained, the blur follows the size of the height without its sign: height -3 gives
    // blur 3, up to the blur's own limit.
    if (m_bumpChain)
        m_bumpBlur = std::min(std::fabs(mm), kMaxBumpBlurMm);
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetBumpBlur(double mm) {
    mm = std::clamp(mm, 0.0, kMaxBumpBlurMm);
    if (mm == m_bumpBlur)
        return;
    m_bumpBlur = mm;
    if (m_bumpChain) {
        const double height = std::min(std::fabs(mm), kMaxBumpHeightMm);
        // The blur has no sign, so the height keeps the direction it had: height -3 with a new
        // blur of 5 becomes -5.
        m_bumpHeight = m_bumpHeight > 0 ? height : -height;
    }
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetBumpChain(bool on) {
    if (on == m_bumpChain)
        return;
    m_bumpChain = on;
    // The height leads when the chain is closed. The blur field is set directly, because
    // SetBumpBlur would in turn rewrite the height.
    if (on)
        m_bumpBlur = std::min(std::fabs(m_bumpHeight), kMaxBumpBlurMm);
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetShadow(bool on) {
    if (on == m_shadow)
        return;
    if (on) {
        // The flag must be set before measuring, since offset and margin are 0 while the shadow is
        // off. With length 1 and blur 3, left and top move back by 2 and both sides grow by 6.
        m_shadow = true;
        const double b = ShadowOffset();
        const double m = ShadowMargin();
        SetBounds(Left() - b, Top() - b, Width() + m, Height() + m);
    } else {
        // Here the measuring comes before the flag is cleared, for the same reason, so the bounds
        // lose exactly the room the shadow had.
        const double b = ShadowOffset();
        const double m = ShadowMargin();
        m_shadow = false;
        SetBounds(Left() + b, Top() + b, Width() - m, Height() - m);
    }
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetShadowLength(double mm) {
    mm = ClampShadow(mm);
    if (mm == m_shadowLength)
        return;
    // The old offset and margin must be measured before the fields change, because ReBound works
    // from the difference. While chained, length and blur are equal, so the offset is 0 and the
    // margin twice the length.
    const double b0 = ShadowOffset();
    const double m0 = ShadowMargin();
    m_shadowLength = mm;
    if (m_shadowChain)
        m_shadowBlur = mm;
    MarkChanged();
    // A hidden shadow takes no room in the bounds, so its new values are only stored until
    // SetShadow turns it on.
    if (m_shadow) {
        ReBound(b0, m0);
        SendCalcPicture();
    }
}

void TPictureElement::SetShadowBlur(double mm) {
    mm = ClampShadow(mm);
    if (mm == m_shadowBlur)
        return;
    const double b0 = ShadowOffset();
    const double m0 = ShadowMargin();
    m_shadowBlur = mm;
    if (m_shadowChain)
        m_shadowLength = mm;
    MarkChanged();
    if (m_shadow) {
        ReBound(b0, m0);
        SendCalcPicture();
    }
}

void TPictureElement::SetShadowColor(TColor color) {
    // The colour is stored even while the shadow is off; only the notification depends on the
    // shadow.
    if (ChangeValue(m_shadowColor, color) && m_shadow)
        SendCalcPicture();
}

void TPictureElement::SetShadowChain(bool on) {
    if (on == m_shadowChain)
        return;
    // Closing the chain on a visible shadow can change the blur and with it the margin, so the
    // bounds are adapted as in SetShadowBlur.
    if (on && m_shadow) {
        const double b0 = ShadowOffset();
        const double m0 = ShadowMargin();
        m_shadowChain = true;
        m_shadowBlur = m_shadowLength;
        MarkChanged();
        ReBound(b0, m0);
        SendCalcPicture();
        return;
    }
    m_shadowChain = on;
    MarkChanged();
}

void TPictureElement::SetFormed(bool on) {
    if (ChangeValue(m_formed, on))
        SendCalcPicture();
}

void TPictureElement::SetFormStretched(bool on) {
    // The setting is kept while the picture is not formed, but only a formed picture needs
    // recalculating.
    if (ChangeValue(m_formStretched, on) && m_formed)
        SendCalcPicture();
}

// ---- Natural sizes -------------------------------------------------------------

void TPictureElement::ResetToPictureSize() {
    double w = 0, h = 0;
    GetPictureSizeMm(GetOriginalPicturePath(), w, h);
    const double m = ShadowMargin();
    const bool lock = m_saveAspect;
    // With the lock on, SetWidth would change the height and SetHeight would then change the width
    // again. The field is cleared directly so that the two sides can be set independently; the
    // margin is added because the bounds include the shadow.
    m_saveAspect = false;
    SetWidth(m + w);
    SetHeight(m + h);
    // As the field is now false, restoring a lock takes the ratio anew from the size just set.
    SetSaveAspect(lock);
    SendCalcPicture();
}

void TPictureElement::ResetTileToPictureSize() {
    double w = 0, h = 0;
    GetPictureSizeMm(GetOriginalPicturePath(), w, h);
    // A picture larger than the largest tile is scaled down as a whole, so its ratio is kept; a
    // smaller one keeps its natural size.
    const double scale = std::min(1.0, kMaxTileMm / std::max(w, h));
    const bool lock = m_tileSaveAspect;
    // The lock is lifted so that setting the height does not recompute the width just set;
    // SetTileSaveAspect then takes the new ratio if the lock was on.
    m_tileSaveAspect = false;
    SetTileWidth(w * scale);
    SetTileHeight(h * scale);
    SetTileSaveAspect(lock);
    SendCalcPicture();
}

// ---- Undo ----------------------------------------------------------------------

std::unique_ptr<TZDataState> TPictureElement::CreateUndoState() {
    // A null result means that this picture offers no undo state, so callers must test for it.
    if (!CardOfElement(this) || Folder().isEmpty())
        return nullptr; // only a picture of a card can find itself again
    return std::make_unique<TZPictureState>(this);
}
