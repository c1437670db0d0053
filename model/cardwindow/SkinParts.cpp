/*
 * Builds the skinned controls in one fixed sequence: create under the parent, name, give the skin
 * family, then size or place. The parent owns the result by Qt's rules, so callers keep plain
 * pointers.
 */
#include "SkinParts.h"

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"

TVelCImage* SkinPicture(QWidget* parent, const char* name, const QString& family, bool tile, bool cropped) {
    auto* image = new TVelCImage(parent);
    image->setObjectName(QLatin1String(name));
    // An empty family leaves the control without a skin picture, for callers that set their own
    // later.
    if (!family.isEmpty())
        image->SetPicResource(family);
    image->SetTile(tile);
    image->SetCropped(cropped);
    return image;
}

TVelImgBtn* SkinButton(QWidget* parent, const char* name, const QString& family, QPoint at, const QString& hint) {
    auto* button = new TVelImgBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->SetPicResource(family);
    button->SetCropped(true);
    // The button takes its size from its pictures, so only a position is passed in.
    button->SetAutoSize(true);
    button->move(at);
    button->SetHint(hint);
    return button;
}

TVelHorzSizableImgBtn* SkinSizableButton(QWidget* parent, const char* name, const QString& family, QRect bounds,
                                         const QString& hint) {
    auto* button = new TVelHorzSizableImgBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->SetPicResource(family);
    button->SetCropped(true);
    button->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    button->SetHint(hint);
    return button;
}
