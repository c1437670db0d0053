/*
 * Lists the montage desk's picture names, with its three-state families spelled out suffix by
 * suffix.
 */
#include "MontageDeskSkinFamilies.h"

#include "SkinFamilies.h"

#include "VelImgBtn.h"

namespace SkinFamilies::MontageDesk {

QStringList Pictures() {
    QStringList names = {kGrip, kWell};
    names << Expand({kAddLayer, kDeleteLayer, kFrames}, TVelImgBtn::FamilyMembers());
    return names;
}

} // namespace SkinFamilies::MontageDesk
