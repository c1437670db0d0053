#pragma once
// The skin pictures of the page set-up: the frame shared by the page preview
// and the job views of the card list, the preview's page buttons, size
// warnings and page-stack shadow, the job views' small buttons, the page
// orientation buttons and the bar under the work window. Three-state buttons
// are families (N, N_UP, N_DOWN); three-part panels are families (N_LEFT,
// N_TILE, N_RIGHT). The geometry the pictures are made for is given beside
// each name; the skin generator draws them to it.

#include <QString>
#include <QStringList>

namespace SkinFamilies {

namespace PageSetup {
// The frame: a navy header with rounded top corners, thin navy sides, a navy
// bottom with rounded bottom corners, a pale inside.
constexpr int kHeaderHeight = 26;
constexpr int kHeaderCap = 12;   // the header's left and right caps
constexpr int kSideWidth = 6;    // left and right sides
constexpr int kBottomHeight = 30; // the preview's bottom (holds the page buttons)
constexpr int kCornerWidth = 12;  // the bottom corners of either bottom
constexpr int kBottomRightWidth = 64; // the preview's bottom-right corner (holds the page buttons)
constexpr int kJobBottomHeight = 10; // a job view's bottom
inline const QString kHeader = QStringLiteral("PS_HEADER");          // triple, 26 high, top corners cropped
inline const QString kSide = QStringLiteral("PS_SIDE");              // tile, 6 wide
inline const QString kHolder = QStringLiteral("PS_HOLDER");          // tile of the inside
inline const QString kBottom = QStringLiteral("PS_BOTTOM");          // tile, 30 high
inline const QString kBottomLeft = QStringLiteral("PS_BOTTOM_LEFT"); // 12 x 30, rounded, cropped
inline const QString kBottomRight = QStringLiteral("PS_BOTTOM_RIGHT"); // 64 x 30, rounded, cropped
inline const QString kJobBottom = QStringLiteral("PS_JOB_BOTTOM");   // tile, 10 high
inline const QString kJobBottomLeft = QStringLiteral("PS_JOB_BOTTOM_LEFT");   // 12 x 10, rounded, cropped
inline const QString kJobBottomRight = QStringLiteral("PS_JOB_BOTTOM_RIGHT"); // 12 x 10, rounded, cropped
// Page buttons of the preview and the size warning.
constexpr int kPageButtonSize = 22;
inline const QString kPrevPage = QStringLiteral("PS_PREV_PAGE");     // three-state, 22 x 22
inline const QString kNextPage = QStringLiteral("PS_NEXT_PAGE");     // three-state, 22 x 22
inline const QString kBigSign = QStringLiteral("PS_BIG_SIGN");       // three-state, 30 x 30, a warning
inline const QString kSign = QStringLiteral("ASTERIK_NORMAL_SIGN");  // 14 x 14, a slot of another size
// The shadow of a stack of pages, 6 pixels deep: the right and bottom
// edges (tiles), and the top-right, bottom-right and bottom-left ends.
constexpr int kShadowDepth = 6;
inline const QString kShadowRight = QStringLiteral("PS_SHADOW_R");
inline const QString kShadowTopRight = QStringLiteral("PS_SHADOW_TR");
inline const QString kShadowBottomRight = QStringLiteral("PS_SHADOW_BR");
inline const QString kShadowBottom = QStringLiteral("PS_SHADOW_B");
inline const QString kShadowBottomLeft = QStringLiteral("PS_SHADOW_BL");
// A job view's buttons and its number field.
inline const QString kQuantityUp = QStringLiteral("PS_QUANTITY_UP");     // three-state, 20 x 14
inline const QString kQuantityDown = QStringLiteral("PS_QUANTITY_DOWN"); // three-state, 20 x 14
inline const QString kDelete = QStringLiteral("PS_DELETE");              // three-state, 20 x 20
inline const QString kEditBack = QStringLiteral("PS_EDIT_BACK");         // 44 x 28, a pale well
// Step V: the page orientation, and the bar under the work window.
inline const QString kPortrait = QStringLiteral("PS_PORTRAIT");   // three-state, 34 x 34
inline const QString kLandscape = QStringLiteral("PS_LANDSCAPE"); // three-state, 34 x 34
constexpr int kBarHeight = 40;
inline const QString kBar = QStringLiteral("PS_BAR");             // triple, 40 high, bottom corners cropped
QStringList Pictures();
} // namespace PageSetup

} // namespace SkinFamilies
