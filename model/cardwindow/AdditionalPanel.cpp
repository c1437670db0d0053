/*
 * Builds a panel with two heights, the header alone and the full one, and switches between them by
 * moving its top edge. The constructor lays everything out at full size, notes that height, then
 * shrinks the panel to its header. The open and close buttons share one rectangle, so the one
 * raised last is the one that shows. A resize ends in Reshape, which cuts the mask anew.
 */
#include "AdditionalPanel.h"

#include "SkinParts.h"

#include "resources/strings/CardWindowStrings.h"

#include "foundation/controls/CardWindowSkinFamilies.h"
#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/lib_RGN.h"

namespace AP = SkinFamilies::SidePanel;

TAdditionalPanel::TAdditionalPanel(QWidget* window) : QWidget(window), m_fullHeight(AP::kHeight) {
    setObjectName(QStringLiteral("TAdditionalPanel"));
    const int w = AP::kWidth, header = AP::kHeaderHeight, corner = AP::kCornerWidth;
    m_holder = SkinPicture(this, "holder", AP::kHolder, true);
    m_holder->SetBounds(0, 0, w, AP::kHeight);
    m_headerImage = SkinPicture(m_holder, "header_image", AP::kHeaderTile, true);
    m_headerImage->SetBounds(0, 0, w, header);
    SetAlign(m_headerImage, alTop);
    m_headerLeftImage = SkinPicture(m_headerImage, "header_left_image", AP::kHeaderLeft, false, true);
    m_headerLeftImage->SetBounds(0, 0, corner, header);
    m_headerRightImage = SkinPicture(m_headerImage, "header_right_image", AP::kHeaderRight, false, true);
    m_headerRightImage->SetBounds(w - corner, 0, corner, header);
    SetAnchors(m_headerRightImage, akTop | akRight);

    // Both toggles fill the header between its corner pictures: with a width of 200 and corners of
    // 10, they would start at 10 and be 180 wide.
    const QRect toggle(corner, 2, w - 2 * corner, AP::kToggleHeight);
    m_openButton = SkinSizableButton(m_headerImage, "open_button", AP::kOpen, toggle, sOpenExtraFeaturesHint());
    m_closeButton = SkinSizableButton(m_headerImage, "close_button", AP::kClose, toggle, sCloseExtraFeaturesHint());
    for (TVelHorzSizableImgBtn* button : {m_openButton, m_closeButton}) {
        button->SetCaption(sExtraFeaturesCaption());
        button->setFont(SkinFont(-11, true));
        button->SetDimWhenDisabled(false);
    }

    const int row = header + 8;
    m_newButton = SkinButton(m_holder, "new_button", AP::kNew, QPoint(12, row), sNewWindowHint());
    m_quickSaveButton = SkinButton(m_holder, "quick_save_button", AP::kQuickSave, QPoint(54, row), sQuickSaveHint());
    m_quickLoadButton = SkinButton(m_holder, "quick_load_button", AP::kQuickLoad, QPoint(96, row), sQuickLoadHint());
    m_duplicateButton = SkinSizableButton(m_holder, "duplicate_button", QStringLiteral("COMMONBRBUTTON"),
                                QRect(140, row - 2, 50, 24), sDuplicateHint());
    // Starts 4 pixels below the duplicate button, which is 24 high and so ends at row + 22.
    m_throwOutButton = SkinSizableButton(m_holder, "throw_out_button", QStringLiteral("COMMONBRBUTTON"),
                               QRect(140, row + 26, 50, 24), sThrowOutHint());
    m_duplicateButton->SetPicIcon(GetResourcePicture(AP::kDuplicateIcon));
    m_throwOutButton->SetPicIcon(GetResourcePicture(AP::kThrowOutIcon));
    for (TVelHorzSizableImgBtn* button : {m_duplicateButton, m_throwOutButton}) {
        button->SetPicIconLayout(tlCenter);
        button->SetPicIconAlignment(taCenter);
    }

    // Created closed: the header strip alone, the holder filling the panel.
    m_fullHeight = m_holder->height();
    setGeometry(0, 0, m_holder->width(), kClosedHeight);
    // Must follow the reading of the full height: from here on the holder takes the panel's size,
    // and its height would be the closed one.
    SetAlign(m_holder, alClient);
    // The close button was created later and would otherwise lie on top.
    m_openButton->raise();
    m_openButton->OnClick = [this](QObject*) { Open(); };
    m_closeButton->OnClick = [this](QObject*) { Close(); };
    // Qt holds back the resize event of a widget not yet shown, so the first mask is cut here.
    Reshape();
}

TAdditionalPanel* CreateAdditionalPanel(QWidget* window) { return new TAdditionalPanel(window); }

void TAdditionalPanel::SetBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

void TAdditionalPanel::Open() {
    const bool canFocus = isVisible() && isEnabled();
    const int newHeight = canFocus ? m_fullHeight : kClosedHeight;
    // The top moves by the difference in height: a closed panel at y 500 with a full height of 119
    // goes to 500 + 19 - 119 = 400, and its bottom stays at 519.
    setGeometry(x(), y() + height() - newHeight, width(), newHeight);
    m_closeButton->raise();
}

void TAdditionalPanel::Close() {
    setGeometry(x(), y() + height() - kClosedHeight, width(), kClosedHeight);
    m_openButton->raise();
}

void TAdditionalPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Reshape();
}

void TAdditionalPanel::Reshape() {
    // Starts from the whole rectangle each time, so no cut-out of an earlier size is left in the
    // mask.
    QRegion shape(0, 0, width(), height());
    for (TVelCImage* corner : {m_headerLeftImage, m_headerRightImage}) {
        corner->ApplyCrop();
        SubtractChildCutouts(this, shape, corner);
    }
    setMask(shape);
    update();
}
