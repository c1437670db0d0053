#pragma once
// The skin picture families the program's forms and code ask for, by control
// kind, and the pictures of the message window frame. Names are matched
// without regard to case.

#include <QString>
#include <QStringList>

namespace SkinFamilies {

// Three-state buttons (TVelImgBtn): N, N_UP, N_DOWN. The pictures have red
// cut-outs: the buttons are Cropped.
QStringList ThreeStateButtons(); // CHECKBOXBRBUTTON, SELECTBRBUTTON

// Sizable buttons (TVelHorzSizableImgBtn): N_LEFT, N_TILE, N_RIGHT and their
// UP and DOWN faces. Cropped. Heights: SMALL, COMMON, SIZEUP, SIZEDOWN 24;
// ADDPANEL 28; MIDDLE 44 (two lines of caption); BIG 56 (up to three).
QStringList SizableButtons();

// Three-part panels (TVelTripleCImage): the film panel "FILM" (194, 8 and 51
// wide, 114 high; never cropped, no cut-outs).
QStringList TripleImages();

// Scroll bars (TVelCustomScroller), each with the members below; the corner
// pictures of the content scrolling (N_UGOLOK).
QStringList ScrollBars();
QStringList ScrollBarMembers(const QString& family); // the members that family has
QStringList ScrollCorners();

// The scroller's and list box's pictures before a family is given.
QStringList ControlDefaults(); // BACK, SLIDER, BT_UP, BT_DOWN

// Hint frame: N_LEFTTOP ... N_RIGHTBOTTOM.
inline const QString kHint = QStringLiteral("BR_HINT");
QStringList HintMembers();

// Message window lamps: prefix + "1" .. prefix + kLampFrames.
inline const QString kLeftLamp = QStringLiteral("LEFT_LAMP_");
inline const QString kRightLamp = QStringLiteral("RIGHT_LAMP_");
constexpr int kLampFrames = 4;

// The message window frame: what its components show (see the generator for
// the geometry the pictures are made for; the window is 433 x 265 at least).
namespace Message {
inline const QString kTop = QStringLiteral("MESSAGE_TOP");       // family: _LEFT, _TILE, _RIGHT; 38 high
inline const QString kBottom = QStringLiteral("MESSAGE_BOTTOM"); // family: _LEFT, _TILE, _RIGHT; 50 high
inline const QString kHolder = QStringLiteral("MESSAGE_HOLDER");           // pale tile of the work area
inline const QString kLeftBorder = QStringLiteral("MESSAGE_LEFT_BORDER");   // 8 wide, tiled down
inline const QString kRightBorder = QStringLiteral("MESSAGE_RIGHT_BORDER"); // 8 wide, tiled down
inline const QString kLeftTopCorner = QStringLiteral("MESSAGE_LEFT_TOP_CORNER");   // 8 x 8
inline const QString kRightTopCorner = QStringLiteral("MESSAGE_RIGHT_TOP_CORNER"); // 8 x 8
inline const QString kClosePlate = QStringLiteral("MESSAGE_CLOSE_PLATE");          // 52 x 50
inline const QString kClose = QStringLiteral("MESSAGE_CLOSE");     // three-state, 36 x 36, cropped
inline const QString kBack = QStringLiteral("MESSAGE_BACK");       // three-state, 30 x 30, cropped
inline const QString kForward = QStringLiteral("MESSAGE_FORWARD"); // three-state, 30 x 30, cropped
inline const QString kResizeGrip = QStringLiteral("MESSAGE_RESIZE_GRIP"); // 129 x 43, shape only
QStringList Pictures(); // every picture above, members spelled out
} // namespace Message

// The program's own cursors.
QStringList Cursors(); // crPicker, crMakeLike, crDelete

// Every skin picture name the code asks for and expects to find.
QStringList AllPictureNames();

} // namespace SkinFamilies
