/*
 * Builds the picture name lists of three address skins: single pictures are named outright, while
 * base names go through Expand with the member list of the control class that uses them.
 */
#include "AddressBookSkinFamilies.h"

#include "SkinFamilies.h"

#include "VelImgBtn.h"
#include "VelSizableImgBtn.h"
#include "VelTripleCImage.h"

namespace SkinFamilies {

QStringList AddressPanel::Pictures() {
    QStringList names = {kLeft, kRight, kCenter};
    // The members come from the control class, so a change to its family needs no edit here.
    names << Expand({kHeader, kBottom}, TVelTripleCImage::FamilyMembers());
    names << Expand({kClose, kOpen}, TVelImgBtn::FamilyMembers());
    names << Expand({kBookButton}, TVelSizableImgBtnBase::FamilyMembers());
    return names;
}

QStringList AddressBook::Pictures() {
    // No TVelTripleCImage family here, unlike the other two lists: the header and bottom parts are
    // single pictures.
    QStringList names = {kHeaderText, kHeaderTile, kTopRight, kSide, kBottomTile, kBottomLeft, kBottomRight};
    names << Expand({kClose}, TVelImgBtn::FamilyMembers());
    names << Expand({kCommand}, TVelSizableImgBtnBase::FamilyMembers());
    return names;
}

QStringList Contact::Pictures() {
    QStringList names = {kSide, kHolder, kTransferIcon};
    names << Expand({kHeader, kBottom}, TVelTripleCImage::FamilyMembers());
    names << Expand({kClose}, TVelImgBtn::FamilyMembers());
    names << Expand({kTransfer}, TVelSizableImgBtnBase::FamilyMembers());
    return names;
}

} // namespace SkinFamilies
