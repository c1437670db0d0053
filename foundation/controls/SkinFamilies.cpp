/*
 * Builds the names of skin pictures from family names and member suffixes. Some functions return
 * families or suffixes alone, the Pictures() functions return finished names, and
 * AllPictureNames() brings both kinds together in one flat list, using Expand where suffixes are
 * still to be joined. The functions here load no picture and keep no state: they build their lists
 * anew from constants at each call.
 */
#include "SkinFamilies.h"

#include "CardWindowSkinFamilies.h"
#include "MontageDeskSkinFamilies.h"
#include "PageSetupSkinFamilies.h"
#include "VelImgBtn.h"
#include "VelSizableImgBtn.h"
#include "VelTripleCImage.h"

namespace SkinFamilies {

// Families A and B with suffixes _X and _Y give A_X, A_Y, B_X, B_Y. No separator is put in, so a
// suffix has to bring its own underscore. If either list is empty, so is the result.
QStringList Expand(const QStringList& families, const QStringList& members) {
    QStringList names;
    for (const QString& family : families)
        for (const QString& member : members)
            names << family + member;
    return names;
}

QStringList ThreeStateButtons() {
    return {QStringLiteral("CHECKBOXBRBUTTON"), QStringLiteral("SELECTBRBUTTON")};
}

QStringList SizableButtons() {
    return {QStringLiteral("SMALLBRBUTTON"),    QStringLiteral("SMALLBRBUTTON1"),   QStringLiteral("SMALLBRBUTTON2"),
            QStringLiteral("MIDDLEBRBUTTON"),   QStringLiteral("MIDDLEBRBUTTON1"),  QStringLiteral("MIDDLEBRBUTTON2"),
            QStringLiteral("BIGBRBUTTON"),      QStringLiteral("BIGBRBUTTON1"),     QStringLiteral("BIGBRBUTTON2"),
            QStringLiteral("COMMONBRBUTTON"),   QStringLiteral("SIZEUPBRBUTTON"),   QStringLiteral("SIZEDOWNBRBUTTON"),
            QStringLiteral("ADDPANEL1BRBUTTON"), QStringLiteral("ADDPANEL2BRBUTTON")};
}

QStringList TripleImages() { return {QStringLiteral("FILM")}; }

QStringList ScrollBars() {
    return {QStringLiteral("VSCROLL_BR_WORK_WINDOW"), QStringLiteral("HSCROLL_BR_WORK_WINDOW"),
            QStringLiteral("VSCROLL_GRID"),           QStringLiteral("HSCROLL_GRID"),
            QStringLiteral("VSCROLL_TREE"),           QStringLiteral("HSCROLL_TREE"),
            QStringLiteral("VSCROLL_NEW_WORKS"),      QStringLiteral("HSCROLL_NEW_WORKS"),
            QStringLiteral("SCROLL")};
}

// The ten suffixes listed first go to any family, even one that ScrollBars() does not name. A work
// window bar gets eleven in all, and "SCROLL" thirteen.
QStringList ScrollBarMembers(const QString& family) {
    QStringList members = {QStringLiteral("_BACKGROUND"),       QStringLiteral("_UP_BUTTON"),
                           QStringLiteral("_UP_BUTTON_OVER"),   QStringLiteral("_UP_BUTTON_PRESS"),
                           QStringLiteral("_DOWN_BUTTON"),      QStringLiteral("_DOWN_BUTTON_OVER"),
                           QStringLiteral("_DOWN_BUTTON_PRESS"), QStringLiteral("_SLIDER_TOP"),
                           QStringLiteral("_SLIDER_BOTTOM"),    QStringLiteral("_SLIDER_BG")};
    // Only the card window's bars and "SCROLL" mark the middle of the thumb;
    // only "SCROLL" has a fixed thumb.
    const QString upper = family.toUpper();
    // The comparison is made in upper case because picture names are matched without regard to
    // case; "scroll" must get the same members as "SCROLL".
    if (upper.endsWith(QLatin1String("_BR_WORK_WINDOW")) || upper == QLatin1String("SCROLL"))
        members << QStringLiteral("_SLIDER_MAIN");
    if (upper == QLatin1String("SCROLL"))
        members << QStringLiteral("_SLIDER_BUTTON") << QStringLiteral("_SLIDER_BUTTON_PRESS");
    return members;
}

QStringList ScrollCorners() {
    return {QStringLiteral("SCROLL_BR_WORK_WINDOW_UGOLOK"), QStringLiteral("SCROLL_NEW_WORKS_UGOLOK")};
}

QStringList ControlDefaults() {
    return {QStringLiteral("BACK"), QStringLiteral("SLIDER"), QStringLiteral("BT_UP"), QStringLiteral("BT_DOWN")};
}

QStringList HintMembers() {
    return {QStringLiteral("_LEFTTOP"), QStringLiteral("_TOP"),        QStringLiteral("_RIGHTTOP"),
            QStringLiteral("_LEFT"),    QStringLiteral("_CENTER"),     QStringLiteral("_RIGHT"),
            QStringLiteral("_LEFTBOTTOM"), QStringLiteral("_BOTTOM"), QStringLiteral("_RIGHTBOTTOM")};
}

QStringList Message::Pictures() {
    QStringList names = Expand({kTop, kBottom}, TVelTripleCImage::FamilyMembers());
    // These are single pictures and go in under their own names; passing them through Expand would
    // ask for suffixed pictures instead.
    names << kHolder << kLeftBorder << kRightBorder << kLeftTopCorner << kRightTopCorner << kClosePlate
          << kResizeGrip;
    names << Expand({kClose, kBack, kForward}, TVelImgBtn::FamilyMembers());
    return names;
}

QStringList Start::Pictures() {
    QStringList names = {kPanel};
    names << Expand({kStart, kStorage, kShowNext, kShowPrev, kMinimize, kExit}, TVelImgBtn::FamilyMembers());
    return names;
}

QStringList Workbench::Pictures() {
    QStringList names = {kHeaderLeft, kHeaderText,  kHeaderTextRight, kHeaderTile,  kHeaderRight,
                         kWorkArea,   kBorderLeft,  kBorderTop,       kBorderRight, kCornerLeft,
                         kCornerRight, kControlLeft, kControlTile,    kControlRight, kCoverLeft,
                         kCoverTile,  kCoverRight, kRecycleBinHolder};
    names << Expand({kMaximize, kNotMaximized, kClose, kStripBack, kStripForward, kMinimize, kSettings, kReturn,
                     kRecycleBin, kRecycleBinEmpty},
                    TVelImgBtn::FamilyMembers());
    return names;
}

// The step must be 1 to 6, the range Pictures() lists; another number still gives a name, but one
// that is not in that list.
QString Snail::StepButton(int step) { return QStringLiteral("SNAIL_STEP%1").arg(step); }

QStringList Snail::Pictures() {
    QStringList families;
    for (int step = 1; step <= 6; ++step)
        families << StepButton(step);
    // The disabled suffix comes before the state suffix, since the disabled face is a family of
    // its own: SNAIL_HELP_OFF is expanded just as SNAIL_HELP is. Six steps and three tools with
    // two families each make twelve families.
    for (const QString& tool : {kHelp, kAbout, kContextHelp})
        families << tool << tool + kDisabled;
    QStringList names{kBase};
    names << Expand(families, TVelImgBtn::FamilyMembers());
    return names;
}

QStringList Cursors() {
    return {QStringLiteral("crPicker"), QStringLiteral("crMakeLike"), QStringLiteral("crDelete")};
}

// A new group of pictures has to be added here to be part of the whole list. Names are not checked
// for duplicates, and Cursors() is not joined in.
QStringList AllPictureNames() {
    QStringList names;
    names << Expand(ThreeStateButtons(), TVelImgBtn::FamilyMembers());
    names << Expand(SizableButtons(), TVelSizableImgBtnBase::FamilyMembers());
    names << Expand(TripleImages(), TVelTripleCImage::FamilyMembers());
    // Bars are expanded one family at a time because their members differ: a single call with the
    // fullest set would ask for a VSCROLL_GRID_SLIDER_BUTTON, which that family does not have.
    for (const QString& family : ScrollBars())
        names << Expand({family}, ScrollBarMembers(family));
    names << ScrollCorners() << ControlDefaults();
    names << Expand({kHint}, HintMembers());
    // Frames count from 1, with left and right in turn: LEFT_LAMP_1, RIGHT_LAMP_1 and so on to
    // RIGHT_LAMP_4, eight names in all.
    for (int frame = 1; frame <= kLampFrames; ++frame)
        names << kLeftLamp + QString::number(frame) << kRightLamp + QString::number(frame);
    names << Message::Pictures();
    names << Start::Pictures() << Workbench::Pictures();
    names << Snail::Pictures();
    names << CardWindow::Pictures() << SidePanel::Pictures();
    names << MontageDesk::Pictures();
    names << PageSetup::Pictures();
    return names;
}

} // namespace SkinFamilies
