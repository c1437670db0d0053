#pragma once
// TVelTripleCImage: a picture panel of any width made of a left cap, a middle
// tile repeated to the right and a right cap, so that a border or header of
// any width comes from three small pictures. It may hold other controls and
// may take the shape of its pictures.

#include "SkinPicture.h"
#include "VelControl.h"
#include "lib_RGN.h"

class TVelTripleCImage : public TVelControl {
    Q_OBJECT
public:
    explicit TVelTripleCImage(QWidget* parent = nullptr);

    const TPicture& PictureLeft() const { return m_left; }
    const TPicture& PictureTile() const { return m_tile; }
    const TPicture& PictureRight() const { return m_right; }
    // Ignored while PicResource is set.
    void SetPictureLeft(const TPicture& picture);
    void SetPictureTile(const TPicture& picture);
    void SetPictureRight(const TPicture& picture);

    // Family N: N_LEFT, N_TILE, N_RIGHT; empty means the panel's own pictures.
    QString PicResource() const { return m_picResource; }
    void SetPicResource(const QString& name);

    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    bool Cropped() const { return m_cropped; }
    void SetCropped(bool value);
    TColor KeyColour() const { return m_keyColor; }

    void ApplyCrop();
    bool RegionBuilt() const { return m_region.Built(this); }

    void SetAutoSize(bool value) override;

    // Member suffixes of a family: "_LEFT", "_TILE", "_RIGHT".
    static QStringList FamilyMembers();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetOne(TPicture& target, const TPicture& picture);
    void PictureChanged();

    TPicture m_left;
    TPicture m_right;
    TPicture m_tile;
    QString m_picResource;
    bool m_transparent = false;
    bool m_painting = false;
    bool m_cropped = false;
    TControlRegion m_region;
    TColor m_keyColor = KeyColor;
};
