#pragma once
// TVelTripleCImage: a picture panel of any width made of a left cap, a middle
// tile repeated to the right and a right cap, so that a border or header of
// any width comes from three small pictures. It may hold other controls and
// may take the shape of its pictures.

#include "VelPicturePanel.h"

class TVelTripleCImage : public TVelPicturePanel {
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

    // Member suffixes of a family: "_LEFT", "_TILE", "_RIGHT".
    static QStringList FamilyMembers();

protected:
    // Family N: N_LEFT, N_TILE, N_RIGHT.
    void LoadFamily(const QString& name) override;
    QSize AutoSizeFor(const QSize& current) const override;
    QRegion CroppedRegion() const override;
    void PaintPictures(QPainter& p, const QRect& dirty) override;

private:
    TPicture m_left;
    TPicture m_right;
    TPicture m_tile;
};
