/*
 * Scrolls a container by moving its child widgets, with two bars whose positions are pixel offsets
 * of the content. Update measures the children, decides which bars are needed, lays out bars and
 * corner, sets the ranges and shifts content that needs no scrolling. Later a bar's change
 * callback runs ScrollVertical or ScrollHorizontal, which measure again and move the children to
 * minus the bar's position. These paths share m_content, which has to follow each move.
 */
#include "lib_ScrollBar.h"

#include "ControlAlign.h"
#include "VelCImage.h"
#include "VelResourceStorage.h"
#include "VelScrollbar.h"

#include <QWidget>

#include <algorithm>

namespace {

constexpr int kContentStep = 24;

// SetResource has to run before the bounds are computed, because the bar's thickness is read from
// its PicPrev picture. The bar starts hidden until a caller shows it.
TVelCustomScroller* NewScroller(QWidget* container, int step, const QString& resource, TNotifyEvent onChange,
                                int largeStep, bool horizontal) {
    auto* bar = new TVelCustomScroller(container);
    bar->SetHorizontal(horizontal);
    bar->SetResource(resource);
    bar->SetStep(step);
    bar->SetLargeStep(largeStep);
    bar->OnChange = std::move(onChange);
    if (horizontal) {
        const int h = bar->PicPrev().Height();
        bar->SetBounds(0, container->height() - h, container->width(), h);
        SetAnchors(bar, akLeft | akRight | akBottom);
    } else {
        const int w = bar->PicPrev().Width();
        bar->SetBounds(container->width() - w, 0, w, container->height());
        SetAnchors(bar, akTop | akRight | akBottom);
    }
    bar->raise();
    bar->hide();
    return bar;
}

} // namespace

TVelCustomScroller* CreateVerticalScroller(QWidget* container, int step, const QString& resource,
                                           TNotifyEvent onChange, int largeStep) {
    return NewScroller(container, step, resource, std::move(onChange), largeStep, false);
}

TVelCustomScroller* CreateHorizontalScroller(QWidget* container, int step, const QString& resource,
                                             TNotifyEvent onChange, int largeStep) {
    return NewScroller(container, step, resource, std::move(onChange), largeStep, true);
}

TScrollAllContentHandler::TScrollAllContentHandler(QWidget* container, const QString& family, bool forceVertical,
                                                   bool forceHorizontal)
    : QObject(container), m_container(container), m_forceVertical(forceVertical),
      m_forceHorizontal(forceHorizontal) {
    // m_vertical is null until this call returns, so a callback during creation would leave
    // ScrollVertical at its first check. The page step is taken from the container's height once,
    // here.
    m_vertical = CreateVerticalScroller(container, kContentStep, QStringLiteral("V") + family,
                                        [this](QObject*) { ScrollVertical(); }, container->height() / 2);
    m_horizontal = CreateHorizontalScroller(container, kContentStep, QStringLiteral("H") + family,
                                            [this](QObject*) { ScrollHorizontal(); }, container->width() / 2);

    m_corner = new TVelCImage(container);
    m_corner->setObjectName(family + QStringLiteral("_UGOLOK"));
    m_corner->SetAutoSize(true);
    m_corner->SetPicture(LoadResourcePicture(family + QStringLiteral("_UGOLOK")));
    m_corner->move(container->width() - m_corner->width(), container->height() - m_corner->height());
    SetAnchors(m_corner, akRight | akBottom);
    m_corner->hide();

    m_vertical->SetUseLongThumb(true);
    m_horizontal->SetUseLongThumb(true);
    Update();
}

bool TScrollAllContentHandler::IsOwnPart(const QWidget* child) const {
    return child == m_vertical || child == m_horizontal || child == m_corner;
}

QRect TScrollAllContentHandler::FindContent() const {
    QRect content;
    if (!m_container)
        return content;
    for (QObject* object : m_container->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // Child windows are skipped because their geometry is in screen coordinates. isHidden is
        // used rather than isVisible: while the container itself is not shown its children are not
        // visible either, yet they must be measured.
        if (!child || child->isWindow() || child->isHidden() || IsOwnPart(child))
            continue;
        content = content.isNull() ? child->geometry() : content.united(child->geometry());
    }
    return content.isNull() ? QRect(0, 0, 0, 0) : content;
}

void TScrollAllContentHandler::MoveContent(int dx, int dy) {
    if (dx == 0 && dy == 0)
        return;
    for (QObject* object : m_container->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // The same filter as in FindContent; if the two differed, the translated m_content would
        // no longer be the union of the moved children.
        if (!child || child->isWindow() || child->isHidden() || IsOwnPart(child))
            continue;
        child->move(child->pos() + QPoint(dx, dy));
    }
    m_content.translate(dx, dy);
    if (m_container->isVisible())
        m_container->repaint();
}

void TScrollAllContentHandler::Update() {
    if (!m_container || !m_vertical || !m_horizontal)
        return;
    QWidget* box = m_container;
    m_content = FindContent();
    const int w = m_content.width(), h = m_content.height();
    const int boxW = box->width(), boxH = box->height();
    const int barW = m_vertical->width(), barH = m_horizontal->height();

    // One bar takes space from the other direction, so each need is tested again with the reduced
    // size. With a 100 x 100 box, bars 10 thick and content 120 x 95, needV starts false and needH
    // true; then 100 - 10 < 95 turns needV on too. No third test is needed, because that last step
    // turns needV on only when needH is already true.
    bool needV = boxH < h || m_forceVertical;
    bool needH = boxW < w || m_forceHorizontal;
    if (needV)
        needH = boxW - barW < w || m_forceHorizontal;
    if (needH)
        needV = boxH - barH < h || m_forceVertical;
    m_visibleWidth = boxW - (needV ? barW : 0);
    m_visibleHeight = boxH - (needH ? barH : 0);

    // An empty content still has a size of 1, so that the bar's sizes match
    // and it switches off.
    m_vertical->SetScrolledObjectSize(std::max(1, h));
    m_vertical->SetScrolledWindowSize(std::max(1, m_visibleHeight));
    m_horizontal->SetScrolledObjectSize(std::max(1, w));
    m_horizontal->SetScrolledWindowSize(std::max(1, m_visibleWidth));

    // Where both bars show, they meet at the corner picture.
    const bool both = needV && needH;
    // Without a corner picture each bar still stops one bar's thickness short, so the two do not
    // overlap.
    const int cornerW = m_corner->Picture().IsEmpty() ? barW : m_corner->width();
    const int cornerH = m_corner->Picture().IsEmpty() ? barH : m_corner->height();
    m_corner->move(boxW - m_corner->width(), boxH - m_corner->height());
    m_vertical->SetBounds(boxW - barW, 0, barW, both ? boxH - cornerH : boxH);
    m_horizontal->SetBounds(0, boxH - barH, both ? boxW - cornerW : boxW, barH);
    m_vertical->setVisible(needV);
    m_horizontal->setVisible(needH);
    m_corner->setVisible(both);
    if (both)
        m_corner->raise();

    for (TVelCustomScroller* bar : {m_vertical.data(), m_horizontal.data()}) {
        bar->SetMin(0);
        if (bar->ScrolledObjectSize() == bar->ScrolledWindowSize()) {
            bar->setEnabled(false);
            // Set after the bar is disabled: the scroll handlers return for a disabled bar, so
            // this reset does not move the content, which is left to the placing below.
            bar->SetPosition(0);
        } else {
            bar->setEnabled(true);
            bar->SetMax(bar->ScrolledObjectSize() - bar->ScrolledWindowSize());
        }
    }

    // Where a bar scrolls, the content goes where the bar says (a shrunken
    // range has pulled the bar in). Where the content fits, it comes wholly
    // into view, centred on request.
    const auto place = [](bool scrolls, TVelCustomScroller* bar, int start, int size, int visible, bool centre) {
        if (scrolls) {
            // The bar takes over the content's offset: a start of -30 with the bar at 0 asks for
            // position 30. No shift is returned, so a correction of the content comes through the
            // bar's change callback.
            if (-start != bar->Position())
                bar->SetPosition(-start);
            return 0;
        }
        // With size 100, visible 200 and start 30 the shift is 50 - 30 = 20. Without centring,
        // start 150 gives 200 - 250 = -50 and start -15 gives 15.
        if (centre)
            return (visible - size) / 2 - start;
        if (start < 0)
            return -start;
        if (start + size > visible)
            return visible - (start + size);
        return 0;
    };
    // isEnabledTo ignores the state of the container itself, so disabling the whole container does
    // not make its content count as fitting.
    const bool scrollsV = needV && m_vertical->isEnabledTo(m_container);
    const bool scrollsH = needH && m_horizontal->isEnabledTo(m_container);
    const int dy = place(scrollsV, m_vertical, m_content.top(), h, m_visibleHeight, CenterContent);
    const int dx = place(scrollsH, m_horizontal, m_content.left(), w, m_visibleWidth, CenterContent);
    MoveContent(dx, dy);
}

void TScrollAllContentHandler::ScrollVertical() {
    if (!m_container || !m_vertical || !m_vertical->isEnabledTo(m_container))
        return;
    m_content = FindContent();
    // Position 40 with the content's top at -10 gives a shift of -40 + 10 = -30, which brings the
    // top to -40. Measuring first keeps this right when children have moved since the last call.
    MoveContent(0, -m_vertical->Position() - m_content.top());
}

void TScrollAllContentHandler::ScrollHorizontal() {
    if (!m_container || !m_horizontal || !m_horizontal->isEnabledTo(m_container))
        return;
    m_content = FindContent();
    MoveContent(-m_horizontal->Position() - m_content.left(), 0);
}
