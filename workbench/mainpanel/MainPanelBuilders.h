#pragma once
// The main workbench's design size and the builders of the widgets its parts
// are made of: a named skin picture, a named picture button and a named plain
// panel, each placed at its bounds on its parent, which owns it.
//
// GUI thread only.

#include <QRect>
#include <QString>

class QWidget;
class TVelCImage;
class TVelImgBtn;

namespace MainPanelBuilders {

// The size the workbench's layout and the skin's pictures are drawn for.
inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 565;

// A picture of the skin; a tiled one repeats, a cropped one cuts its key
// colour away.
TVelCImage* Picture(QWidget* parent, const char* name, const QString& picture, QRect bounds, bool tile = false,
                    bool cropped = false);
// A cropped picture button with its hint.
TVelImgBtn* Button(QWidget* parent, const char* name, const QString& family, QRect bounds, const QString& hint);
QWidget* Panel(QWidget* parent, const char* name, QRect bounds);

} // namespace MainPanelBuilders
