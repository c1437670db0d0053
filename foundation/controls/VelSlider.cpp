/*
 * Draws a horizontal slider and turns mouse, keyboard and wheel input into values within a range.
 * User input goes through MoveTo, which clamps, stores, repaints and raises OnChange. StepBy adds
 * OnFinished for keys and wheel, while a drag raises it on release by comparing with the value
 * saved at the press. ValueAt and ThumbLeft are inverse mappings between pixels and values and
 * must change together.
 */
#include "VelSlider.h"

#include "SkinPalette.h"

#include "platform/Numbers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

const QColor kGroove = SkinPalette::kNavy.QtColor();
const QColor kGrooveLight = SkinPalette::kSlateBlue.QtColor();
const QColor kThumb = SkinPalette::kSteel.QtColor();
const QColor kThumbPressed = SkinPalette::kSteelMid.QtColor();
const QColor kThumbEdge = SkinPalette::kNavy.QtColor();
const QColor kDisabled = SkinPalette::kSlate.QtColor();

} // namespace

TVelSlider::TVelSlider(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TVelSlider::SetRange(int min, int max) {
    m_min = min;
    m_max = std::max(min, max);
    // Runs after m_max is settled, because std::clamp needs a lower bound that is not above the
    // upper one.
    m_value = std::clamp(m_value, m_min, m_max);
    update();
}

void TVelSlider::SetValue(int value) {
    value = std::clamp(value, m_min, m_max);
    if (value == m_value)
        return;
    m_value = value;
    update();
}

// Finds the value whose thumb would be centred on x. At width 110 and range 0 to 100 the track is
// 100 pixels, so x = 55 gives 50. Points beyond the ends are clamped, so a drag may leave the
// widget.
int TVelSlider::ValueAt(int x) const {
    const int track = width() - kThumbWidth;
    if (track <= 0 || m_max == m_min)
        return m_min;
    const double fraction = double(x - kThumbWidth / 2) / track;
    return std::clamp(m_min + Round(fraction * (m_max - m_min)), m_min, m_max);
}

int TVelSlider::ThumbLeft() const {
    const int track = std::max(0, width() - kThumbWidth);
    if (m_max == m_min)
        return 0;
    // At width 110 and range 0 to 100, value 50 puts the thumb at 50 to 60, centred on x = 55.
    // Multiplying as double keeps the product from overflowing an int.
    return Round(double(m_value - m_min) * track / (m_max - m_min));
}

bool TVelSlider::MoveTo(int value) {
    value = std::clamp(value, m_min, m_max);
    if (value == m_value)
        return false;
    // Stored before OnChange, so a handler that reads Value sees the new one.
    m_value = value;
    update();
    if (OnChange)
        OnChange(this);
    return true;
}

void TVelSlider::StepBy(int delta) {
    // A step against the end of the range moves nothing, so it raises neither event.
    if (MoveTo(m_value + delta) && OnFinished)
        OnFinished(this);
}

void TVelSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int mid = height() / 2;
    // Inset by half a thumb at either end, so the thumb's centre travels exactly the groove's
    // length.
    const QRectF groove(kThumbWidth / 2.0, mid - 2, std::max(0, width() - kThumbWidth), 4);
    p.setPen(Qt::NoPen);
    p.setBrush(isEnabled() ? kGroove : kDisabled);
    p.drawRoundedRect(groove, 2, 2);
    p.setPen(kGrooveLight);
    p.drawLine(QPointF(groove.left() + 1, groove.bottom()), QPointF(groove.right() - 1, groove.bottom()));
    // The half-pixel shift puts the one-pixel outline on whole pixels; antialiasing would
    // otherwise blur it over two.
    const QRectF thumb(ThumbLeft() + 0.5, 1.5, kThumbWidth - 1, height() - 3);
    p.setPen(QPen(isEnabled() ? kThumbEdge : kDisabled, 1));
    p.setBrush(m_dragging ? kThumbPressed : kThumb);
    p.drawRoundedRect(thumb, 3, 3);
    p.setPen(QPen(QColor(255, 255, 255, 140), 1));
    p.drawLine(QPointF(thumb.left() + 2, thumb.top() + 1.5), QPointF(thumb.right() - 2, thumb.top() + 1.5));
}

void TVelSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    // Taken before the jump to the pointer, so a plain click counts as a change. Pressing at 70
    // with the value at 20 finishes on release, while dragging back to 20 first does not.
    m_dragStart = m_value;
    MoveTo(ValueAt(event->position().toPoint().x()));
    // Needed even when the value stays, as the thumb changes to its pressed colour.
    update();
}

void TVelSlider::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        MoveTo(ValueAt(event->position().toPoint().x()));
}

void TVelSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    MoveTo(ValueAt(event->position().toPoint().x()));
    m_dragging = false;
    update();
    if (m_value != m_dragStart && OnFinished)
        OnFinished(this);
}

void TVelSlider::keyPressEvent(QKeyEvent* event) {
    // A tenth of the range but at least 1: a range of 0 to 5 would otherwise give a page of 0 and
    // dead keys.
    const int page = std::max(1, (m_max - m_min) / 10);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down: StepBy(-1); break;
    case Qt::Key_Right:
    case Qt::Key_Up: StepBy(1); break;
    case Qt::Key_PageDown: StepBy(-page); break;
    case Qt::Key_PageUp: StepBy(page); break;
    case Qt::Key_Home: StepBy(m_min - m_value); break;
    case Qt::Key_End: StepBy(m_max - m_value); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void TVelSlider::wheelEvent(QWheelEvent* event) {
    // One step of the wheel (120 units) moves the value by one.
    m_wheelRemainder += event->angleDelta().y();
    const int steps = m_wheelRemainder / 120;
    // Keeps what is short of a full step for the next event. Division rounds towards zero, so -200
    // gives one step down and leaves -80.
    m_wheelRemainder -= steps * 120;
    // Single steps raise the events once per step, and those past the end of the range do nothing.
    for (int i = 0; i < std::abs(steps); ++i)
        StepBy(steps > 0 ? 1 : -1);
    event->accept();
}
