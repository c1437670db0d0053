/*
 * Lays out child widgets by edge alignment and anchors, keeping the settings as dynamic properties
 * on the widgets. SetAlign and SetAnchors store a setting and give the parent a watcher, whose
 * event filter calls RealignChildren when the parent is resized or an aligned child is resized,
 * shown or hidden. RealignChildren hands out space to aligned children first, then places anchored
 * ones from their recorded base, and Place carries size changes down into nested parents.
 */
#include "ControlAlign.h"

#include <QEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QVariant>

#include <algorithm>
#include <vector>

namespace {

const char* const kAlign = "brAlign";
const char* const kAnchors = "brAnchors";
const char* const kAnchorBase = "brAnchorBase";     // geometry the distances were taken from
const char* const kAnchorBaseSize = "brAnchorSize"; // parent size at that time
const char* const kPlaced = "brPlaced";             // geometry this helper gave last
const char* const kAlignedSize = "brAlignedSize";   // parent size of the last realign

// Watches a parent for resizes and its aligned children for changes of size
// and visibility.
class AlignWatcher : public QObject {
public:
    explicit AlignWatcher(QWidget* parent) : QObject(parent) {}

    // Returns false throughout so that the event still reaches the widget. Events raised by a
    // running realign are dropped through m_busy; otherwise its own placements would start further
    // passes.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type != QEvent::Resize && type != QEvent::Show && type != QEvent::Hide)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || m_busy)
            return false;
        if (widget == parent()) {
            if (type == QEvent::Resize)
                RealignChildren(widget);
        } else if (widget->parentWidget() == parent() && GetAlign(widget) != alNone) {
            RealignChildren(widget->parentWidget());
        }
        return false;
    }

    bool m_busy = false;
};

AlignWatcher* FindWatcher(QWidget* parent) {
    for (QObject* child : parent->children())
        if (auto* watcher = dynamic_cast<AlignWatcher*>(child))
            return watcher;
    return nullptr;
}

// The watcher is a child of the widget, so FindWatcher can find it there and it is freed with the
// widget.
AlignWatcher* Watcher(QWidget* parent) {
    if (AlignWatcher* found = FindWatcher(parent))
        return found;
    auto* watcher = new AlignWatcher(parent);
    parent->installEventFilter(watcher);
    return watcher;
}

void CaptureAnchorBase(QWidget* control, QSize parentSize) {
    control->setProperty(kAnchorBase, control->geometry());
    control->setProperty(kAnchorBaseSize, parentSize);
    control->setProperty(kPlaced, control->geometry());
}

bool TakesPart(const QWidget* w) { return !w->isWindow() && !w->isHidden(); }

void Place(QWidget* control, const QRect& rect) {
    const QSize before = control->size();
    control->setGeometry(rect);
    control->setProperty(kPlaced, rect);
    // Qt delays resize events for hidden widgets, so nested children are realigned directly
    // instead of waiting for the filter.
    if (before != rect.size() && FindWatcher(control))
        RealignChildren(control);
}

} // namespace

void SetAlign(QWidget* control, TAlign align) {
    if (!control)
        return;
    control->setProperty(kAlign, int(align));
    if (QWidget* parent = control->parentWidget()) {
        control->installEventFilter(Watcher(parent));
        RealignChildren(parent);
    }
}

TAlign GetAlign(const QWidget* control) {
    const QVariant value = control ? control->property(kAlign) : QVariant();
    return value.isValid() ? TAlign(value.toInt()) : alNone;
}

void SetAnchors(QWidget* control, TAnchors anchors) {
    if (!control)
        return;
    control->setProperty(kAnchors, anchors);
    if (QWidget* parent = control->parentWidget()) {
        Watcher(parent);
        // Nothing moves here: the present geometry becomes the base, so set the bounds before the
        // anchors.
        CaptureAnchorBase(control, parent->size());
    }
}

TAnchors GetAnchors(const QWidget* control) {
    const QVariant value = control ? control->property(kAnchors) : QVariant();
    return value.isValid() ? value.toInt() : kDefaultAnchors;
}

void RealignChildren(QWidget* parent) {
    if (!parent)
        return;
    AlignWatcher* watcher = Watcher(parent);
    if (watcher->m_busy)
        return;
    const QScopedValueRollback busy(watcher->m_busy, true);

    const QSize size = parent->size();
    const QVariant lastSize = parent->property(kAlignedSize);
    const QSize previous = lastSize.isValid() ? lastSize.toSize() : size;

    // Indexed by TAlign, so alClient must stay the highest value.
    std::vector<QWidget*> byKind[alClient + 1];
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && TakesPart(child))
            byKind[GetAlign(child)].push_back(child);
    }

    // Aligned children.
    QRect rest(QPoint(0, 0), size);
    // Sorting by current position keeps the order of siblings on one edge; negated keys start from
    // the bottom or right edge, and ties keep child order.
    auto sorted = [&](TAlign kind, auto key) {
        auto& list = byKind[kind];
        std::stable_sort(list.begin(), list.end(), [&](QWidget* a, QWidget* b) { return key(a) < key(b); });
        return list;
    };
    for (QWidget* c : sorted(alTop, [](QWidget* w) { return w->y(); })) {
        Place(c, QRect(rest.left(), rest.top(), rest.width(), c->height()));
        rest.setTop(rest.top() + c->height());
    }
    for (QWidget* c : sorted(alBottom, [](QWidget* w) { return -(w->y() + w->height()); })) {
        // QRect::bottom() is top + height - 1, hence the + 1. In a 433 x 265 parent with a top bar
        // of 38 and a bottom bar of 50, the latter lands at y = 215 and rest keeps 177 rows.
        Place(c, QRect(rest.left(), rest.bottom() + 1 - c->height(), rest.width(), c->height()));
        rest.setBottom(rest.bottom() - c->height());
    }
    for (QWidget* c : sorted(alLeft, [](QWidget* w) { return w->x(); })) {
        // Bars taller together than the parent make the remaining height negative, so it is held
        // at zero.
        Place(c, QRect(rest.left(), rest.top(), c->width(), std::max(0, rest.height())));
        rest.setLeft(rest.left() + c->width());
    }
    for (QWidget* c : sorted(alRight, [](QWidget* w) { return -(w->x() + w->width()); })) {
        Place(c, QRect(rest.right() + 1 - c->width(), rest.top(), c->width(), std::max(0, rest.height())));
        rest.setRight(rest.right() - c->width());
    }
    for (QWidget* c : byKind[alClient])
        Place(c, QRect(rest.topLeft(), QSize(std::max(0, rest.width()), std::max(0, rest.height()))));

    // Anchored children keep their distances to the edges they are anchored to.
    for (QWidget* c : byKind[alNone]) {
        const TAnchors anchors = GetAnchors(c);
        if (!c->property(kAnchors).isValid() || anchors == kDefaultAnchors)
            continue;
        // A child moved or resized by code since it was last placed takes
        // its new place as the base, relative to the size it was placed for.
        if (c->geometry() != c->property(kPlaced).toRect())
            CaptureAnchorBase(c, previous);
        const QRect base = c->property(kAnchorBase).toRect();
        const QSize baseSize = c->property(kAnchorBaseSize).toSize();
        // The change is measured from the base, not from the last placement, so the rounding of dw
        // / 2 does not add up over many resizes.
        const int dw = size.width() - baseSize.width();
        const int dh = size.height() - baseSize.height();
        QRect r = base;
        // Right alone moves the child, left with right stretches it, and neither shifts it by half
        // the change. When the parent grows from 433 to 533, a child at 355 goes to 455 with right
        // alone and to 405 with neither.
        if (anchors & akRight) {
            if (anchors & akLeft)
                r.setWidth(std::max(0, base.width() + dw));
            else
                r.moveLeft(base.left() + dw);
        } else if (!(anchors & akLeft)) {
            r.moveLeft(base.left() + dw / 2);
        }
        if (anchors & akBottom) {
            if (anchors & akTop)
                r.setHeight(std::max(0, base.height() + dh));
            else
                r.moveTop(base.top() + dh);
        } else if (!(anchors & akTop)) {
            r.moveTop(base.top() + dh / 2);
        }
        Place(c, r);
    }

    // The next pass uses this as the parent size that a child moved by code was placed for.
    parent->setProperty(kAlignedSize, size);
}
