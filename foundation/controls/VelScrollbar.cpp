/*
 * Draws a skinned scroll bar and turns presses, drags, held buttons and wheel notches into a
 * position between m_min and m_max. The geometry comes from the picture sizes: ThumbPosition maps
 * the position to pixels, and PositionForThumbAt maps back. MouseDown picks an action and starts
 * the repeat timer if the position is to move, RepeatTick carries it on, and MouseUp ends it.
 * m_hot tells paintEvent which pictures to show: 1 and 2 for a pressed prev or next button, 3 for
 * a held thumb, 4 and 5 for the pointer over prev or next, 0 for none.
 */
#include "VelScrollbar.h"

#include "PictureFailures.h"
#include "VelCImage.h"
#include "VelResourceStorage.h"
#include "platform/Numbers.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kFirstRepeat = 600; // ms before a held button or track starts repeating
constexpr int kNextRepeat = 10;   // ms between repeats
constexpr int kNotch = 120;       // wheel units of one notch

} // namespace

int TWheelNotches::Take(const QWheelEvent* event) {
    // Qt reports a wheel turned towards the user as negative, so the sign is flipped to make that
    // a forward step. The remainder is kept for devices that send fractions of a notch: three
    // deltas of -50 add up to 150, which yields one notch and leaves 30.
    m_rest += -event->angleDelta().y();
    const int notches = m_rest / kNotch;
    m_rest -= notches * kNotch;
    return notches;
}

TVelCustomScroller::TVelCustomScroller(QWidget* parent) : TVelControl(parent) {
    // Qt does not clear the widget before painting, so paintEvent itself has to lay the background
    // under everything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(18, 100);
    m_pictures[pSlider] = GetResourcePicture(QStringLiteral("SLIDER"));
    m_pictures[pBackground] = GetResourcePicture(QStringLiteral("BACK"));
    m_pictures[pPrev] = GetResourcePicture(QStringLiteral("BT_UP"));
    m_pictures[pNext] = GetResourcePicture(QStringLiteral("BT_DOWN"));
    m_repeat.setInterval(kFirstRepeat);
    connect(&m_repeat, &QTimer::timeout, this, [this] { RepeatTick(); });
}

QStringList TVelCustomScroller::FamilyMembers() {
    // In the order of TPart.
    return {QStringLiteral("_SLIDER_BUTTON"),     QStringLiteral("_SLIDER_BUTTON_PRESS"),
            QStringLiteral("_BACKGROUND"),        QStringLiteral("_UP_BUTTON"),
            QStringLiteral("_UP_BUTTON_OVER"),    QStringLiteral("_UP_BUTTON_PRESS"),
            QStringLiteral("_DOWN_BUTTON"),       QStringLiteral("_DOWN_BUTTON_OVER"),
            QStringLiteral("_DOWN_BUTTON_PRESS"), QStringLiteral("_SLIDER_TOP"),
            QStringLiteral("_SLIDER_BOTTOM"),     QStringLiteral("_SLIDER_MAIN"),
            QStringLiteral("_SLIDER_BG")};
}

void TVelCustomScroller::SetPicture(TPart part, const TPicture& picture) {
    if (part < 0 || part >= kPartCount)
        return;
    m_pictures[part] = picture;
    update();
}

void TVelCustomScroller::SetResource(const QString& family) {
    if (family == m_resource)
        return;
    m_resource = family;
    // An empty family keeps the pictures shown so far.
    if (family.isEmpty())
        return;
    const QStringList members = FamilyMembers();
    // Each part is replaced, so a member the skin lacks leaves its part empty instead of keeping a
    // picture of the former family.
    for (int part = 0; part < kPartCount; ++part)
        m_pictures[part] = LoadResourcePicture(family + members[part]);
    update();
}

void TVelCustomScroller::SetUseLongThumb(bool value) {
    if (value == m_useLongThumb)
        return;
    m_useLongThumb = value;
    update();
}

void TVelCustomScroller::SetThumbMinSize(int value) {
    if (value == m_thumbMinSize)
        return;
    m_thumbMinSize = std::max(0, value);
    update();
}

void TVelCustomScroller::SetScrolledObjectSize(int value) {
    if (value <= 0 || value == m_objectSize)
        return;
    m_objectSize = value;
    // The window is never larger than the object, which keeps the long thumb's share of the track
    // at 1 or less. With a window of 300, setting the object to 200 lowers the window to 200 as
    // well.
    m_windowSize = std::min(m_windowSize, value);
    update();
}

void TVelCustomScroller::SetScrolledWindowSize(int value) {
    if (value <= 0 || value == m_windowSize)
        return;
    m_windowSize = value;
    // Here the object gives way instead: a window of 300 over an object of 200 raises the object
    // to 300.
    m_objectSize = std::max(m_objectSize, value);
    update();
}

void TVelCustomScroller::SetMin(int value) {
    // Refusing a minimum at or above the maximum keeps the range above zero, and ThumbPosition
    // divides by it. A position pulled in by the new limit raises no OnChange.
    if (value == m_min || value >= m_max)
        return;
    m_min = value;
    m_position = Clamped(m_position);
    update();
}

void TVelCustomScroller::SetMax(int value) {
    if (value == m_max || value <= m_min)
        return;
    m_max = value;
    m_position = Clamped(m_position);
    update();
}

void TVelCustomScroller::SetPosition(int value) {
    if (value == m_position)
        return;
    m_position = Clamped(value);
    Changed();
}

void TVelCustomScroller::SetHorizontal(bool value) {
    if (value == m_horizontal)
        return;
    m_horizontal = value;
    update();
}

int TVelCustomScroller::Clamped(int value) const { return std::clamp(value, m_min, m_max); }

void TVelCustomScroller::Changed() {
    update();
    if (OnChange)
        OnChange(this);
}

// --- geometry along the bar ---------------------------------------------------

int TVelCustomScroller::PrevSize() const {
    const TPicture& prev = m_pictures[pPrev];
    return m_horizontal ? prev.Width() : prev.Height();
}

int TVelCustomScroller::NextSize() const {
    const TPicture& next = m_pictures[pNext];
    return m_horizontal ? next.Width() : next.Height();
}

int TVelCustomScroller::TrackLength() const { return std::max(0, BarLength() - PrevSize() - NextSize()); }

int TVelCustomScroller::LongThumbLength() const {
    // The thumb takes the window's share of the track: 160 pixels with a window of 50 over an
    // object of 200 give 40. On a bar shorter than its buttons this value is negative, and the
    // minimum size takes over.
    const double track = BarLength() - PrevSize() - NextSize();
    return std::max(Round(track * m_windowSize / m_objectSize), m_thumbMinSize);
}

int TVelCustomScroller::ThumbLength() const {
    if (m_useLongThumb)
        return LongThumbLength();
    const TPicture& slider = m_pictures[pSlider];
    return m_horizontal ? slider.Width() : slider.Height();
}

// For the long thumb the thickness comes from the pThumbLeft picture and the length from
// LongThumbLength, before ThumbSpan limits it to the track.
int TVelCustomScroller::ThumbWidth() const {
    if (!m_useLongThumb)
        return m_pictures[pSlider].Width();
    return m_horizontal ? LongThumbLength() : m_pictures[pThumbLeft].Width();
}

int TVelCustomScroller::ThumbHeight() const {
    if (!m_useLongThumb)
        return m_pictures[pSlider].Height();
    return m_horizontal ? m_pictures[pThumbLeft].Height() : LongThumbLength();
}

// Limiting the thumb to the track keeps the travel in ThumbPosition and PositionForThumbAt from
// going negative.
int TVelCustomScroller::ThumbSpan() const { return std::clamp(ThumbLength(), 0, TrackLength()); }

int TVelCustomScroller::ThumbPosition() const {
    // The 64-bit travel keeps the product from overflowing for large ranges. With a track of 160,
    // a span of 40, a prev button of 20 and a range of 0 to 100, position 25 gives 120 * 25 / 100
    // + 20 = 50.
    const int64_t travel = TrackLength() - ThumbSpan();
    return Round(double(travel * (m_position - m_min)) / (m_max - m_min)) + PrevSize();
}

int TVelCustomScroller::PositionForThumbAt(double thumbStart) const {
    const int travel = TrackLength() - ThumbSpan();
    // A thumb that fills the track cannot move, and the division below would be by zero.
    if (travel <= 0)
        return m_min;
    // Reverses ThumbPosition: in the same example a thumb start of 50 gives 30 * 100 / 120 = 25. A
    // start outside the track gives a value outside the range, so callers clamp it.
    return Round((thumbStart - PrevSize()) * (m_max - m_min) / travel) + m_min;
}

// --- painting -------------------------------------------------------------------

void TVelCustomScroller::paintEvent(QPaintEvent* event) {
    // A bar that cannot be drawn stays as it is.
    DrawDespitePictureFailures([this, event] {
        QPainter p(this);
        const TPicture& back = m_pictures[pBackground];
        if (!back.IsEmpty())
            TilePicture(p, back.Image(), event->rect());

        // A skin may lack the pressed or hover picture; the plain one is then used.
        const auto chosen = [this](TPart plain, TPart over, TPart down, int hotOver, int hotDown) -> const TPicture& {
            if (m_hot == hotDown && !m_pictures[down].IsEmpty())
                return m_pictures[down];
            if (m_hot == hotOver && !m_pictures[over].IsEmpty())
                return m_pictures[over];
            return m_pictures[plain];
        };
        const TPicture& prev = chosen(pPrev, pPrevUp, pPrevDown, 4, 1);
        const TPicture& next = chosen(pNext, pNextUp, pNextDown, 5, 2);

        // The thumb, clipped to the track so that it never covers a button.
        const int span = ThumbSpan();
        const int start = ThumbPosition();
        if (span > 0) {
            p.save();
            QRect thumb;
            if (m_horizontal) {
                const int h = m_useLongThumb ? m_pictures[pThumbLeft].Height() : m_pictures[pSlider].Height();
                thumb = QRect(start, (height() - h) / 2, span, h);
                p.setClipRect(QRect(PrevSize(), 0, TrackLength(), height()));
            } else {
                const int w = m_useLongThumb ? m_pictures[pThumbLeft].Width() : m_pictures[pSlider].Width();
                thumb = QRect((width() - w) / 2, start, w, span);
                p.setClipRect(QRect(0, PrevSize(), width(), TrackLength()));
            }
            if (m_useLongThumb) {
                const TPicture& bg = m_pictures[pThumbBg];
                p.save();
                // Intersecting keeps the track's clip in force, so neither the tiles nor the end
                // pictures can spill over a button.
                p.setClipRect(thumb, Qt::IntersectClip);
                if (!bg.IsEmpty() && !thumb.isEmpty()) {
                    const int tw = bg.Width(), th = bg.Height();
                    // QRect's bottom and right are the last pixels inside the rectangle, hence the
                    // inclusive comparisons.
                    for (int y = thumb.top(); y <= thumb.bottom(); y += th)
                        for (int x = thumb.left(); x <= thumb.right(); x += tw)
                            p.drawImage(x, y, bg.Image());
                }
                const TPicture& left = m_pictures[pThumbLeft];
                const TPicture& right = m_pictures[pThumbRight];
                const TPicture& main = m_pictures[pThumbMain];
                p.drawImage(thumb.topLeft(), left.Image());
                if (m_horizontal)
                    p.drawImage(thumb.left() + span - right.Width(), thumb.top(), right.Image());
                else
                    p.drawImage(thumb.left(), thumb.top() + span - right.Height(), right.Image());
                if (!main.IsEmpty())
                    p.drawImage(thumb.left() + (thumb.width() - main.Width()) / 2,
                                thumb.top() + (thumb.height() - main.Height()) / 2, main.Image());
                p.restore();
            } else {
                const TPicture& slider =
                    m_hot == 3 && !m_pictures[pSliderUp].IsEmpty() ? m_pictures[pSliderUp] : m_pictures[pSlider];
                p.drawImage(thumb.topLeft(), slider.Image());
            }
            p.restore();
        }

        // The buttons last: on a bar too short for both they overlap, the
        // prev button on top.
        if (m_horizontal) {
            p.drawImage(width() - next.Width(), (height() - next.Height()) / 2, next.Image());
            p.drawImage(0, (height() - prev.Height()) / 2, prev.Image());
        } else {
            p.drawImage((width() - next.Width()) / 2, height() - next.Height(), next.Image());
            p.drawImage((width() - prev.Width()) / 2, 0, prev.Image());
        }
    });
}

// --- mouse ----------------------------------------------------------------------

void TVelCustomScroller::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TVelControl::MouseDown(button, shift, x, y);
    const int p = Along(x, y);
    const int start = ThumbPosition();
    const int span = ThumbSpan();
    int delta = 0;
    // The thumb is tested before the buttons. The grab offset remembers where it was taken, so
    // that it does not jump to the pointer on the first move.
    if (p >= start && p <= start + span && TrackLength() > 0) {
        m_grabOffset = p - start;
        m_dragging = true;
        m_hot = 3;
    } else if (p < PrevSize()) {
        delta = -m_step;
        m_hot = 1;
    } else if (p > BarLength() - NextSize()) {
        delta = m_step;
        m_hot = 2;
    } else {
        // A press on the bare track pages towards the pointer, and m_trackTarget tells RepeatTick
        // where to stop paging.
        delta = p < start ? -m_largeStep : m_largeStep;
        m_trackPress = true;
        m_trackTarget = p;
        m_hot = 0;
    }
    if (delta != 0) {
        // The first step is taken at once; further ones wait for the longer first interval, so a
        // short click moves only once.
        m_position += delta;
        m_repeatDelta = delta;
        m_repeat.setInterval(kFirstRepeat);
        m_repeat.start();
    }
    m_position = Clamped(m_position);
    Changed();
}

void TVelCustomScroller::RepeatTick() {
    const int start = ThumbPosition();
    const int span = ThumbSpan();
    // The track press has brought the thumb to the pointer (or past it):
    // centre the thumb under the pointer and let it follow the mouse.
    const bool reached = m_repeatDelta > 0 ? start + span >= m_trackTarget : start <= m_trackTarget;
    // With the geometry of the example in ThumbPosition, a press at 150 pages until the thumb
    // covers 110 to 150. The next tick asks for a thumb start of 130, which gives position 92 and
    // puts the centre under the pointer.
    if (m_trackPress && reached) {
        m_position = PositionForThumbAt(m_trackTarget - span / 2.0);
        // The timer runs on until the button is released; a delta of 0 keeps its ticks from
        // pulling the thumb away from the drag.
        m_repeatDelta = 0;
        m_trackPress = false;
        m_grabOffset = Round(span / 2.0);
        m_dragging = true;
        m_hot = 3;
    } else {
        m_position = Clamped(m_position + m_repeatDelta);
    }
    // After the first tick the short interval applies.
    m_repeat.setInterval(kNextRepeat);
    m_position = Clamped(m_position);
    Changed();
}

void TVelCustomScroller::MouseMove(TShiftState shift, int x, int y) {
    TVelControl::MouseMove(shift, x, y);
    const int p = Along(x, y);
    const int q = Across(x, y);
    if (shift.Left() && m_dragging) {
        m_position = Clamped(PositionForThumbAt(p - m_grabOffset));
        // Painting at once, before OnChange, lets the thumb keep up with the pointer even when the
        // handler is slow.
        repaint();
        if (OnChange)
            OnChange(this);
    } else if (shift.Left() && m_trackPress) {
        // Paging follows the pointer while the button is held: the next tick compares the thumb
        // with this new target.
        m_trackTarget = p;
    } else if (m_hot != 1 && m_hot != 2) {
        // Skipped while a button is pressed, so that its pressed picture is not replaced by the
        // hover one.
        m_hot = p < PrevSize() ? 4 : p > BarLength() - NextSize() ? 5 : 0;
    }
    if (q > Thickness() || (q < 0 && !m_dragging))
        m_hot = 0;
    update();
}

void TVelCustomScroller::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TVelControl::MouseUp(button, shift, x, y);
    m_dragging = false;
    m_trackPress = false;
    StopRepeat();
    const int p = Along(x, y);
    // The hover state is worked out again here, so a released button shows its hover picture
    // without waiting for another mouse move.
    m_hot = p < PrevSize() ? 4 : p > BarLength() - NextSize() ? 5 : 0;
    update();
}

void TVelCustomScroller::StopRepeat() {
    m_repeat.stop();
    // Restores the long delay that a press expects before its first repeat.
    m_repeat.setInterval(kFirstRepeat);
}

void TVelCustomScroller::leaveEvent(QEvent* event) {
    TVelControl::leaveEvent(event);
    // A drag goes on outside the bar and ends in MouseUp; paging and button repeats stop here.
    if (m_dragging)
        return;
    m_trackPress = false;
    StopRepeat();
    m_hot = 0;
    update();
}

void TVelCustomScroller::wheelEvent(QWheelEvent* event) {
    // One wheel notch is one step; the wheel is taken here, so that the
    // control holding the bar does not scroll a second time.
    const int notches = m_wheel.Take(event);
    // Accepting comes before the test for 0, so that fractions of a notch do not reach the parent
    // either.
    event->accept();
    if (notches == 0)
        return;
    m_position = Clamped(m_position + notches * m_step);
    Changed();
}
