/*
 * Builds the skin pieces around a card window, lays them out, and turns mouse events on them into
 * moving, resizing, closing or maximizing the window. Place computes all bounds from the window
 * size and the bar height it is given. A grip drag runs through GripDown, which stores the press
 * point, and GripMove, which resizes the window but does not call Place, so the window's owner has
 * to lay the frame out again after a resize.
 */
#include "CardWindowFrame.h"

#include "CardWindow.h"
#include "CardWindowCommands.h"
#include "SkinParts.h"

#include "resources/strings/CardWindowStrings.h"

#include "foundation/controls/CardWindowSkinFamilies.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/lib_FormsTools.h"
#include "foundation/controls/lib_RGN.h"

#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <initializer_list>

namespace CW = SkinFamilies::CardWindow;

// The two buttons are built on m_cornerRight, so the class must declare it before them: members
// are initialised in declaration order, whatever order is written here.
TCardWindowFrame::TCardWindowFrame(QWidget* window)
    : m_window(window), m_borderTop(SkinPicture(window, "border_top", CW::kBorderTop, true)),
      m_borderLeft(SkinPicture(window, "border_left", CW::kBorderLeft, true)),
      m_borderRight(SkinPicture(window, "border_right", CW::kBorderRight, true)),
      m_cornerLeft(SkinPicture(window, "corner_left", CW::kCornerLeft, false, true)),
      m_cornerRight(SkinPicture(window, "corner_right", CW::kCornerRight, false, true)),
      m_closeButton(SkinButton(m_cornerRight, "close_button", CW::kClose, QPoint(42, 7), sCloseWindowHint())),
      m_maximizeButton(SkinButton(m_cornerRight, "maximize_button", CW::kMaximize, QPoint(16, 7), sMaximizeHint())),
      m_resizeImage(SkinPicture(window, "resize_image", CW::kResizeGrip, false, true)) {
    m_resizeImage->setCursor(Qt::SizeFDiagCursor);
    // The grip's handlers capture this, so the frame object must outlive the mouse events of its
    // grip.
    m_resizeImage->OnMouseDown = [this](QObject*, TMouseButton button, TShiftState, int x, int y) {
        if (button == TMouseButton::mbLeft)
            GripDown(x, y);
    };
    m_resizeImage->OnMouseMove = [this](QObject*, TShiftState shift, int x, int y) {
        if (shift.Left())
            GripMove(x, y);
    };
}

// The handlers keep a reference, so the commands must outlive the buttons' clicks.
void TCardWindowFrame::Attach(TCardWindowCommands& commands) {
    m_closeButton->OnClick = [&commands](QObject*) { commands.Close(); };
    m_maximizeButton->OnClick = [&commands](QObject*) { commands.Maximize(); };
}

void TCardWindowFrame::MoveWith(THorisontalAndVerticalMovement& movement) {
    for (TVelControl* part :
         std::initializer_list<TVelControl*>{m_borderTop, m_borderLeft, m_borderRight, m_cornerLeft, m_cornerRight}) {
        part->OnMouseDown = movement.MouseDownHandler();
        part->OnMouseMove = movement.MouseMoveHandler();
    }
}

void TCardWindowFrame::Place(QSize window, TVelCImage* content, int barHeight) {
    const int w = window.width(), h = window.height();
    const int top = CW::kTopHeight, side = CW::kBorderWidth, bar = barHeight;
    m_cornerLeft->SetBounds(0, 0, CW::kCornerLeftSize, CW::kCornerLeftSize);
    m_cornerRight->SetBounds(w - CW::kCornerRightWidth, 0, CW::kCornerRightWidth, CW::kCornerRightHeight);
    // The borders fill what the corners and the bar leave over. The max with 0 keeps a window
    // smaller than those pieces from producing negative sizes.
    m_borderTop->SetBounds(CW::kCornerLeftSize, 0, std::max(0, w - CW::kCornerLeftSize - CW::kCornerRightWidth), top);
    m_borderLeft->SetBounds(0, CW::kCornerLeftSize, side, std::max(0, h - CW::kCornerLeftSize - bar));
    m_borderRight->SetBounds(w - side, CW::kCornerRightHeight, side, std::max(0, h - CW::kCornerRightHeight - bar));
    content->SetBounds(side, top, std::max(0, w - 2 * side), std::max(0, h - top - bar));
    m_resizeImage->SetBounds(w - CW::kGripSize, h - CW::kGripSize, CW::kGripSize, CW::kGripSize);
    // The right corner and the grip can share pixels with the content area and the bar, so they
    // are lifted above them to stay visible and clickable.
    m_cornerRight->raise();
    m_resizeImage->raise();
}

void TCardWindowFrame::CutShape(QRegion& shape) {
    for (TVelPicturePanel* piece :
         std::initializer_list<TVelPicturePanel*>{m_cornerLeft, m_cornerRight, m_resizeImage}) {
        piece->ApplyCrop();
        SubtractChildCutouts(m_window, shape, piece);
    }
}

void TCardWindowFrame::ShowMaximizeButton() {
    // geometry() is in the parent's coordinates, so a window filling its parent equals a rectangle
    // at 0, 0 of the parent's size. Without a parent the button keeps its state.
    if (QWidget* parent = m_window->parentWidget())
        m_maximizeButton->setVisible(m_window->geometry() != QRect(0, 0, parent->width(), parent->height()));
}

void TCardWindowFrame::GripDown(int x, int y) {
    m_gripStart = QPoint(x, y);
}

void TCardWindowFrame::GripMove(int x, int y) {
    // The size grows by the distance from the press point: pressed at x 5 and now at x 12, the
    // window widens by 7. m_gripStart stays fixed during the drag, which works because the grip is
    // expected to travel with the window's corner.
    m_window->resize(std::max(m_window->minimumWidth(), m_window->width() + x - m_gripStart.x()),
                     std::max(kCardWindowMinHeight, m_window->height() + y - m_gripStart.y()));
    m_window->repaint();
    if (QWidget* parent = m_window->parentWidget())
        parent->repaint();
}
