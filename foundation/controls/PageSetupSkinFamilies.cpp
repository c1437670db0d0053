/*
 * Spells out the page set-up's picture names: single pictures first, then the three-part panels
 * and the three-state buttons. Their suffixes come from FamilyMembers() of the control classes, so
 * a change there changes this list too.
 */
#include "PageSetupSkinFamilies.h"

#include "SkinFamilies.h"
#include "VelImgBtn.h"
#include "VelTripleCImage.h"

namespace SkinFamilies {

QStringList PageSetup::Pictures() {
    QStringList names = {kSide,       kHolder,      kBottom,         kBottomLeft,        kBottomRight,
                         kJobBottom,  kJobBottomLeft, kJobBottomRight, kSign,            kShadowRight,
                         kShadowTopRight, kShadowBottomRight, kShadowBottom, kShadowBottomLeft, kEditBack};
    names << Expand({kHeader, kBar}, TVelTripleCImage::FamilyMembers());
    names << Expand({kPrevPage, kNextPage, kBigSign, kQuantityUp, kQuantityDown, kDelete, kPortrait, kLandscape},
                    TVelImgBtn::FamilyMembers());
    return names;
}

} // namespace SkinFamilies
