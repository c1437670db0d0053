#pragma once
// The skin pictures of the picture editor's films: three-state button
// families (N, N_UP, N_DOWN) drawn by the skin generator to the sizes given.

#include <QSize>
#include <QString>

namespace PictureEditorSkin {

// The six buttons of the art-tools menu, one icon each.
constexpr QSize kToolButton{56, 44};
inline const QString kColors = QStringLiteral("ARTCOLORSBRBUTTON");
inline const QString kShadow = QStringLiteral("ARTSHADOWBRBUTTON");
inline const QString kShape = QStringLiteral("ARTSHAPEBRBUTTON");
inline const QString kTurns = QStringLiteral("ARTTURNSBRBUTTON");
inline const QString kCrop = QStringLiteral("ARTCROPBRBUTTON");
inline const QString kMosaic = QStringLiteral("ARTMOSAICBRBUTTON");

// The two turns of the turns-and-mirrors film.
constexpr QSize kTurnButton{52, 52};
inline const QString kTurnLeft = QStringLiteral("TURNLEFTBRBUTTON");
inline const QString kTurnRight = QStringLiteral("TURNRIGHTBRBUTTON");

} // namespace PictureEditorSkin
