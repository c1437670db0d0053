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
// picture itself occupies the element minus DropShadow().Margin() in width and
// height, starting DropShadow().Offset() right of and below the corner.
//
// Setters ignore an unchanged value; otherwise they store it, mark the element
// changed and send NCalcPicture on its registry (some only under a condition,
// noted at each). Views render again when NCalcPicture arrives.

#include "PictureSettings.h"
#include "foundation/Z_Notification.h"
#include "model/elements/Element.h"
#include "model/elements/Proportions.h"
#include "model/elements/Tiling.h"
#include "platform/Bitmap.h"
#include "platform/Color.h"

#include <QString>

class TStringList;
struct TStagedFile;

// The element's picture must be rendered again.
class NCalcPicture : public Notification {};

// The file of the element's settings, inside its folder.
inline const QString kPictureClassName = QStringLiteral("TPictureElement");
inline const QString kPictureFileName = QStringLiteral("picture.lx");

// The texture's tile sides; values read from "picture.lx" are clamped to them too.
constexpr double kMinTileMm = kMinSideMm;
constexpr double kMaxTileMm = 300.0;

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
    // Each group of settings (PictureSettings.h, Tiling.h) as it stands.
    const QString& OriginalPicture() const { return m_originalPicture; }
    const TAspectLock& AspectLock() const { return m_aspectLock; }
    const TColorPass& ColorPass() const { return m_colorPass; }
    bool Texture() const { return m_texture; }
    const TTiling& Tiling() const { return m_tiling; }
    const TColorRemoval& ColorRemoval() const { return m_colorRemoval; }
    const TRelief& Relief() const { return m_relief; }
    const TDropShadow& DropShadow() const { return m_shadow; }
    const TPictureForm& Form() const { return m_form; }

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

    void SendCalcPicture();
    // The tail of every setter: a change marks the element changed and, when
    // the setting shows in the picture, sends NCalcPicture.
    void SettingChanged(bool changed, bool shows = true);
    // Makes the element's bounds follow a change of the shadow margin and offset.
    void ReBound(double offsetBefore, double marginBefore);
    // Deletes the old file of that kind, gives the staged copy its final name
    // and stores that name; then marks the element changed.
    void CommitFile(FileKind kind, TStagedFile& staged);
    void SetPictureFile(FileKind kind, const QString& path);

    // Turns and mirrors of both files, all or nothing (PictureTurns.cpp).
    enum class Transform { TurnLeft, TurnRight, MirrorHorizontal, MirrorVertical };
    void TransformFiles(Transform transform);

    QString m_originalPicture;
    TAspectLock m_aspectLock;
    TColorPass m_colorPass;
    bool m_texture = false;
    // A new element's tiles are 20 mm; a file without the keys reads 10.
    TTiling m_tiling{.width = 20, .height = 20};
    TColorRemoval m_colorRemoval;
    TRelief m_relief;
    TDropShadow m_shadow;
    TPictureForm m_form;
};
