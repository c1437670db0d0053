#pragma once
// The skin pictures of the address book: its window, the contact windows and
// the address-book panel holder of Steps II and III. Three-state buttons are
// families (N, N_UP, N_DOWN); three-part panels are families (N_LEFT, N_TILE,
// N_RIGHT); sizable buttons have the members of TVelSizableImgBtnBase. The
// geometry the pictures are made for is given beside each name; the skin
// generator draws them to it.

#include <QString>
#include <QStringList>

namespace SkinFamilies {

// The panel holder: a framed steel plate 225 x 55 at the workbench's bottom
// left and the tab beside it that folds or unfolds it.
namespace AddressPanel {
constexpr int kWidth = 225;
constexpr int kHeight = 55;
constexpr int kHeaderHeight = 8; // header_image
constexpr int kBottomHeight = 6; // bottom_image
constexpr int kSideWidth = 4;    // left_image
constexpr int kRightWidth = 8;   // right_image, rounded at the plate's right corners
constexpr int kTabWidth = 18;    // close_panel_button and open_panel_button
constexpr int kTabHeight = 59;
inline const QString kHeader = QStringLiteral("ADDRESS_PANEL_HEADER");  // triple, 8 high, rounded top right
inline const QString kBottom = QStringLiteral("ADDRESS_PANEL_BOTTOM");  // triple, 6 high, rounded bottom right
inline const QString kLeft = QStringLiteral("ADDRESS_PANEL_LEFT");      // tile, 4 wide
inline const QString kRight = QStringLiteral("ADDRESS_PANEL_RIGHT");    // tile, 8 wide
inline const QString kCenter = QStringLiteral("ADDRESS_PANEL_CENTER");  // tile of the plate
inline const QString kClose = QStringLiteral("ADDRESS_PANEL_CLOSE");    // three-state, 18 x 59, cropped
inline const QString kOpen = QStringLiteral("ADDRESS_PANEL_OPEN");      // three-state, 18 x 59, cropped
inline const QString kBookButton = QStringLiteral("ADDPANEL1BRBUTTON"); // sizable, 28 high (shared family)
QStringList Pictures();
} // namespace AddressPanel

// The address-book window: a navy frame around the pale tree, the caption in
// its header and the buttons in its bottom bar.
namespace AddressBook {
constexpr int kWidth = 260;
constexpr int kHeight = 400;
constexpr int kHeaderHeight = 34;  // header_text_image, header_image, top_right_corner
constexpr int kCaptionWidth = 150; // header_text_image (the caption's plate)
constexpr int kCornerWidth = 40;   // top_right_corner, holds close_button
constexpr int kSideWidth = 6;      // left_image, right_image
constexpr int kBottomHeight = 44;  // bl_image, bottom_image, br_image
constexpr int kBottomCornerWidth = 12;
constexpr int kButtonSize = 22;                                      // close_button
constexpr int kCommandHeight = 24;                                   // create, delete and open buttons (SMALLBRBUTTON)
inline const QString kHeaderText = QStringLiteral("AB_HEADER_TEXT"); // 150 x 34, rounded top left, cropped
inline const QString kHeaderTile = QStringLiteral("AB_HEADER_TILE"); // tile, 34 high
inline const QString kTopRight = QStringLiteral("AB_TOP_RIGHT");     // 40 x 34, rounded top right, cropped
inline const QString kSide = QStringLiteral("AB_SIDE");              // tile, 6 wide
inline const QString kBottomTile = QStringLiteral("AB_BOTTOM_TILE"); // tile, 44 high
inline const QString kBottomLeft = QStringLiteral("AB_BOTTOM_LEFT"); // 12 x 44, rounded, cropped
inline const QString kBottomRight = QStringLiteral("AB_BOTTOM_RIGHT"); // 12 x 44, rounded, cropped
inline const QString kClose = QStringLiteral("AB_CLOSE");              // three-state, 22 x 22, cropped
inline const QString kCommand = QStringLiteral("SMALLBRBUTTON");       // sizable, 24 high (shared family)
QStringList Pictures();
} // namespace AddressBook

// The contact window ("Contact"): a navy header with its caption and close
// button, pale cells between thin side borders, a rounded bottom, and the
// upright "Transfer data to project" strip at its left.
namespace Contact {
constexpr int kWidth = 446;
constexpr int kMaxPanelHeight = 500;
constexpr int kHeaderHeight = 30;
constexpr int kSideWidth = 5;
constexpr int kBottomHeight = 10;
constexpr int kStripWidth = 24;                                               // slip_to_card_button
constexpr int kButtonSize = 20;                                               // close_button
inline const QString kHeader = QStringLiteral("CONTACT_HEADER");              // triple, 30 high, rounded top corners
inline const QString kBottom = QStringLiteral("CONTACT_BOTTOM");              // triple, 10 high, rounded bottom corners
inline const QString kSide = QStringLiteral("CONTACT_SIDE");                  // tile, 5 wide
inline const QString kHolder = QStringLiteral("CONTACT_HOLDER");              // tile of the cells' area
inline const QString kClose = QStringLiteral("CONTACT_CLOSE");                // three-state, 20 x 20, cropped
inline const QString kTransfer = QStringLiteral("CONTACT_TRANSFER");          // vertical sizable, 24 wide
inline const QString kTransferIcon = QStringLiteral("CONTACT_TRANSFER_ICON"); // 18 x 18, on steel
QStringList Pictures();
} // namespace Contact

} // namespace SkinFamilies
