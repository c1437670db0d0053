/*
 * Lists the picture names of the card window and its side panel: single pictures as they stand,
 * families expanded with the members that their control class defines.
 */
#include "CardWindowSkinFamilies.h"

#include "SkinFamilies.h"

#include "VelImgBtn.h"
#include "VelSizableImgBtn.h"
#include "VelTripleCImage.h"

namespace SkinFamilies {

QStringList CardWindow::Pictures() {
    QStringList names = {kBorderTop, kBorderLeft, kBorderRight, kCornerLeft, kCornerRight, kHolder,
                         kResizeGrip, kBarEndLeft, kBarEndRight, kScale,     kMontageIcon};
    names << Expand({kBarLeft, kBarRight}, TVelTripleCImage::FamilyMembers());
    names << Expand({kClose, kMaximize, kZoomIn, kZoomOut, kUndo, kRedo, kCloseShadow}, TVelImgBtn::FamilyMembers());
    return names;
}

QStringList SidePanel::Pictures() {
    QStringList names = {kHolder, kHeaderTile, kHeaderLeft, kHeaderRight, kDuplicateIcon, kThrowOutIcon};
    // Sizable and three-state buttons are expanded separately because their classes name different
    // members; a new family must go under its own class.
    names << Expand({kOpen, kClose}, TVelSizableImgBtnBase::FamilyMembers());
    names << Expand({kNew, kQuickSave, kQuickLoad}, TVelImgBtn::FamilyMembers());
    return names;
}

} // namespace SkinFamilies
