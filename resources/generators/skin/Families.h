#pragma once
// One drawing function per picture family. Each adds every member of its
// family to the output; main() calls them all. A new family is a new function
// here and one line in main().

#include "SkinCanvas.h"

namespace skin {

// Three-state picture buttons: N, N_UP, N_DOWN.
void DrawCheckBoxFamily(SkinOutput& out);  // CHECKBOXBRBUTTON
void DrawSelectFamily(SkinOutput& out);    // SELECTBRBUTTON

// Sizable buttons: N_LEFT, N_TILE, N_RIGHT and their UP and DOWN faces.
void DrawSizableButtonFamilies(SkinOutput& out);

// Film panel: FILM_LEFT, FILM_TILE, FILM_RIGHT.
void DrawFilmFamily(SkinOutput& out);

// Hint frame: BR_HINT_LEFTTOP ... BR_HINT_RIGHTBOTTOM.
void DrawHintFamily(SkinOutput& out);

// Scroll bars of every family, their corners, and the scroller's and list
// box's own defaults (BACK, SLIDER, BT_UP, BT_DOWN).
void DrawScrollFamilies(SkinOutput& out);

// The message window: frame pieces, lamps and their animation frames, the
// close, back and forward buttons, the resize grip.
void DrawMessageWindowFamilies(SkinOutput& out);

// The start panel: its shaped background and its buttons.
void DrawStartPanelFamilies(SkinOutput& out);

// The main workbench: header, borders, control panel, film covers, buttons.
void DrawWorkbenchFamilies(SkinOutput& out);

// The step navigator: SNAIL, its step buttons SNAIL_STEP1..6 and the help,
// about and "What is this?" buttons with their disabled faces.
void DrawSnailFamilies(SkinOutput& out);

// The card window and its side panel: frame, control bar, buttons, panel.
void DrawCardWindowFamilies(SkinOutput& out);
// The montage desk: its buttons and the pieces of a layer's column.
void DrawMontageDeskFamilies(SkinOutput& out);

// The page set-up: the frame of the page preview and the job views, page
// buttons, size warnings, page-stack shadow, orientation buttons, the bar.
void DrawPageSetupFamilies(SkinOutput& out);
// The gallery and quick-load windows: tree icons, the grid's kind pictures,
// the marks of stored cards and the windows' buttons.
void DrawGalleryFamilies(SkinOutput& out);

// The program's own cursors: crPicker, crMakeLike, crDelete.
void DrawCursors(SkinOutput& out);

} // namespace skin
