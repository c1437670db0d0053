/*
 * Holds the settings of a picture element, stores them as keys in the element's folder and keeps
 * its box in step with its shadow. Setters bring a value into range, store it and, if it changed,
 * mark the element changed; where the change shows, they also send a notification that the picture
 * must be calculated again, as no rendering happens here. The box covers the picture plus the
 * shadow margin, so size locks work on the box less that margin, and shadow changes move the box
 * so that the picture stays put. Picture files are staged first and then committed into the
 * folder.
 */
#include "PictureElement.h"

#include "PictureFiles.h"
#include "PictureLoading.h"
#include "PictureState.h"
#include "foundation/files/StoredKeys.h"
#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/lib_StrConvert.h"
#include "foundation/pictures/lib_ColorLib.h"
#include "model/Card.h"
#include "model/elements/ElementFiles.h"
#include "model/elements/Proportions.h"
#include "platform/Environment.h"

#include <algorithm>
#include <cmath>

namespace {

// The texture's tiles stop at the largest tile; a side that follows the lock
// and comes out as no number is the smallest.
constexpr TTileRules kTextureRules{
    .maxSide = kMaxTileMm, .followerNaNToMinimum = true, .unusableRatioKeepsLast = false};

double ClampTile(double mm) {
    return TTiling::Side(mm, kTextureRules);
}

// How much a picture of the size is scaled down to fit the largest tile.
double TileScale(double width, double height) {
    // One factor serves both sides, so the proportions survive. A longer side of twice the limit
    // gives 0.5, while a picture within the limit gives 1 and is not enlarged. For a 0 x 0 size
    // the quotient is infinite and the result is 1.
    return std::min(1.0, kMaxTileMm / std::max(width, height));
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

// Takes the result of a store directly: with changed false nothing is marked or sent. Pass shows
// as false for a setting that has no visible effect at present, such as the colour of a shadow
// that is off; it is then marked for saving without a new calculation.
void TPictureElement::SettingChanged(bool changed, bool shows) {
    if (!changed)
        return;
    MarkChanged();
    if (shows)
        SendCalcPicture();
}

// ---- Bounds --------------------------------------------------------------------

void TPictureElement::SetWidth(double mm) {
    if (mm == Width())
        return;
    if (!m_aspectLock.on) {
        TElement::SetWidth(mm);
        return;
    }
    // The ratio is that of the picture alone, so the margin comes off before dividing and goes
    // back on afterwards. With margin 4 and ratio 2, a width of 44 gives (44 - 4) / 2 + 4 = 24 as
    // the height. The minimum side is applied before the margin is added, so it holds for the
    // picture and not for the box.
    const double m = m_shadow.Margin();
    SetBounds(Left(), Top(), mm, std::max(kMinSideMm, (mm - m) / m_aspectLock.ratio) + m);
}

void TPictureElement::SetHeight(double mm) {
    if (mm == Height())
        return;
    if (!m_aspectLock.on) {
        TElement::SetHeight(mm);
        return;
    }
    // The ratio is width over height, so here it multiplies: height 24 with margin 4 and ratio 2
    // gives (24 - 4) * 2 + 4 = 44 as the width.
    const double m = m_shadow.Margin();
    SetBounds(Left(), Top(), std::max(kMinSideMm, (mm - m) * m_aspectLock.ratio) + m, mm);
}

void TPictureElement::GetMinimumSize(double& width, double& height) const {
    width = m_shadow.Margin() + kMinSideMm;
    height = width;
}

// Call this after the shadow has changed, passing the offset and margin from before. Left() +
// offsetBefore is where the picture itself starts, and that point and the picture's size are kept.
// With left 10, width 46, offset going from 1 to 3 and margin from 6 to 10, the box becomes left
// 8, width 50: the picture still starts at 11 and is 40 wide. Both sides are set together, so the
// aspect lock does not step in.
void TPictureElement::ReBound(double offsetBefore, double marginBefore) {
    const double b = m_shadow.Offset();
    const double m = m_shadow.Margin();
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
    // Reading and writing share this one list, so a key added here takes part in both; Self is
    // const when writing. The resolution is needed only for the shadow defaults, which are 10 and
    // 2 screen pixels turned into millimetres and so differ between screens: 10 pixels are about
    // 2.65 mm at 96 dpi.
    const int ppi = Env::screenPixelsPerInch();
    const auto percent = [](int value) { return std::clamp(value, -kMaxPercent, kMaxPercent); };
    keys(QStringLiteral("original-picture"), self.m_originalPicture, QString(), PlainNameOrEmpty);
    keys(QStringLiteral("save_aspect"), self.m_aspectLock.on, false);
    keys(QStringLiteral("aspect"), self.m_aspectLock.ratio, 1.0, UsableRatio);
    keys(QStringLiteral("color-mode"), self.m_colorPass.mode, 0);
    keys(QStringLiteral("color"), self.m_colorPass.color, 0);
    keys(QStringLiteral("hue"), self.m_colorPass.hue, 0, WrapHue);
    keys(QStringLiteral("brightness"), self.m_colorPass.brightness, 0, percent);
    keys(QStringLiteral("lightness"), self.m_colorPass.lightness, 0, percent);
    keys(QStringLiteral("texture"), self.m_texture, false);
    keys(QStringLiteral("fine-tile"), self.m_tiling.fine, false);
    keys(QStringLiteral("tile-widthmm"), self.m_tiling.width, 10, ClampTile);
    keys(QStringLiteral("tile-heightmm"), self.m_tiling.height, 10, ClampTile);
    keys(QStringLiteral("tile-save-ar"), self.m_tiling.saveAspect, false);
    keys(QStringLiteral("tile-ar"), self.m_tiling.aspect, 1.0, UsableRatio);
    keys(QStringLiteral("hide-color"), self.m_colorRemoval.on, false);
    keys(QStringLiteral("color-to-hide"), self.m_colorRemoval.color, 16777215);
    keys(QStringLiteral("color-fusiness"), self.m_colorRemoval.fuzziness, 0,
         [](int value) { return std::clamp(value, 0, kMaxFuzziness); });
    keys(QStringLiteral("bump"), self.m_relief.on, false);
    keys(QStringLiteral("bump-heightmm"), self.m_relief.height, 2, TRelief::ClampHeight);
    keys(QStringLiteral("bump-blurmm"), self.m_relief.blur, 2, TRelief::ClampBlur);
    keys(QStringLiteral("bump-chain"), self.m_relief.chain, true);
    keys(QStringLiteral("shadow"), self.m_shadow.on, false);
    keys(QStringLiteral("shadow-color"), self.m_shadow.color, 0);
    keys(QStringLiteral("shadow-lenmm"), self.m_shadow.length, PixelsToMm(10, ppi), TDropShadow::Clamp);
    keys(QStringLiteral("shadow-blurmm"), self.m_shadow.blur, PixelsToMm(2, ppi), TDropShadow::Clamp);
    keys(QStringLiteral("shadow-chain"), self.m_shadow.chain, true);
    keys(QStringLiteral("formed"), self.m_form.formed, false);
    keys(QStringLiteral("form-stretched"), self.m_form.stretched, false);
    keys(QStringLiteral("form-picture"), self.m_form.picture, QString(), PlainNameOrEmpty);
}

void TPictureElement::WriteKeys(TStringList& list) const {
    VisitKeys(*this, TKeyWriter(list));
}

void TPictureElement::ReadKeys(const TStringList& list) {
    VisitKeys(*this, TKeyReader(list));
}

void TPictureElement::LoadData() {
    // Values go straight into the fields and not through the setters, so loading neither marks the
    // element changed nor adjusts its bounds.
    ReadKeys(TStringList::LoadOrEmpty(Folder() + QLatin1Char('/') + kPictureFileName));
}

void TPictureElement::SaveData() {
    TStringList list;
    WriteKeys(list);
    const QString path = Folder() + QLatin1Char('/') + kPictureFileName;
    // A read-only file would refuse the write, so the attribute is cleared first.
    if (IsExistingFile(path))
        ClearFileReadOnly(path);
    list.SaveToFile(path);
}

// ---- Picture files -------------------------------------------------------------

QString TPictureElement::GetOriginalPicturePath() const {
    return PictureFilePath(Folder(), m_originalPicture);
}

QString TPictureElement::GetFormPicturePath() const {
    return PictureFilePath(Folder(), m_form.picture);
}

void TPictureElement::CommitFile(FileKind kind, TStagedFile& staged) {
    // A reference, so the assignment below replaces the right field. The old file's path is worked
    // out from the old name before that name is overwritten. No new calculation is requested here;
    // SetPictureFile decides on that.
    QString& name = kind == FileKind::Original ? m_originalPicture : m_form.picture;
    name = CommitPictureFile(Folder(), PictureFilePath(Folder(), name), staged);
    MarkChanged();
}

void TPictureElement::SetPictureFile(FileKind kind, const QString& path) {
    if (!IsNewPictureFile(path, kind == FileKind::Original ? GetOriginalPicturePath() : GetFormPicturePath()))
        return;
    // Must be asked before the commit, after which an original exists and the answer would be
    // lost.
    const bool firstPicture = kind == FileKind::Original && !IsExistingFile(GetOriginalPicturePath());
    TStagedFile staged = StagePictureFile(Folder(), path);
    double w = 0, h = 0;
    // The size is read from the staged copy, while the element still has its old name and
    // settings.
    if (firstPicture)
        GetPictureSizeMm(staged.path, w, h);
    CommitFile(kind, staged);
    if (firstPicture) {
        // The first picture gives the tile its natural size, scaled down to the
        // largest tile when it is bigger.
        const double ratio = w / h;
        const double scale = TileScale(w, h);
        // The fields are written directly, because with the tile lock on SetTileWidth could alter
        // the height as well.
        m_tiling.width = ClampTile(w * scale);
        m_tiling.height = ClampTile(h * scale);
        // A height of 0 makes the ratio infinite, and 0 x 0 makes it NaN. Neither can drive the
        // lock, so the lock is released and the ratio goes back to 1.
        if (std::isfinite(ratio) && ratio > 0) {
            m_tiling.aspect = ratio;
        } else {
            m_tiling.saveAspect = false;
            m_tiling.aspect = 1.0;
        }
    }
    // A new shape for a picture whose form is off is stored but changes nothing on view.
    if (kind == FileKind::Original || m_form.formed)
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
    if (on == m_aspectLock.on)
        return;
    m_aspectLock.on = on;
    // Locking freezes the present proportions of the picture without its margin: a 44 x 24 box
    // with margin 4 gives 40 / 20 = 2. Unlocking leaves the ratio as it was. The box keeps its
    // size either way, so no new calculation is requested.
    if (on) {
        const double m = m_shadow.Margin();
        m_aspectLock.ratio = UsableRatio((Width() - m) / (Height() - m));
    }
    MarkChanged();
}

void TPictureElement::SetColorMode(uint8_t mode) {
    SettingChanged(StoreChanged(m_colorPass.mode, mode));
}

void TPictureElement::SetColor(TColor color) {
    SettingChanged(StoreChanged(m_colorPass.color, color));
}

void TPictureElement::SetBrightness(int percent) {
    SettingChanged(StoreChanged(m_colorPass.brightness, std::clamp(percent, -kMaxPercent, kMaxPercent)));
}

void TPictureElement::SetLightness(int percent) {
    SettingChanged(StoreChanged(m_colorPass.lightness, std::clamp(percent, -kMaxPercent, kMaxPercent)));
}

void TPictureElement::SetHue(int degrees) {
    if (degrees == m_colorPass.hue)
        return;
    const int n = WrapHue(degrees);
    // The turn is measured from the old hue, so it is taken before the field is overwritten. Going
    // from 30 to 50 turns the tint, shadow and hidden colours by 20 each, from wherever their own
    // hues stand.
    const int d = n - m_colorPass.hue;
    m_colorPass.hue = n;
    const auto turned = [d](TColor color) { return SetColorHue(color, GetColorHue(color) + d); };
    SetColor(turned(m_colorPass.color));
    SetShadowColor(turned(m_shadow.color));
    SetColorToHide(turned(m_colorRemoval.color));
    // The three setters above report only colours that really changed, so the hue itself is
    // reported here in any case.
    SettingChanged(true);
}

void TPictureElement::SetTexture(bool on) {
    SettingChanged(StoreChanged(m_texture, on));
}

void TPictureElement::SetFineTile(bool on) {
    SettingChanged(StoreChanged(m_tiling.fine, on));
}

void TPictureElement::SetTileWidth(double mm) {
    // Tile sides show only while the texture is on; otherwise the change is just kept for saving.
    SettingChanged(m_tiling.SetWidth(mm, kTextureRules), m_texture);
}

void TPictureElement::SetTileHeight(double mm) {
    SettingChanged(m_tiling.SetHeight(mm, kTextureRules), m_texture);
}

void TPictureElement::SetTileSaveAspect(bool on) {
    SettingChanged(m_tiling.SetSaveAspect(on, kTextureRules), false);
}

void TPictureElement::SetHideColor(bool on) {
    SettingChanged(StoreChanged(m_colorRemoval.on, on));
}

void TPictureElement::SetColorToHide(TColor color) {
    SettingChanged(StoreChanged(m_colorRemoval.color, color));
}

void TPictureElement::SetColorFuzziness(int fuzziness) {
    SettingChanged(StoreChanged(m_colorRemoval.fuzziness, std::clamp(fuzziness, 0, kMaxFuzziness)));
}

void TPictureElement::SetBump(bool on) {
    SettingChanged(StoreChanged(m_relief.on, on));
}

void TPictureElement::SetBumpHeight(double mm) {
    SettingChanged(m_relief.SetHeight(mm));
}

void TPictureElement::SetBumpBlur(double mm) {
    SettingChanged(m_relief.SetBlur(mm));
}

void TPictureElement::SetBumpChain(bool on) {
    SettingChanged(m_relief.SetChain(on));
}

void TPictureElement::SetShadow(bool on) {
    if (on == m_shadow.on)
        return;
    if (on) {
        m_shadow.on = true;
        // Offset and margin are read with the shadow on in both branches, so switching off takes
        // away just what switching on added. With offset 2 and margin 8, a 40 x 30 box at (10, 10)
        // becomes 48 x 38 at (8, 8), and then goes back.
        const double b = m_shadow.Offset();
        const double m = m_shadow.Margin();
        SetBounds(Left() - b, Top() - b, Width() + m, Height() + m);
    } else {
        const double b = m_shadow.Offset();
        const double m = m_shadow.Margin();
        m_shadow.on = false;
        SetBounds(Left() + b, Top() + b, Width() - m, Height() - m);
    }
    SettingChanged(true);
}

void TPictureElement::SetShadowLength(double mm) {
    // Read before SetLength, since a new length can change both and ReBound needs the old values.
    // With the shadow off the bounds stay alone, and SetShadow adds the margin when it is switched
    // on.
    const double b0 = m_shadow.Offset();
    const double m0 = m_shadow.Margin();
    if (!m_shadow.SetLength(mm))
        return;
    MarkChanged();
    if (m_shadow.on) {
        ReBound(b0, m0);
        SendCalcPicture();
    }
}

void TPictureElement::SetShadowBlur(double mm) {
    const double b0 = m_shadow.Offset();
    const double m0 = m_shadow.Margin();
    if (!m_shadow.SetBlur(mm))
        return;
    MarkChanged();
    if (m_shadow.on) {
        ReBound(b0, m0);
        SendCalcPicture();
    }
}

void TPictureElement::SetShadowColor(TColor color) {
    SettingChanged(StoreChanged(m_shadow.color, color), m_shadow.on);
}

void TPictureElement::SetShadowChain(bool on) {
    if (on == m_shadow.chain)
        return;
    // Chaining a visible shadow makes the blur equal to the length, say from 5 to 3, which can
    // change offset and margin, so the box has to follow.
    if (on && m_shadow.on) {
        const double b0 = m_shadow.Offset();
        const double m0 = m_shadow.Margin();
        m_shadow.chain = true;
        m_shadow.blur = m_shadow.length;
        MarkChanged();
        ReBound(b0, m0);
        SendCalcPicture();
        return;
    }
    // Reached when the chain is released or the shadow is off: only the flag changes, and length
    // and blur keep their own values.
    m_shadow.chain = on;
    MarkChanged();
}

void TPictureElement::SetFormed(bool on) {
    SettingChanged(StoreChanged(m_form.formed, on));
}

void TPictureElement::SetFormStretched(bool on) {
    SettingChanged(StoreChanged(m_form.stretched, on), m_form.formed);
}

// ---- Natural sizes -------------------------------------------------------------

void TPictureElement::ResetToPictureSize() {
    double w = 0, h = 0;
    GetPictureSizeMm(GetOriginalPicturePath(), w, h);
    const double m = m_shadow.Margin();
    const bool lock = m_aspectLock.on;
    // With the lock on, SetHeight would recompute the width just set. The flag is cleared
    // directly, so SetSaveAspect(true) sees a change afterwards and takes the ratio from the new
    // size; a 40 x 20 picture relocks at 2.
    m_aspectLock.on = false;
    SetWidth(m + w);
    SetHeight(m + h);
    SetSaveAspect(lock);
    SendCalcPicture();
}

void TPictureElement::ResetTileToPictureSize() {
    double w = 0, h = 0;
    GetPictureSizeMm(GetOriginalPicturePath(), w, h);
    const double scale = TileScale(w, h);
    const bool lock = m_tiling.saveAspect;
    // Lifted for the same reason as in ResetToPictureSize: each side must take its own value, and
    // the setter then puts the lock back.
    m_tiling.saveAspect = false;
    SetTileWidth(w * scale);
    SetTileHeight(h * scale);
    SetTileSaveAspect(lock);
    SendCalcPicture();
}

// ---- Undo ----------------------------------------------------------------------

std::unique_ptr<TZDataState> TPictureElement::CreateUndoState() {
    // Callers must allow for null here: a picture without a card or a folder has no undo state.
    if (!CardOfElement(this) || Folder().isEmpty())
        return nullptr; // only a picture of a card can find itself again
    return std::make_unique<TZPictureState>(this);
}
