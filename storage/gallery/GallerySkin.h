#pragma once
// The skin families of the gallery and the quick-load window, shared by the
// skin generator and the windows: the tree icons, the grid's kind pictures,
// the marks of stored cards and the windows' buttons.

namespace GallerySkin {

// Tree icons "ICON_0" ... "ICON_19" and the program's "ICONKIN_0" ... "ICONKIN_25".
constexpr int kTreeIconSize = 16;
constexpr int kGeneralIconCount = 20;
constexpr int kProgramIconCount = 26;
// "GRID_ICON_<kind>" for every even kind up to this one.
constexpr int kLastKind = 44;
constexpr int kGridIconSize = 64;
// The marks of a stored card in the grid.
constexpr const char* kShadowMark = "SHADOW_GALLERY_ICON";
constexpr const char* kVariantsMark = "QUICKSAVE_GALLERY_ICON";
constexpr int kMarkSize = 20;
// The picture frame around the thumbnail of the focused cell, in twelve
// pieces "GRID_FRAME_<side><1..3>" (side TOP, BOTTOM, LEFT, RIGHT): 1 and 3
// are the ends, 2 the tile between them. The top and bottom pieces carry the
// corners. kFrameWidth is the strips' thickness, kFrameEnd the length of an
// end beyond the corner.
constexpr const char* kFramePiece = "GRID_FRAME_";
constexpr int kFrameWidth = 6;
constexpr int kFrameEnd = 4;

// Three-state buttons of the windows (N, N_UP, N_DOWN).
constexpr int kButtonSide = 24;
constexpr const char* kUp = "GALLERY_UP";
constexpr const char* kZoomIn = "GALLERY_ZOOM_IN";
constexpr const char* kZoomOut = "GALLERY_ZOOM_OUT";
constexpr const char* kBack = "GALLERY_BACK";
constexpr const char* kForward = "GALLERY_FORWARD";
constexpr const char* kClose = "GALLERY_CLOSE";
constexpr const char* kDelete = "GALLERY_DELETE";
constexpr const char* kShowTree = "GALLERY_SHOW_TREE";
constexpr const char* kHideTree = "GALLERY_HIDE_TREE";
constexpr const char* kStorage = "GALLERY_STORAGE";
constexpr const char* kDesktop = "GALLERY_DESKTOP";
constexpr const char* kLoad = "QUICKLOAD_LOAD";
constexpr const char* kDuplicate = "QUICKLOAD_DUPLICATE";

} // namespace GallerySkin
