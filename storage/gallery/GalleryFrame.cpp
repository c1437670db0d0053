/*
 * Draws and drives a borderless window whose own mouse, key and wheel handling stands in for the
 * title bar and borders the system would give. A press records the kind of drag, the pointer and
 * the geometry; later moves work from those start values until the release, so a limit met on the
 * way leaves no drift. Sizing ends in resizeEvent, which masks the window, lets the subclass lay
 * out its children through Arrange and then reports. The rectangle rules are static functions
 * without state, and PlaceWithin applies one of them to the window.
 */
#include "GalleryFrame.h"

#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelControl.h"
#include "foundation/controls/VelIGrid.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelScrollbar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

namespace {

const QColor kNavy = SkinPalette::kNavy.QtColor();
const QColor kNavyLight = SkinPalette::kNavyLight.QtColor();
const QColor kNavyDeep = SkinPalette::kNavyDeep.QtColor();
const QColor kPale = SkinPalette::kPale.QtColor();
const QColor kSteel = SkinPalette::kSteel.QtColor();

QPainterPath Outline(const QRect& r, int radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(r), radius, radius);
    return path;
}

} // namespace

TGalleryFrame::TGalleryFrame(QWidget* parent, QSize minimumSize) : QWidget(parent), m_minimum(minimumSize) {
    // A tool window stays above its parent, and showing it leaves the focus where it was. The
    // strong focus policy below still lets a click or Tab give it the keyboard, which Escape
    // needs.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMinimumSize(minimumSize);
    setFocusPolicy(Qt::StrongFocus);
}

QRect TGalleryFrame::WorkArea() const {
    return QRect(kSideWidth, kHeaderHeight, width() - 2 * kSideWidth, height() - kHeaderHeight - kBottomHeight);
}

QRect TGalleryFrame::KeepOnWorkArea(QRect rect, const QRect& area, QSize minimum) {
    if (rect.width() < minimum.width())
        rect.setWidth(minimum.width());
    if (rect.height() < minimum.height())
        rect.setHeight(minimum.height());
    // The work area enlarged by the window's size less 30 pixels on each side.
    const QRect allowed = area.adjusted(-(rect.width() - 30), -(rect.height() - 30), rect.width() - 30,
                                        rect.height() - 30);
    // Example: on an area from 0 to 1919 a window 300 wide may have its left edge at -270 at the
    // least, so its pixels 0 to 29 stay in view, and at 1890 at the most. The size is raised to
    // the minimum first, because these limits depend on it.
    if (rect.left() < allowed.left())
        rect.moveLeft(allowed.left());
    if (rect.top() < allowed.top())
        rect.moveTop(allowed.top());
    if (rect.right() > allowed.right())
        rect.moveRight(allowed.right());
    if (rect.bottom() > allowed.bottom())
        rect.moveBottom(allowed.bottom());
    return rect;
}

QRect TGalleryFrame::KeepClearOf(QRect rect, const QRect& keepFree, const QRect& workArea) {
    if (keepFree.isEmpty() || !rect.intersects(keepFree))
        return rect;
    QRect below = rect;
    // bottom() is the last row inside the rectangle, so one more touches it without overlapping;
    // left() - 1 does the same for the place beside it.
    below.moveTop(keepFree.bottom() + 1);
    if (workArea.contains(below))
        return below;
    QRect beside = rect;
    beside.moveRight(keepFree.left() - 1);
    if (workArea.contains(beside))
        return beside;
    return rect;
}

void TGalleryFrame::PlaceWithin(QRect rect, const QRect& workArea) {
    setGeometry(KeepOnWorkArea(rect, workArea, m_minimum));
}

QRect TGalleryFrame::GripRight(const QRect& start, QPoint delta, QSize minimum) {
    QRect r = start;
    r.setWidth(std::max(minimum.width(), start.width() + delta.x()));
    r.setHeight(std::max(minimum.height(), start.height() + delta.y()));
    return r;
}

QRect TGalleryFrame::GripLeft(const QRect& start, QPoint delta, QSize minimum) {
    QRect r = start;
    if (start.width() - delta.x() >= minimum.width())
        r.setLeft(start.left() + delta.x());
    r.setHeight(std::max(minimum.height(), start.height() + delta.y()));
    return r;
}

void TGalleryFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect all = rect();
    QLinearGradient header(0, 0, 0, kHeaderHeight);
    header.setColorAt(0, kNavyLight);
    header.setColorAt(1, kNavy);
    p.fillPath(Outline(all, kRadius), kNavy);
    p.save();
    // The same rounded outline is filled again under a clip, so the gradient covers the header
    // only and still follows the rounded top corners.
    p.setClipRect(QRect(0, 0, width(), kHeaderHeight));
    p.fillPath(Outline(all, kRadius), header);
    p.restore();
    p.setPen(QPen(kNavyLight, 1));
    p.drawLine(QPointF(kRadius, 0.5), QPointF(width() - kRadius, 0.5));
    const QRect work = WorkArea();
    p.setPen(QPen(kNavyDeep, 1));
    p.setBrush(kPale);
    // Half a pixel outwards puts the one-pixel line wholly on the pixels just outside the work
    // area, so children filling that area do not cover it.
    p.drawRect(QRectF(work).adjusted(-0.5, -0.5, 0.5, 0.5));
    // The grips: three short steel lines in each bottom corner.
    p.setPen(QPen(kSteel, 1.5));
    for (int i = 0; i < 3; ++i) {
        const int d = 4 + 4 * i;
        p.drawLine(QPointF(width() - 3, height() - 3 - d), QPointF(width() - 3 - d, height() - 3));
        p.drawLine(QPointF(3, height() - 3 - d), QPointF(3 + d, height() - 3));
    }
}

void TGalleryFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The mask follows the size, so it is made anew on each resize. Arrange runs before OnResized,
    // so a listener finds the children already in place.
    setMask(QRegion(Outline(rect(), kRadius).toFillPolygon().toPolygon()));
    Arrange();
    if (OnResized)
        OnResized();
}

void TGalleryFrame::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (OnMoved)
        OnMoved();
}

void TGalleryFrame::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && OnEscape) {
        OnEscape();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TGalleryFrame::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta != 0 && OnWheel) {
        // The size of the turn is dropped: each event counts as one step, whatever its angle.
        OnWheel(delta < 0 ? 1 : -1);
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

void TGalleryFrame::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    // Kept in screen coordinates, since the window itself moves or grows under the pointer during
    // the drag.
    m_origin = event->globalPosition().toPoint();
    m_startGeometry = geometry();
    m_moveStart = MoveTarget() ? MoveTarget()->pos() : pos();
    // The left-edge strip is asked first and so wins over the corner grips where they overlap;
    // whatever is no grip moves the window.
    if (IsLeftEdgeGrip(at))
        m_drag = Drag::LeftEdge;
    else if (at.y() >= height() - kGripSize && at.x() >= width() - kGripSize)
        m_drag = Drag::GripRight;
    else if (at.y() >= height() - kGripSize && at.x() < kGripSize)
        m_drag = Drag::GripLeft;
    else
        m_drag = Drag::Move;
}

void TGalleryFrame::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (m_drag == Drag::None) {
        setCursor(IsLeftEdgeGrip(at) ? Qt::SizeHorCursor : Qt::ArrowCursor);
        return;
    }
    const QPoint delta = event->globalPosition().toPoint() - m_origin;
    switch (m_drag) {
    case Drag::Move:
        if (QWidget* target = MoveTarget())
            target->move(m_moveStart + delta);
        break;
    case Drag::GripRight: setGeometry(GripRight(m_startGeometry, delta, m_minimum)); break;
    case Drag::GripLeft: setGeometry(GripLeft(m_startGeometry, delta, m_minimum)); break;
    case Drag::LeftEdge: {
        QRect r = m_startGeometry;
        // The width is right - left + 1, so this limit leaves exactly the minimum: with the right
        // edge at 499 and a minimum of 200 the left edge stops at 300.
        r.setLeft(std::min(r.left() + delta.x(), r.right() - m_minimum.width() + 1));
        setGeometry(r);
        break;
    }
    case Drag::None: break;
    }
}

void TGalleryFrame::mouseReleaseEvent(QMouseEvent*) {
    m_drag = Drag::None;
}

void TGalleryFrame::MakeFilesGrid(TVelCImagesGrid*& grid, TVelCustomScroller*& scroller) {
    grid = new TVelCImagesGrid(this);
    grid->setObjectName(QStringLiteral("files_grid"));
    grid->SetBackground(GetResourcePicture(QStringLiteral("BACK")));
    grid->SetLeftMargin(4);
    grid->setFont(SkinFont(-11));
    scroller = new TVelCustomScroller(this);
    scroller->setObjectName(QStringLiteral("scroller"));
    scroller->SetResource(QStringLiteral("VSCROLL_GRID"));
    scroller->SetUseLongThumb(true);
    grid->SetScroller(scroller);
    // This replaces any wheel handler set before. It captures the scroller by value as a plain
    // pointer, not the caller's reference, and moves it only while it is enabled.
    OnWheel = [scroller](int steps) {
        if (scroller->isEnabled())
            scroller->SetPosition(scroller->Position() + steps * scroller->Step());
    };
}
