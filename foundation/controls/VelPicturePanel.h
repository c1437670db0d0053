#pragma once
// TVelPicturePanel: what every skinned picture panel shares. A panel shows
// pictures of its own or a family from the skin (PicResource), may hold
// other controls, may size itself to its pictures, and, cropped, takes the
// shape of its pictures without their key-colour pixels. Subclasses say
// which pictures they hold, how big they want to be, what shape the pictures
// cut and how they are drawn.

#include "SkinPicture.h"
#include "VelControl.h"
#include "lib_RGN.h"

class TVelPicturePanel : public TVelControl {
    Q_OBJECT
public:
    explicit TVelPicturePanel(QWidget* parent = nullptr);

    // The shared skin pictures of that name; empty means the panel's own pictures.
    QString PicResource() const { return m_picResource; }
    void SetPicResource(const QString& name);

    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);

    bool Cropped() const { return m_cropped; }
    void SetCropped(bool value);
    TColor KeyColor() const { return m_keyColor; }

    // Builds the window region when cropped and not up to date; owners call
    // it before they combine the panel's cut-outs into their own shape.
    void ApplyCrop();
    bool RegionBuilt() const { return m_region.Built(this); }

    void SetAutoSize(bool value) override;

protected:
    // Takes the pictures of the skin family `name` (never empty).
    virtual void LoadFamily(const QString& name) = 0;
    // The size the panel takes with AutoSize, from the size it has; the
    // current size when the pictures say nothing.
    virtual QSize AutoSizeFor(const QSize& current) const = 0;
    // The region the pictures cut from the whole panel.
    virtual QRegion CroppedRegion() const = 0;
    // Draws the pictures; `dirty` is the part being repainted.
    virtual void PaintPictures(QPainter& p, const QRect& dirty) = 0;

    // A picture as it is drawn: without its key colour when cropped.
    const QImage& Drawn(const TPicture& picture) const;
    // Sets one of the panel's own pictures; ignored while PicResource is set.
    void SetOwnPicture(TPicture& target, const TPicture& picture);
    // The pictures or a setting that affects them changed.
    void PictureChanged();

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_picResource;
    bool m_transparent = false;
    bool m_painting = false;
    bool m_cropped = false;
    TControlRegion m_region;
    TColor m_keyColor = kKeyColor;
};
