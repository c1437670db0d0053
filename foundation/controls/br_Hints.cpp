/*
 * Sets the hint look in one call: the drawer joins the process-wide list, while pictures and font
 * go into state shared by its kind.
 */
#include "br_Hints.h"

#include "SkinFamilies.h"
#include "SkinPalette.h"
#include "VelControl.h"
#include "lib_HintDrawSimple.h"

void RegisterProgramHintDrawer() {
    RegisterHintDrawer(std::make_unique<THintDrawerSimple>());
    LoadHintPictures(SkinFamilies::kHint);
    SetHintFont(SkinFont(-14, true), SkinPalette::kNavy.QtColor());
}
