#pragma once
// TVelFacedButton: what the three-state picture button and the sizable
// buttons share. A button shows one of three faces (normal, mouse over,
// pressed or down); it may latch down as a member of a group of buttons of
// the same class and parent; it draws an icon and a caption over its face;
// it may take the shape of its pictures (the key-colour pixels cut away),
// either by a window region or, by default, by letting its parent show
// through those pixels.

#include "SkinPicture.h"
#include "VelButton.h"
#include "lib_RGN.h"

#include <QRegion>

class QPainter;

// The faces of a button, in the order their pictures are stored.
enum TButtonFace { bfNormal, bfOver, bfDown };
constexpr int kButtonFaceCount = 3;

class TVelFacedButton : public TVelButton {
    Q_OBJECT
public:
    explicit TVelFacedButton(QWidget* parent = nullptr);

    // Caption.
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout value);
    // Margin of the caption rectangle on all four sides.
    int TextOffset() const { return m_textOffset; }
    void SetTextOffset(int value);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);

    // Groups: buttons of one class and parent with the same non-zero index.
    bool Down() const { return m_down; }
    void SetDown(bool value);
    int GroupIndex() const { return m_groupIndex; }
    void SetGroupIndex(int value);
    bool AllowAllUp() const { return m_allowAllUp; }
    void SetAllowAllUp(bool value);

    // The picture family; empty means the button's own pictures.
    QString PicResource() const { return m_picResource; }
    void SetPicResource(const QString& name);

    // Shape.
    bool Cropped() const { return m_cropped; }
    void SetCropped(bool value);
    bool TransparentCrop() const { return m_transparentCrop; }
    void SetTransparentCrop(bool value);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    TColor KeyColor() const { return m_keyColor; }

    // A disabled button is drawn faded over what lies behind it, so that it
    // never looks as if it could act; off for a button whose skin has a
    // disabled face of its own.
    bool DimWhenDisabled() const { return m_dimWhenDisabled; }
    void SetDimWhenDisabled(bool value);

    // Icon, always the button's own.
    const TPicture& PicIcon() const { return m_picIcon; }
    void SetPicIcon(const TPicture& picture);
    const TPicture& PicIconDown() const { return m_picIconDown; }
    void SetPicIconDown(const TPicture& picture);
    TTextLayout PicIconLayout() const { return m_picIconLayout; }
    void SetPicIconLayout(TTextLayout value);
    TAlignment PicIconAlignment() const { return m_picIconAlignment; }
    void SetPicIconAlignment(TAlignment value);
    int PicIconH() const { return m_picIconH; }
    void SetPicIconH(int value);
    int PicIconV() const { return m_picIconV; }
    void SetPicIconV(int value);

    // The face shown.
    TButtonFace Face() const { return m_face; }
    // The left button went down on the button and was not released, or the
    // button is down.
    bool Pressed() const { return m_pressed; }
    // Shows a face when its pictures are there (a missing over or pressed
    // face falls back to the normal one), and repaints.
    void ShowFace(TButtonFace face);

    // Builds the window region from the pictures when the button is cropped
    // (without TransparentCrop) and the region is not up to date.
    void ApplyCrop();
    bool RegionBuilt() const;

    void SetAutoSize(bool value) override;

protected:
    // What each kind of button provides.
    virtual bool FaceAvailable(TButtonFace face) const = 0;
    virtual void AssignFamily(const QString& name) = 0; // pictures from the skin cache
    virtual QRegion BuildRegion() const = 0;            // own rectangle minus the cut-outs
    virtual void PaintFace(QPainter& p, bool keyed) = 0;
    virtual QSize AutoSizeFor() const = 0;
    virtual const TPicture& HoverIcon() const;
    // An icon picture or its placement changed: the three-state button shows
    // its current face again, the sizable buttons the down face when down,
    // else the normal one.
    virtual void IconChanged() { ShowFace(Face()); }
    // The caption rectangle before the offset and the hover shift.
    virtual QRect CaptionArea() const { return rect(); }

    // Runs after a picture, the family, Cropped, TransparentCrop or
    // Transparent changed: auto size, region out of date, repaint.
    void PictureChanged();
    // Re-shows the down face when down, else the normal one (after a picture
    // or icon change).
    void ReshowFace();
    void InvalidateRegion() { m_region.Invalidate(); }
    bool Painting() const { return m_painting; }

    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void LeftButtonUp(TShiftState shift, int x, int y) override;

    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SendGroupNotice();
    void GroupNotice(int groupIndex, TVelFacedButton* sender);
    void PaintIcon(QPainter& p);
    void PaintCaption(QPainter& p);

    QString m_caption;
    TAlignment m_alignment = taCenter;
    TTextLayout m_layout = tlCenter;
    int m_textOffset = 0;
    bool m_wordWrap = false;

    bool m_down = false;
    int m_groupIndex = 0;
    bool m_allowAllUp = false;
    bool m_pressed = false;
    TButtonFace m_face = bfNormal;

    QString m_picResource;
    bool m_cropped = false;
    bool m_transparentCrop = true;
    bool m_dimWhenDisabled = true;
    bool m_transparent = false;
    TColor m_keyColor = kKeyColor;
    TControlRegion m_region;
    bool m_painting = false;

    TPicture m_picIcon;
    TPicture m_picIconDown;
    TTextLayout m_picIconLayout = tlTop;
    TAlignment m_picIconAlignment = taLeftJustify;
    int m_picIconH = 0;
    int m_picIconV = 0;
};

// Text of a caption as the button draws it: CR LF and CR are line breaks, and
// line breaks at the end add no empty line.
QString CaptionText(const QString& caption);
