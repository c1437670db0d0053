#pragma once
// The skin picture families the program's forms and code ask for, by control
// kind, and the pictures of the message window frame. Names are matched
// without regard to case.

#include <QString>
#include <QStringList>

namespace SkinFamilies {

// Every family's name joined to every member suffix, family by family.
QStringList Expand(const QStringList& families, const QStringList& members);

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

// The start panel (600 x 376, windows radius; see the generator for where the
// buttons sit on it). Three-state buttons are families (N, N_UP, N_DOWN).
// The program's icon, 64 x 64 with transparency (not keyed): the windows'
// icon and the applications menu's.
inline const QString kProgramIcon = QStringLiteral("PROGRAM_ICON");

namespace Start {
inline const QString kPanel = QStringLiteral("START_PANEL");            // 600 x 376, red outside the shape
inline const QString kStart = QStringLiteral("START_NEW_PROJECT");      // three-state, 200 x 150
inline const QString kStorage = QStringLiteral("START_STORAGE");        // three-state, 200 x 40
inline const QString kShowNext = QStringLiteral("START_SHOW_NEXT");     // three-state, 28 x 42 (towards newer works)
inline const QString kShowPrev = QStringLiteral("START_SHOW_PREV");     // three-state, 28 x 42 (towards older works)
inline const QString kMinimize = QStringLiteral("START_MINIMIZE");      // three-state, 28 x 28
inline const QString kExit = QStringLiteral("START_EXIT");              // three-state, 28 x 28
QStringList Pictures();
} // namespace Start

// The main workbench (design size 1024 x 565).
namespace Workbench {
inline const QString kHeaderLeft = QStringLiteral("WB_HEADER_LEFT");             // 278 x 45, step title plate
inline const QString kHeaderText = QStringLiteral("WB_HEADER_TEXT");             // tile, 45 high ("Projects:")
inline const QString kHeaderTextRight = QStringLiteral("WB_HEADER_TEXT_RIGHT");  // 14 x 45
inline const QString kHeaderTile = QStringLiteral("WB_HEADER_TILE");             // tile, 45 high (strip of open cards)
inline const QString kHeaderRight = QStringLiteral("WB_HEADER_RIGHT");           // 320 x 45, top-right corner rounded
inline const QString kMaximize = QStringLiteral("WB_MAXIMIZE");                  // three-state, 28 x 28
inline const QString kNotMaximized = QStringLiteral("WB_NOT_MAXIMIZED");         // three-state, 28 x 28
inline const QString kClose = QStringLiteral("WB_CLOSE");                        // three-state, 28 x 28
inline const QString kStripBack = QStringLiteral("WB_STRIP_BACK");               // three-state, 20 x 36
inline const QString kStripForward = QStringLiteral("WB_STRIP_FORWARD");         // three-state, 20 x 36
inline const QString kWorkArea = QStringLiteral("WB_WORK_AREA");                 // tile of the middle area
inline const QString kBorderLeft = QStringLiteral("WB_BORDER_LEFT");             // 15 wide, tiled down
inline const QString kBorderTop = QStringLiteral("WB_BORDER_TOP");               // 7 high, tiled across
inline const QString kBorderRight = QStringLiteral("WB_BORDER_RIGHT");           // 15 wide, tiled down
inline const QString kCornerLeft = QStringLiteral("WB_CORNER_LEFT");             // 15 x 7
inline const QString kCornerRight = QStringLiteral("WB_CORNER_RIGHT");           // 15 x 7
inline const QString kControlLeft = QStringLiteral("WB_CONTROL_LEFT");           // 476 x 153, bottom-left corner rounded
inline const QString kControlTile = QStringLiteral("WB_CONTROL_TILE");           // tile, 153 high
inline const QString kControlRight = QStringLiteral("WB_CONTROL_RIGHT");         // 106 x 153, bottom-right corner rounded
inline const QString kMinimize = QStringLiteral("WB_MINIMIZE");                  // three-state, 40 x 40
inline const QString kSettings = QStringLiteral("WB_SETTINGS");                  // three-state, 40 x 40
inline const QString kReturn = QStringLiteral("WB_RETURN");                      // three-state, 36 x 36
inline const QString kCoverLeft = QStringLiteral("WB_COVER_LEFT");               // 194 x 114
inline const QString kCoverTile = QStringLiteral("WB_COVER_TILE");               // 8 x 114
inline const QString kCoverRight = QStringLiteral("WB_COVER_RIGHT");             // 51 x 114
// The recycle bin of Step III: a round plate, cropped, carrying a round
// three-state bin button inset on it (the second bin picture is kept hidden).
inline const QString kRecycleBinHolder = QStringLiteral("WB_RECYCLE_BIN_HOLDER"); // 56 x 56, red outside the disc
inline const QString kRecycleBin = QStringLiteral("WB_RECYCLE_BIN");              // three-state, round, 48 across
inline const QString kRecycleBinEmpty = QStringLiteral("WB_RECYCLE_BIN_EMPTY");   // three-state, round, 48 across
constexpr int kRecycleBinHolderSize = 56;
constexpr int kRecycleBinSize = 48;
constexpr int kRecycleBinInset = (kRecycleBinHolderSize - kRecycleBinSize) / 2;
QStringList Pictures();
} // namespace Workbench

// The step navigator (see the generator for where the buttons sit on the
// snail). Three-state buttons are families (N, N_UP, N_DOWN), round and cropped.
namespace Snail {
inline const QString kBase = QStringLiteral("SNAIL");                    // 181 x 130, red outside the shape
inline const QString kHelp = QStringLiteral("SNAIL_HELP");               // three-state, 26 x 26
inline const QString kAbout = QStringLiteral("SNAIL_ABOUT");             // three-state, 26 x 26
inline const QString kContextHelp = QStringLiteral("SNAIL_CONTEXT_HELP"); // three-state, 26 x 26
// The face of a disabled button: its family name with this suffix.
inline const QString kDisabled = QStringLiteral("_OFF");
// The step buttons SNAIL_STEP1 .. SNAIL_STEP6: three-state, 28 x 28.
QString StepButton(int step);
QStringList Pictures();
} // namespace Snail

// The program's own cursors.
QStringList Cursors(); // crPicker, crMakeLike, crDelete

// Every skin picture name the code asks for and expects to find.
QStringList AllPictureNames();

} // namespace SkinFamilies
