#pragma once
// Sizable picture buttons: a button of any length built from a start cap, a
// repeated middle tile and an end cap, one such triple per face, with a
// caption inside margins. TVelHorzSizableImgBtn runs left to right (most text
// buttons of the program); TVelVertSizableImgBtn, the same button on its side,
// runs top to bottom (its "left" pictures are the top cap, its "right"
// pictures the bottom cap).

#include "VelFacedButton.h"

class TVelSizableImgBtnBase : public TVelFacedButton {
    Q_OBJECT
public:
    // The three pictures of a face: start cap, tile, end cap.
    struct Triple {
        TPicture left;
        TPicture tile;
        TPicture right;
        bool Complete() const { return !left.IsEmpty() && !tile.IsEmpty() && !right.IsEmpty(); }
    };

    const TPicture& PicLeft() const { return m_faces[0].left; }
    const TPicture& PicTile() const { return m_faces[0].tile; }
    const TPicture& PicRight() const { return m_faces[0].right; }
    const TPicture& PicLeftUp() const { return m_faces[1].left; }
    const TPicture& PicTileUp() const { return m_faces[1].tile; }
    const TPicture& PicRightUp() const { return m_faces[1].right; }
    const TPicture& PicLeftDown() const { return m_faces[2].left; }
    const TPicture& PicTileDown() const { return m_faces[2].tile; }
    const TPicture& PicRightDown() const { return m_faces[2].right; }
    // Ignored while PicResource is set.
    void SetPicLeft(const TPicture& p) { SetFacePicture(bfNormal, &Triple::left, p); }
    void SetPicTile(const TPicture& p) { SetFacePicture(bfNormal, &Triple::tile, p); }
    void SetPicRight(const TPicture& p) { SetFacePicture(bfNormal, &Triple::right, p); }
    void SetPicLeftUp(const TPicture& p) { SetFacePicture(bfOver, &Triple::left, p); }
    void SetPicTileUp(const TPicture& p) { SetFacePicture(bfOver, &Triple::tile, p); }
    void SetPicRightUp(const TPicture& p) { SetFacePicture(bfOver, &Triple::right, p); }
    void SetPicLeftDown(const TPicture& p) { SetFacePicture(bfDown, &Triple::left, p); }
    void SetPicTileDown(const TPicture& p) { SetFacePicture(bfDown, &Triple::tile, p); }
    void SetPicRightDown(const TPicture& p) { SetFacePicture(bfDown, &Triple::right, p); }

    // Caption margins, used when TextUseMargins is on.
    bool TextUseMargins() const { return m_textUseMargins; }
    void SetTextUseMargins(bool value);
    int TextLeftMargin() const { return m_margins.left(); }
    int TextTopMargin() const { return m_margins.top(); }
    int TextRightMargin() const { return m_margins.right(); }
    int TextBottomMargin() const { return m_margins.bottom(); }
    void SetTextMargins(int left, int top, int right, int bottom);

    bool Vertical() const { return m_vertical; }

    // Member suffixes of a family: "_LEFT", "_TILE", "_RIGHT", "_LEFTUP" ...
    static QStringList FamilyMembers();

protected:
    TVelSizableImgBtnBase(QWidget* parent, bool vertical);

    bool FaceAvailable(TButtonFace face) const override;
    void AssignFamily(const QString& name) override;
    QRegion BuildRegion() const override;
    void PaintFace(QPainter& p, bool keyed) override;
    QSize AutoSizeFor() const override;
    QRect CaptionArea() const override;
    void IconChanged() override { ReshowFace(); }

private:
    void SetFacePicture(TButtonFace face, TPicture Triple::*part, const TPicture& picture);
    // Where the face starts across the button: centred when the button is
    // thicker than the normal face, else at the rim.
    int FaceOffset() const;

    bool m_vertical;
    Triple m_faces[kButtonFaceCount];
    bool m_textUseMargins = false;
    QMargins m_margins;
};

class TVelHorzSizableImgBtn : public TVelSizableImgBtnBase {
    Q_OBJECT
public:
    explicit TVelHorzSizableImgBtn(QWidget* parent = nullptr) : TVelSizableImgBtnBase(parent, false) {}
};
