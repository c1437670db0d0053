#include "PictureElement.h"

#include "Card.h"
#include "ElementFactory.h"
#include "PictureLoading.h"
#include "PictureState.h"
#include "Proportions.h"
#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/lib_StrConvert.h"
#include "foundation/pictures/lib_ColorLib.h"
#include "platform/Environment.h"

#include <algorithm>
#include <cmath>

namespace {

// Keys of "picture.lx".
const QString kOriginalPictureKey = QStringLiteral("original-picture");
const QString kSaveAspectKey = QStringLiteral("save_aspect");
const QString kAspectKey = QStringLiteral("aspect");
const QString kColorModeKey = QStringLiteral("color-mode");
const QString kColorKey = QStringLiteral("color");
const QString kHueKey = QStringLiteral("hue");
const QString kBrightnessKey = QStringLiteral("brightness");
const QString kLightnessKey = QStringLiteral("lightness");
const QString kTextureKey = QStringLiteral("texture");
const QString kFineTileKey = QStringLiteral("fine-tile");
const QString kTileWidthKey = QStringLiteral("tile-widthmm");
const QString kTileHeightKey = QStringLiteral("tile-heightmm");
const QString kTileSaveAspectKey = QStringLiteral("tile-save-ar");
const QString kTileAspectKey = QStringLiteral("tile-ar");
const QString kHideColorKey = QStringLiteral("hide-color");
const QString kColorToHideKey = QStringLiteral("color-to-hide");
const QString kColorFuzzinessKey = QStringLiteral("color-fusiness");
const QString kBumpKey = QStringLiteral("bump");
const QString kBumpHeightKey = QStringLiteral("bump-heightmm");
const QString kBumpBlurKey = QStringLiteral("bump-blurmm");
const QString kBumpChainKey = QStringLiteral("bump-chain");
const QString kShadowKey = QStringLiteral("shadow");
const QString kShadowColorKey = QStringLiteral("shadow-color");
const QString kShadowLengthKey = QStringLiteral("shadow-lenmm");
const QString kShadowBlurKey = QStringLiteral("shadow-blurmm");
const QString kShadowChainKey = QStringLiteral("shadow-chain");
const QString kFormedKey = QStringLiteral("formed");
const QString kFormStretchedKey = QStringLiteral("form-stretched");
const QString kFormPictureKey = QStringLiteral("form-picture");

// The name under which a new picture waits in the element's folder until the
// old one is gone.
const QString kStagedBaseName = QStringLiteral(".incoming");

double ClampShadow(double mm) {
    return std::clamp(mm, kMinShadowMm, kMaxShadowMm);
}

double ClampTile(double mm) {
    return std::clamp(mm, kMinTileMm, kMaxTileMm);
}

// A name read from the file: kept only when it is one plain file name.
QString PlainNameOrEmpty(const QString& name) {
    return IsPlainFileName(name) ? name : QString();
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

void RegisterPictureElementClass() {
    if (!IsElementClassRegistered(QStringLiteral("TPictureElement")))
        RegisterElementClass(QStringLiteral("TPictureElement"), [] { return std::make_unique<TPictureElement>(); });
}

namespace {
// Programs that link this unit get the class at start as well.
const bool registeredAtStart = (RegisterPictureElementClass(), true);
} // namespace

void TPictureElement::SendCalcPicture() {
    Registry().NotifyAll(std::make_unique<NCalcPicture>());
}

// ---- Bounds --------------------------------------------------------------------

double TPictureElement::ShadowMargin() const {
    if (!m_shadow)
        return 0;
    return m_shadowBlur <= m_shadowLength ? m_shadowLength + m_shadowBlur : 2 * m_shadowBlur;
}

double TPictureElement::ShadowOffset() const {
    return m_shadow ? std::max(0.0, m_shadowBlur - m_shadowLength) : 0.0;
}

double TPictureElement::PictureAreaRatio() const {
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
    const double m = ShadowMargin();
    SetBounds(Left(), Top(), std::max(kMinSideMm, (mm - m) * m_aspect) + m, mm);
}

void TPictureElement::GetMinimumSize(double& width, double& height) const {
    width = ShadowMargin() + kMinSideMm;
    height = width;
}

void TPictureElement::ReBound(double offsetBefore, double marginBefore) {
    const double b = ShadowOffset();
    const double m = ShadowMargin();
    SetBounds(Left() + offsetBefore - b, Top() + offsetBefore - b, Width() - marginBefore + m,
              Height() - marginBefore + m);
}

// ---- picture.lx ----------------------------------------------------------------

void TPictureElement::WriteKeys(TStringList& list) const {
    const auto put = [&](const QString& key, const QString& value) {
        if (!value.isEmpty())
            list.Add(key + QLatin1Char('=') + value);
    };
    put(kOriginalPictureKey, m_originalPicture);
    put(kSaveAspectKey, BoolToText(m_saveAspect));
    put(kAspectKey, FloatToText(m_aspect));
    put(kColorModeKey, IntToText(m_colorMode));
    put(kColorKey, IntToText(m_color));
    put(kHueKey, IntToText(m_hue));
    put(kBrightnessKey, IntToText(m_brightness));
    put(kLightnessKey, IntToText(m_lightness));
    put(kTextureKey, BoolToText(m_texture));
    put(kFineTileKey, BoolToText(m_fineTile));
    put(kTileWidthKey, FloatToText(m_tileWidth));
    put(kTileHeightKey, FloatToText(m_tileHeight));
    put(kTileSaveAspectKey, BoolToText(m_tileSaveAspect));
    put(kTileAspectKey, FloatToText(m_tileAspect));
    put(kHideColorKey, BoolToText(m_hideColor));
    put(kColorToHideKey, IntToText(m_colorToHide));
    put(kColorFuzzinessKey, IntToText(m_colorFuzziness));
    put(kBumpKey, BoolToText(m_bump));
    put(kBumpHeightKey, FloatToText(m_bumpHeight));
    put(kBumpBlurKey, FloatToText(m_bumpBlur));
    put(kBumpChainKey, BoolToText(m_bumpChain));
    put(kShadowKey, BoolToText(m_shadow));
    put(kShadowColorKey, IntToText(m_shadowColor));
    put(kShadowLengthKey, FloatToText(m_shadowLength));
    put(kShadowBlurKey, FloatToText(m_shadowBlur));
    put(kShadowChainKey, BoolToText(m_shadowChain));
    put(kFormedKey, BoolToText(m_formed));
    put(kFormStretchedKey, BoolToText(m_formStretched));
    put(kFormPictureKey, m_formPicture);
}

void TPictureElement::ReadKeys(const TStringList& list) {
    const auto boolean = [&](const QString& key, bool def) { return TextToBool(list.Value(key), def); };
    const auto integer = [&](const QString& key, int def) { return TextToInt(list.Value(key), def); };
    const auto number = [&](const QString& key, double def) { return TextToFloat(list.Value(key), def); };
    const int ppi = Env::screenPixelsPerInch();

    m_originalPicture = PlainNameOrEmpty(list.Value(kOriginalPictureKey));
    m_saveAspect = boolean(kSaveAspectKey, false);
    m_aspect = UsableRatio(number(kAspectKey, 1.0));
    m_colorMode = uint8_t(integer(kColorModeKey, 0));
    m_color = integer(kColorKey, 0);
    m_hue = WrapHue(integer(kHueKey, 0));
    m_brightness = std::clamp(integer(kBrightnessKey, 0), -kMaxPercent, kMaxPercent);
    m_lightness = std::clamp(integer(kLightnessKey, 0), -kMaxPercent, kMaxPercent);
    m_texture = boolean(kTextureKey, false);
    m_fineTile = boolean(kFineTileKey, false);
    // A file without tile sides reads 10 mm tiles, not the 20 mm a new
    // element starts with: the stored format's read defaults differ from a
    // new element's in places, and both are kept.
    m_tileWidth = ClampTile(number(kTileWidthKey, 10));
    m_tileHeight = ClampTile(number(kTileHeightKey, 10));
    m_tileSaveAspect = boolean(kTileSaveAspectKey, false);
    m_tileAspect = UsableRatio(number(kTileAspectKey, 1.0));
    m_hideColor = boolean(kHideColorKey, false);
    m_colorToHide = integer(kColorToHideKey, 16777215);
    m_colorFuzziness = std::clamp(integer(kColorFuzzinessKey, 0), 0, kMaxFuzziness);
    m_bump = boolean(kBumpKey, false);
    m_bumpHeight = std::clamp(number(kBumpHeightKey, 2), -kMaxBumpHeightMm, kMaxBumpHeightMm);
    m_bumpBlur = std::clamp(number(kBumpBlurKey, 2), 0.0, kMaxBumpBlurMm);
    m_bumpChain = boolean(kBumpChainKey, true);
    m_shadow = boolean(kShadowKey, false);
    m_shadowColor = integer(kShadowColorKey, 0);
    m_shadowLength = ClampShadow(number(kShadowLengthKey, PixelsToMm(10, ppi)));
    m_shadowBlur = ClampShadow(number(kShadowBlurKey, PixelsToMm(2, ppi)));
    m_shadowChain = boolean(kShadowChainKey, true);
    m_formed = boolean(kFormedKey, false);
    m_formStretched = boolean(kFormStretchedKey, false);
    m_formPicture = PlainNameOrEmpty(list.Value(kFormPictureKey));
}

void TPictureElement::LoadData() {
    ReadKeys(TStringList::LoadOrEmpty(Folder() + QLatin1Char('/') + kPictureFileName));
}

void TPictureElement::SaveData() {
    TStringList list;
    WriteKeys(list);
    const QString path = Folder() + QLatin1Char('/') + kPictureFileName;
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
    return name.isEmpty() ? QString() : AddTrailingBackslash(Folder()) + name;
}

QString TPictureElement::GetOriginalPicturePath() const {
    return FilePath(FileKind::Original);
}

QString TPictureElement::GetFormPicturePath() const {
    return FilePath(FileKind::Form);
}

bool TPictureElement::IsNewFile(FileKind kind, const QString& path) const {
    if (path.isEmpty() || !IsExistingFile(path))
        return false;
    // Paths are compared with ASCII letters folded, as the file names were made.
    const auto fold = [](const QString& text) {
        QString folded = text;
        for (QChar& c : folded)
            if (c.unicode() < 128)
                c = c.toLower();
        return folded;
    };
    return fold(path) != fold(FilePath(kind));
}

TPictureElement::StagedFile TPictureElement::StageFile(const QString& path) const {
    Check(!Folder().isEmpty(), "a picture element with a folder takes picture files");
    StagedFile staged;
    staged.base = GetBaseName(path);
    staged.extension = GetFileExtension(path);
    const QString target = MakeUniquePath(Folder(), kStagedBaseName, staged.extension, QString());
    CopyFileForced(path, target); // whole or not at all; raises on failure
    staged.path = target;
    return staged;
}

void TPictureElement::CommitFile(FileKind kind, StagedFile& staged) {
    const QString old = FilePath(kind);
    if (!old.isEmpty() && IsExistingFile(old))
        DeleteFileForced(old);
    QString name = MakeUniqueName(Folder(), staged.base, staged.extension, QString());
    try {
        MoveFileForced(staged.path, AddTrailingBackslash(Folder()) + name);
    } catch (const EStreamError&) {
        name = GetFileName(staged.path); // the copy stays usable where it is
    }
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
    const bool firstPicture = kind == FileKind::Original && !IsExistingFile(GetOriginalPicturePath());
    StagedFile staged = StageFile(path);
    double w = 0, h = 0;
    if (firstPicture)
        GetPictureSizeMm(staged.path, w, h);
    CommitFile(kind, staged);
    if (firstPicture) {
        // The first picture gives the tile its natural size, scaled down to the
        // largest tile when it is bigger.
        const double ratio = w / h;
        const double scale = std::min(1.0, kMaxTileMm / std::max(w, h));
        m_tileWidth = ClampTile(w * scale);
        m_tileHeight = ClampTile(h * scale);
        if (std::isfinite(ratio) && ratio > 0) {
            m_tileAspect = ratio;
        } else {
            m_tileSaveAspect = false;
            m_tileAspect = 1.0;
        }
    }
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
    m_saveAspect = on;
    if (on)
        m_aspect = PictureAreaRatio();
    MarkChanged();
}

void TPictureElement::SetColorMode(uint8_t mode) {
    if (mode == m_colorMode)
        return;
    m_colorMode = mode;
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetColor(TColor color) {
    if (color == m_color)
        return;
    m_color = color;
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetBrightness(int percent) {
    percent = std::clamp(percent, -kMaxPercent, kMaxPercent);
    if (percent == m_brightness)
        return;
    m_brightness = percent;
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetLightness(int percent) {
    percent = std::clamp(percent, -kMaxPercent, kMaxPercent);
    if (percent == m_lightness)
        return;
    m_lightness = percent;
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetHue(int degrees) {
    if (degrees == m_hue)
        return;
    const int n = WrapHue(degrees);
    const int d = n - m_hue;
    m_hue = n;
    SetColor(SetColorHue(m_color, GetColorHue(m_color) + d));
    SetShadowColor(SetColorHue(m_shadowColor, GetColorHue(m_shadowColor) + d));
    SetColorToHide(SetColorHue(m_colorToHide, GetColorHue(m_colorToHide) + d));
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetTexture(bool on) {
    if (on == m_texture)
        return;
    m_texture = on;
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetFineTile(bool on) {
    if (on == m_fineTile)
        return;
    m_fineTile = on;
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetTileWidth(double mm) {
    mm = ClampTile(mm);
    if (mm == m_tileWidth)
        return;
    m_tileWidth = mm;
    if (m_tileSaveAspect)
        m_tileHeight = ClampTile(std::max(kMinSideMm, mm / m_tileAspect));
    MarkChanged();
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
    if (on)
        m_tileAspect = UsableRatio(m_tileWidth / m_tileHeight);
    MarkChanged();
}

void TPictureElement::SetHideColor(bool on) {
    if (on == m_hideColor)
        return;
    m_hideColor = on;
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetColorToHide(TColor color) {
    if (color == m_colorToHide)
        return;
    m_colorToHide = color;
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetColorFuzziness(int fuzziness) {
    fuzziness = std::clamp(fuzziness, 0, kMaxFuzziness);
    if (fuzziness == m_colorFuzziness)
        return;
    m_colorFuzziness = fuzziness;
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetBump(bool on) {
    if (on == m_bump)
        return;
    m_bump = on;
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetBumpHeight(double mm) {
    mm = std::clamp(mm, -kMaxBumpHeightMm, kMaxBumpHeightMm);
    if (mm == m_bumpHeight)
        return;
    m_bumpHeight = mm;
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
        m_bumpHeight = m_bumpHeight > 0 ? height : -height;
    }
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetBumpChain(bool on) {
    if (on == m_bumpChain)
        return;
    m_bumpChain = on;
    if (on)
        m_bumpBlur = std::min(std::fabs(m_bumpHeight), kMaxBumpBlurMm);
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetShadow(bool on) {
    if (on == m_shadow)
        return;
    if (on) {
        m_shadow = true;
        const double b = ShadowOffset();
        const double m = ShadowMargin();
        SetBounds(Left() - b, Top() - b, Width() + m, Height() + m);
    } else {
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
    const double b0 = ShadowOffset();
    const double m0 = ShadowMargin();
    m_shadowLength = mm;
    if (m_shadowChain)
        m_shadowBlur = mm;
    MarkChanged();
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
    if (color == m_shadowColor)
        return;
    m_shadowColor = color;
    MarkChanged();
    if (m_shadow)
        SendCalcPicture();
}

void TPictureElement::SetShadowChain(bool on) {
    if (on == m_shadowChain)
        return;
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
    if (on == m_formed)
        return;
    m_formed = on;
    MarkChanged();
    SendCalcPicture();
}

void TPictureElement::SetFormStretched(bool on) {
    if (on == m_formStretched)
        return;
    m_formStretched = on;
    MarkChanged();
    if (m_formed)
        SendCalcPicture();
}

// ---- Natural sizes -------------------------------------------------------------

void TPictureElement::ResetToPictureSize() {
    double w = 0, h = 0;
    GetPictureSizeMm(GetOriginalPicturePath(), w, h);
    const double m = ShadowMargin();
    const bool lock = m_saveAspect;
    m_saveAspect = false;
    SetWidth(m + w);
    SetHeight(m + h);
    SetSaveAspect(lock);
    SendCalcPicture();
}

void TPictureElement::ResetTileToPictureSize() {
    double w = 0, h = 0;
    GetPictureSizeMm(GetOriginalPicturePath(), w, h);
    const double scale = std::min(1.0, kMaxTileMm / std::max(w, h));
    const bool lock = m_tileSaveAspect;
    m_tileSaveAspect = false;
    SetTileWidth(w * scale);
    SetTileHeight(h * scale);
    SetTileSaveAspect(lock);
    SendCalcPicture();
}

// ---- Undo ----------------------------------------------------------------------

std::unique_ptr<TZDataState> TPictureElement::CreateUndoState() {
    if (!CardOfElement(this) || Folder().isEmpty())
        return nullptr; // only a picture of a card can find itself again
    return std::make_unique<TZPictureState>(this);
}
