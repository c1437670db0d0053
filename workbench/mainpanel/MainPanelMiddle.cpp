/*
 * Lays the frame and the work area straight on the form, in design coordinates between the header
 * and the control panel. Anchors, not alignment, then keep them in place: the borders stretch
 * along their own direction and the work area stretches both ways. As the anchors keep the
 * distances set here, the pieces must meet without gaps in the design layout.
 */
#include "MainPanelMiddle.h"

#include "MainPanelBuilders.h"
#include "MainPanelSizing.h"

#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/WorkbenchGeometry.h"
#include "foundation/controls/lib_RGN.h"

namespace WB = SkinFamilies::Workbench;
using namespace MainPanelBuilders;
using namespace WorkbenchGeometry;

TMainPanelMiddle::TMainPanelMiddle(QWidget* form) {
    constexpr int W = kDesignWidth;
    constexpr int top = kHeaderHeight;
    constexpr int sideTop = top + kTopBorder;
    // Ends the side borders and the work area at kDesignHeight - kControlHeight, which is where
    // the control panel's top is placed.
    constexpr int sideHeight = kDesignHeight - kControlHeight - sideTop;
    m_leftCorner = Picture(form, "left_corner", WB::kCornerLeft, QRect(0, top, kSideBorder, kTopBorder), false, true);
    m_rightCorner = Picture(form, "SBCImage3", WB::kCornerRight, QRect(W - kSideBorder, top, kSideBorder, kTopBorder),
                            false, true);
    SetAnchors(m_rightCorner, akTop | akRight);
    m_borderTop = Picture(form, "border_top", WB::kBorderTop, QRect(kSideBorder, top, W - 2 * kSideBorder, kTopBorder),
                          true);
    SetAnchors(m_borderTop, akLeft | akTop | akRight);
    m_borderLeft = Picture(form, "border_left", WB::kBorderLeft, QRect(0, sideTop, kSideBorder, sideHeight), true);
    SetAnchors(m_borderLeft, akLeft | akTop | akBottom);
    m_borderRight =
        Picture(form, "border_right", WB::kBorderRight, QRect(W - kSideBorder, sideTop, kSideBorder, sideHeight), true);
    SetAnchors(m_borderRight, akTop | akRight | akBottom);
    // The cursor shows that this border can be dragged sideways; the dragging itself comes from
    // AttachSizing.
    m_borderRight->setCursor(Qt::SizeHorCursor);
    m_holderForWorkWindow = Picture(form, "holder_for_work_window", WB::kWorkArea,
                                    QRect(kSideBorder, sideTop, W - 2 * kSideBorder, sideHeight), true);
    // Held on all four sides, so it takes up whatever the window gains or loses.
    SetAnchors(m_holderForWorkWindow, akLeft | akTop | akRight | akBottom);
}

void TMainPanelMiddle::AttachSizing(TMainPanelSizing& sizing) {
    sizing.AttachMove(m_borderLeft);
    sizing.AttachRightEdge(m_borderRight);
}

void TMainPanelMiddle::CutOut(QWidget* form, QRegion& shape) {
    // Only the corners are cropped; the borders and the work area keep their full rectangles.
    for (TVelCImage* piece : {m_leftCorner, m_rightCorner}) {
        piece->ApplyCrop();
        SubtractChildCutouts(form, shape, piece);
    }
}
