#pragma once
// The skinned pieces the card window and its side panel are built of, made
// the one way both need: named as their component, from a skin family.

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;
class TVelCImage;
class TVelHorzSizableImgBtn;
class TVelImgBtn;

// A picture panel of the family (none: its own picture), tiled or cropped.
TVelCImage* SkinPicture(QWidget* parent, const char* name, const QString& family, bool tile = false,
                        bool cropped = false);
// A cropped three-state button of the family, sized to its pictures, at the point.
TVelImgBtn* SkinButton(QWidget* parent, const char* name, const QString& family, QPoint at, const QString& hint);
// A cropped sizable button of the family with its bounds.
TVelHorzSizableImgBtn* SkinSizableButton(QWidget* parent, const char* name, const QString& family, QRect bounds,
                                         const QString& hint);
