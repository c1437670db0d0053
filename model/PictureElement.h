#pragma once
// The picture element of a card: one picture file (a photograph, a logo, a
// piece of clip art) shown with presentation settings that never touch the
// file: aspect lock, colour pass, texture tiling, removal of one colour, relief,
// drop shadow and a shape mask (form) with a picture file of its own.
//
// The element keeps private copies of its picture and form files in its own
// folder (extension ".picture") and every setting in "picture.lx". The finished
// bitmap is never stored: RenderBitmap builds it afresh at the resolution a view,
// a thumbnail or the printer asks for (PictureRendering.cpp, PictureEffects.cpp).
//
// The element's bounds include the shadow margin: with the shadow on, the
// picture itself occupies the element minus ShadowMargin() in width and height,
// starting max(0, shadow blur - shadow length) right of and below the corner.
//
// Setters ignore an unchanged value; otherwise they store it, mark the element
// changed and send NCalcPicture on its registry (some only under a condition,
// noted at each). Views render again when NCalcPicture arrives.

#include "Element.h"
#include "Proportions.h"
#include "foundation/Z_Notification.h"
#include "platform/Bitmap.h"
#include "platform/Color.h"

#include <QString>

#include <cstdint>

class TStringList;

// The element's picture must be rendered again.
class NCalcPicture : public Notification {};

// The file of the element's settings, inside its folder.
inline const QString kPictureClassName = QStringLiteral("TPictureElement");
inline const QString kPictureFileName = QStringLiteral("picture.lx");

// The ranges the setters keep; values read from "picture.lx" are clamped to
// them too, so a damaged file can never ask the rendering for absurd sizes.
constexpr double kMinShadowMm = 0.1;     // shadow length and blur
constexpr double kMaxShadowMm = 20.0;
constexpr double kMaxBumpHeightMm = 25.0; // either way; the relief pad covers it
constexpr double kMaxBumpBlurMm = 25.0;
constexpr double kMinTileMm = kMinSideMm;
constexpr double kMaxTileMm = 300.0;
constexpr int kMaxPercent = 100;          // brightness and lightness, either way
constexpr int kMaxFuzziness = 255;

class TPictureElement : public TElement {
public:
    TPictureElement();
    ~TPictureElement() override;

    QString ClassName() const override;

    // ---- Overridden virtual operations ----
    // With the aspect lock the other side follows so that the picture area
    // (the element minus the shadow margin) keeps the stored ratio.
    void SetWidth(double mm) override;
    void SetHeight(double mm) override;
    // The shadow margin plus 0.1 mm, both ways.
    void GetMinimumSize(double& width, double& height) const override;
    // Reads "picture.lx" (missing or unreadable: the read defaults); no notification.
    void LoadData() override;
    // Writes "picture.lx" whole, every key in its fixed order.
    void SaveData() override;
    // A TZPictureState of the element, not yet captured; none for a picture
    // that is not on a card.
    std::unique_ptr<TZDataState> CreateUndoState() override;
    QString GetFolderExtension() const override;

    // ---- The keys of "picture.lx" ----
    // Appends every setting as key=value lines in the file's order; a key whose
    // value is empty (no picture, no form) is left out.
    void WriteKeys(TStringList& list) const;
    // Takes every setting from the lines, missing or invalid values giving the
    // read defaults, lengths clamped to the setters' ranges and file names that
    // are not one plain name refused as empty. No notification, no change mark.
    void ReadKeys(const TStringList& list);

    // ---- Paths and margins ----
    // Folder + "/" + file name, or empty when there is no such file name.
    QString GetOriginalPicturePath() const;
    QString GetFormPicturePath() const;
    // In mm: 0 without shadow; else length + blur when blur <= length, else 2 x blur.
    double ShadowMargin() const;
    // How far the picture area starts right of and below the element's corner:
    // max(0, blur - length) with the shadow on, else 0.
    double ShadowOffset() const;

    // ---- Rendering and picture commands ----
    // The finished 32-bit picture at the resolution (pixels per inch). Never
    // raises and never changes the element: a missing or damaged picture renders
    // as an opaque black rectangle of the element's size, with its message to
    // the user; a missing or damaged form as no form, which the result tells
    // (the picture view then tells the user and switches "formed" off).
    enum class TFormOutcome {
        AsSet,  // the form was drawn, or none was asked for
        LeftOut // formed is on, but the form could not be had: drawn without it
    };
    TFormOutcome RenderBitmap(TFastDIB& target, int ppi) const;
    // The picture and (when formed) the form turned or mirrored; the crop tool's
    // selection in mm from the element's corner. Each does all or nothing: when
    // the picture file is missing, a file cannot be read or written, or the
    // result would have no pixel, the element stays exactly as it was.
    void TurnLeft();
    void TurnRight();
    void MirrorHorizontal();
    void MirrorVertical();
    void Crop(double left, double top, double right, double bottom);
    // The picture editor's "natural size" commands.
    void ResetToPictureSize();
    void ResetTileToPictureSize();

    // ---- Settings ----
    const QString& OriginalPicture() const { return m_originalPicture; }
    bool SaveAspect() const { return m_saveAspect; }
    double Aspect() const { return m_aspect; }
    uint8_t ColorMode() const { return m_colorMode; }
    TColor Color() const { return m_color; }
    int Brightness() const { return m_brightness; }
    int Lightness() const { return m_lightness; }
    int Hue() const { return m_hue; }
    bool Texture() const { return m_texture; }
    bool FineTile() const { return m_fineTile; }
    double TileWidth() const { return m_tileWidth; }
    double TileHeight() const { return m_tileHeight; }
    bool TileSaveAspect() const { return m_tileSaveAspect; }
    double TileAspect() const { return m_tileAspect; }
    bool HideColor() const { return m_hideColor; }
    TColor ColorToHide() const { return m_colorToHide; }
    int ColorFuzziness() const { return m_colorFuzziness; }
    bool Bump() const { return m_bump; }
    double BumpHeight() const { return m_bumpHeight; }
    double BumpBlur() const { return m_bumpBlur; }
    bool BumpChain() const { return m_bumpChain; }
    bool Shadow() const { return m_shadow; }
    double ShadowLength() const { return m_shadowLength; }
    double ShadowBlur() const { return m_shadowBlur; }
    TColor ShadowColor() const { return m_shadowColor; }
    bool ShadowChain() const { return m_shadowChain; }
    bool Formed() const { return m_formed; }
    const QString& FormPicture() const { return m_formPicture; }
    bool FormStretched() const { return m_formStretched; }

    // Copies the file into the element's folder (under its own name, or with a
    // " 01" counter when that is taken) and then deletes the old copy; the first
    // picture also sets the tile to its natural size. Nothing happens for a path
    // that names no file or that is the current picture (letter case aside).
    // Raises EStreamError when the copy fails; the element is then as it was.
    void SetOriginalPicture(const QString& path);
    // Turning it on stores the picture area's ratio. No NCalcPicture.
    void SetSaveAspect(bool on);
    void SetColorMode(uint8_t mode);
    void SetColor(TColor color);
    void SetBrightness(int percent);
    void SetLightness(int percent);
    // Wrapped into -179..180; the fill, shadow and hidden colours' hues move by
    // the same difference through their setters.
    void SetHue(int degrees);
    void SetTexture(bool on);
    void SetFineTile(bool on);
    // With the tile lock the other side follows the tile ratio. NCalcPicture
    // only with the texture on.
    void SetTileWidth(double mm);
    void SetTileHeight(double mm);
    // Turning it on stores the tile ratio. No NCalcPicture.
    void SetTileSaveAspect(bool on);
    void SetHideColor(bool on);
    void SetColorToHide(TColor color);
    void SetColorFuzziness(int fuzziness);
    void SetBump(bool on);
    // With the bump chain the blur follows the height's magnitude.
    void SetBumpHeight(double mm);
    // With the bump chain the height follows, keeping it sunken when it was not raised.
    void SetBumpBlur(double mm);
    void SetBumpChain(bool on);
    // Grows or shrinks the element by the shadow margin so the picture stays in place.
    void SetShadow(bool on);
    // Length and blur are kept within kMinShadowMm..kMaxShadowMm; with the shadow
    // chain each sets the other too. With the shadow on the element is re-bounded
    // so the picture stays in place, and NCalcPicture goes out.
    void SetShadowLength(double mm);
    void SetShadowBlur(double mm);
    // NCalcPicture only with the shadow on.
    void SetShadowColor(TColor color);
    // Turning it on with the shadow on makes the blur equal to the length.
    void SetShadowChain(bool on);
    void SetFormed(bool on);
    // As SetOriginalPicture for the form file (no tile change); NCalcPicture
    // only when formed.
    void SetFormPicture(const QString& path);
    // NCalcPicture only when formed.
    void SetFormStretched(bool on);

private:
    // The keys of "picture.lx" with their members (PictureElement.cpp).
    template <class Self, class Keys>
    static void VisitKeys(Self& self, Keys&& keys);

    // Which of the two picture files.
    enum class FileKind { Original, Form };
    // A new picture file copied into the element's folder under a temporary
    // name, waiting for its final name.
    struct StagedFile {
        QString path;      // empty: nothing staged
        QString base;      // the final name's base and extension
        QString extension;
    };

    void SendCalcPicture();
    // Makes the element's bounds follow a change of the shadow margin and offset.
    void ReBound(double offsetBefore, double marginBefore);
    // The stored ratio of the picture area of the element's present bounds.
    double PictureAreaRatio() const;
    QString& FileName(FileKind kind);
    QString FilePath(FileKind kind) const;
    // True when the path names an existing file that is not already the
    // element's file of that kind.
    bool IsNewFile(FileKind kind, const QString& path) const;
    // Copies the file into the element's folder under a temporary name; raises
    // EStreamError when it cannot.
    StagedFile StageFile(const QString& path) const;
    // Deletes the old file of that kind, gives the staged copy its final name
    // and stores that name; then marks the element changed.
    void CommitFile(FileKind kind, StagedFile& staged);
    static void DiscardFile(StagedFile& staged);
    void SetPictureFile(FileKind kind, const QString& path);

    // Turns and mirrors of both files, all or nothing (PictureTurns.cpp).
    enum class Transform { TurnLeft, TurnRight, MirrorHorizontal, MirrorVertical };
    void TransformFiles(Transform transform);

    QString m_originalPicture;
    bool m_saveAspect = false;
    double m_aspect = 1.0;
    uint8_t m_colorMode = 0;
    TColor m_color = clWhite;
    int m_brightness = 0;
    int m_lightness = 0;
    int m_hue = 0;
    bool m_texture = false;
    bool m_fineTile = false;
    double m_tileWidth = 20; // a new element's tiles; a file without the keys reads 10
    double m_tileHeight = 20;
    bool m_tileSaveAspect = false;
    double m_tileAspect = 1.0;
    bool m_hideColor = false;
    TColor m_colorToHide = clWhite;
    int m_colorFuzziness = 0;
    bool m_bump = false;
    double m_bumpHeight = 2;
    double m_bumpBlur = 2;
    bool m_bumpChain = true;
    bool m_shadow = false;
    double m_shadowLength = 4;
    double m_shadowBlur = 0.8;
    TColor m_shadowColor = clBlack;
    bool m_shadowChain = true;
    bool m_formed = false;
    QString m_formPicture;
    bool m_formStretched = false;
};
