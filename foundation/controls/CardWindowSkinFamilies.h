#pragma once
// The skin pictures of the card window and of its side panel ("Extra
// Features"). Three-state buttons are families (N, N_UP, N_DOWN); three-part
// panels are families (N_LEFT, N_TILE, N_RIGHT). The geometry the pictures are
// made for is given beside each name; the skin generator draws them to it.

#include <QString>
#include <QStringList>

namespace SkinFamilies {

namespace CardWindow {
// Frame: a navy border around the pale content area.
constexpr int kBorderWidth = 6;   // left and right borders
constexpr int kTopHeight = 10;    // top border
constexpr int kCornerLeftSize = 10;
constexpr int kCornerRightWidth = 72; // holds the maximize and close buttons
constexpr int kCornerRightHeight = 44;
constexpr int kBarHeight = 38;    // one row of the control bar
constexpr int kButtonSize = 22;   // close and maximize
constexpr int kToolSize = 26;     // zoom, undo and redo buttons
constexpr int kGripSize = 16;
inline const QString kBorderTop = QStringLiteral("CW_BORDER_TOP");     // tile, 10 high
inline const QString kBorderLeft = QStringLiteral("CW_BORDER_LEFT");   // tile, 6 wide
inline const QString kBorderRight = QStringLiteral("CW_BORDER_RIGHT"); // tile, 6 wide
inline const QString kCornerLeft = QStringLiteral("CW_CORNER_LEFT");   // 10 x 10, rounded, cropped
inline const QString kCornerRight = QStringLiteral("CW_CORNER_RIGHT"); // 72 x 44, rounded, cropped
inline const QString kHolder = QStringLiteral("CW_HOLDER");            // tile of the content area
// The brush of the current element's frame and of rubber bands: 8 x 8, repeats.
inline const QString kFramePattern = QStringLiteral("BRUSH_PATTERN_FOR_FRAMES");
inline const QString kClose = QStringLiteral("CW_CLOSE");              // three-state, 22 x 22
inline const QString kMaximize = QStringLiteral("CW_MAXIMIZE");        // three-state, 22 x 22
inline const QString kResizeGrip = QStringLiteral("CW_RESIZE_GRIP");   // 16 x 16, cropped
// The two halves of the control bar (38 high): left cap rounded at the
// window's bottom-left corner, right cap at its bottom-right corner.
inline const QString kBarLeft = QStringLiteral("CW_BAR_LEFT");
inline const QString kBarRight = QStringLiteral("CW_BAR_RIGHT");
// The caps a half takes where the bar wraps into two rows (12 x 38 each).
inline const QString kBarEndLeft = QStringLiteral("CW_BAR_END_LEFT");
inline const QString kBarEndRight = QStringLiteral("CW_BAR_END_RIGHT");
inline const QString kScale = QStringLiteral("CW_SCALE");          // 24 x 24, a magnifier
inline const QString kZoomIn = QStringLiteral("CW_ZOOM_IN");       // three-state, 26 x 26
inline const QString kZoomOut = QStringLiteral("CW_ZOOM_OUT");     // three-state, 26 x 26
inline const QString kUndo = QStringLiteral("CW_UNDO");            // three-state, 26 x 26
inline const QString kRedo = QStringLiteral("CW_REDO");            // three-state, 26 x 26
inline const QString kMontageIcon = QStringLiteral("CW_MONTAGE_ICON"); // 20 x 16, stacked layers
inline const QString kCloseShadow = QStringLiteral("CW_CLOSE_SHADOW"); // three-state, 16 x 16
QStringList Pictures();
} // namespace CardWindow

namespace SidePanel {
constexpr int kWidth = 201;
constexpr int kHeight = 113;
constexpr int kHeaderHeight = 29; // the closed panel shows its first 19 rows
constexpr int kClosedHeight = 19;
constexpr int kCornerWidth = 10;
inline const QString kHolder = QStringLiteral("AP_HOLDER");             // tile of the panel
inline const QString kHeaderTile = QStringLiteral("AP_HEADER_TILE");    // tile, 29 high
inline const QString kHeaderLeft = QStringLiteral("AP_HEADER_LEFT");    // 10 x 29, rounded, cropped
inline const QString kHeaderRight = QStringLiteral("AP_HEADER_RIGHT");  // 10 x 29, rounded, cropped
// The header's open and close buttons: sizable (N_LEFT, N_TILE, N_RIGHT and
// the UP and DOWN faces), 16 high.
inline const QString kOpen = QStringLiteral("AP_OPEN");
inline const QString kClose = QStringLiteral("AP_CLOSE");
constexpr int kToggleHeight = 16;
inline const QString kNew = QStringLiteral("AP_NEW");                   // three-state, 36 x 36
inline const QString kQuickSave = QStringLiteral("AP_QUICK_SAVE");      // three-state, 36 x 36
inline const QString kQuickLoad = QStringLiteral("AP_QUICK_LOAD");      // three-state, 36 x 36
inline const QString kDuplicateIcon = QStringLiteral("AP_DUPLICATE_ICON"); // 18 x 18
inline const QString kThrowOutIcon = QStringLiteral("AP_THROW_OUT_ICON");  // 18 x 18
QStringList Pictures();
} // namespace SidePanel

} // namespace SkinFamilies
