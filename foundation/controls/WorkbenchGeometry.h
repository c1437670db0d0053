#pragma once
// The main workbench's drawn geometry at its design size (1024 x 565): the
// sizes of the pieces the skin generator draws and the workbench lays out,
// defined once for both. Header only, so that the generator needs nothing of
// the program's libraries.

namespace WorkbenchGeometry {

// The header: its left piece, the right end of the band the projects label
// sits on, and its right piece.
inline constexpr int kHeaderHeight = 45;
inline constexpr int kHeaderLeftWidth = 278;
inline constexpr int kHeaderTextRightWidth = 14;
inline constexpr int kHeaderRightWidth = 320;

// The borders round the work area.
inline constexpr int kSideBorder = 15;
inline constexpr int kTopBorder = 7;

// The control panel at the bottom: its left and right pieces.
inline constexpr int kControlHeight = 153;
inline constexpr int kControlLeftWidth = 476;
inline constexpr int kControlRightWidth = 106;

// The film holder in the control panel, and the films shown in it.
inline constexpr int kFilmLeft = 282;
inline constexpr int kFilmTop = 11;
inline constexpr int kFilmWidth = 687;
inline constexpr int kFilmHeight = 114;

// The covers over the film area: their left and right pieces, as high as a film.
inline constexpr int kCoverLeftWidth = 194;
inline constexpr int kCoverRightWidth = 51;

} // namespace WorkbenchGeometry
