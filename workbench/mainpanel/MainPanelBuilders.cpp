/*
 * Creates the named widgets the parts of the main workbench are put together from, each made with
 * `new` on the parent passed in and placed in that parent's coordinates, so callers keep plain
 * pointers and must not delete them.
 */
#include "MainPanelBuilders.h"

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"

namespace MainPanelBuilders {

TVelCImage* Picture(QWidget* parent, const char* name, const QString& picture, QRect bounds, bool tile, bool cropped) {
    auto* image = new TVelCImage(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->SetPicResource(picture);
    // Tiling and cropping are the caller's choice here, whereas Button crops whatever picture it
    // is given.
    image->SetTile(tile);
    image->SetCropped(cropped);
    image->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return image;
}

TVelImgBtn* Button(QWidget* parent, const char* name, const QString& family, QRect bounds, const QString& hint) {
    auto* button = new TVelImgBtn(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetPicResource(family);
    button->SetCropped(true);
    button->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    button->SetHint(hint);
    return button;
}

QWidget* Panel(QWidget* parent, const char* name, QRect bounds) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    // A panel has no picture, so plain Qt geometry is enough.
    panel->setGeometry(bounds);
    return panel;
}

} // namespace MainPanelBuilders
