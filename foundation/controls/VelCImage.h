#pragma once
// TVelCImage: a picture panel that may hold other controls. It shows one
// picture at its own size in the top-left corner, stretched over the panel,
// or tiled over it; cropped, it takes the shape of the picture (at its own
// size in the top-left corner) without its key-colour pixels. Window
// backgrounds, corners and frame pieces are made of these.

#include "SkinPicture.h"
#include "VelControl.h"
#include "lib_RGN.h"

class TVelCImage : public TVelControl {
    Q_OBJECT
public:
    explicit TVelCImage(QWidget* parent = nullptr);

    const TPicture& Picture() const { return m_picture; }
    // Ignored while PicResource is set.
    void SetPicture(const TPicture& picture);

    // The shared skin picture of that name; empty means the panel's own picture.
    QString PicResource() const { return m_picResource; }
    void SetPicResource(const QString& name);

    bool Stretch() const { return m_stretch; }
    void SetStretch(bool value);
    // Tile wins over Stretch.
    bool Tile() const { return m_tile; }
    void SetTile(bool value);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);

    bool Cropped() const { return m_cropped; }
    void SetCropped(bool value);
    TColor KeyColour() const { return m_keyColor; }

    // Builds the window region when cropped and not up to date; owners call
    // it before they combine the panel's cut-outs into their own shape.
    void ApplyCrop();
    bool RegionBuilt() const { return m_region.Built(this); }

    void SetAutoSize(bool value) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void PictureChanged();

    TPicture m_picture;
    QString m_picResource;
    bool m_stretch = false;
    bool m_tile = false;
    bool m_transparent = false;
    bool m_painting = false;
    bool m_cropped = false;
    TControlRegion m_region;
    TColor m_keyColor = KeyColor;
};

// Fills a rectangle of a painter with whole copies of a picture, the tile grid
// anchored at (0, 0) of the painter's coordinates, so that a part repainted
// alone joins the tiles around it.
void TilePicture(QPainter& p, const QImage& tile, const QRect& area);
