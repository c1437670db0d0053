#pragma once
// TVelCImage: a picture panel that may hold other controls. It shows one
// picture at its own size in the top-left corner, stretched over the panel,
// or tiled over it; cropped, it takes the shape of the picture (at its own
// size in the top-left corner) without its key-colour pixels. Window
// backgrounds, corners and frame pieces are made of these.

#include "VelPicturePanel.h"

class TVelCImage : public TVelPicturePanel {
    Q_OBJECT
public:
    explicit TVelCImage(QWidget* parent = nullptr);

    const TPicture& Picture() const { return m_picture; }
    // Ignored while PicResource is set.
    void SetPicture(const TPicture& picture);

    bool Stretch() const { return m_stretch; }
    void SetStretch(bool value);
    // Tile wins over Stretch.
    bool Tile() const { return m_tile; }
    void SetTile(bool value);

protected:
    void LoadFamily(const QString& name) override;
    QSize AutoSizeFor(const QSize& current) const override;
    QRegion CroppedRegion() const override;
    void PaintPictures(QPainter& p, const QRect& dirty) override;

private:
    TPicture m_picture;
    bool m_stretch = false;
    bool m_tile = false;
};

// Fills a rectangle of a painter with whole copies of a picture, the tile grid
// anchored at (0, 0) of the painter's coordinates, so that a part repainted
// alone joins the tiles around it.
void TilePicture(QPainter& p, const QImage& tile, const QRect& area);
