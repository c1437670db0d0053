#pragma once
// The skin pictures of the montage desk, the layers panel of a card window:
// its two buttons, and the pieces of a layer's column (the grip at its top,
// the well its colour shows in, the frames toggle). Three-state buttons are
// families (N, N_UP, N_DOWN). The geometry the pictures are made for is given
// beside each name; the skin generator draws them to it.

#include <QString>
#include <QStringList>

namespace SkinFamilies::MontageDesk {
constexpr int kControlPanelWidth = 43; // the navy column of buttons at the right
constexpr int kButtonSize = 26;
constexpr int kColumnWidth = 25;
constexpr int kGripHeight = 14;
constexpr int kWellHeight = 23;
// The hole of the colour well, where the layer's colour shows.
constexpr int kSwatchLeft = 4;
constexpr int kSwatchTop = 3;
constexpr int kSwatchSize = 17;
constexpr int kFramesHeight = 22;
inline const QString kAddLayer = QStringLiteral("MD_ADD_LAYER");       // three-state, 26 x 26
inline const QString kDeleteLayer = QStringLiteral("MD_DELETE_LAYER"); // three-state, 26 x 26
inline const QString kGrip = QStringLiteral("MD_COLUMN_GRIP");         // 25 x 14
inline const QString kWell = QStringLiteral("MD_COLOR_WELL");          // 25 x 23, the swatch cut out
inline const QString kFrames = QStringLiteral("MD_FRAMES");            // three-state, 25 x 22
QStringList Pictures();
} // namespace SkinFamilies::MontageDesk
