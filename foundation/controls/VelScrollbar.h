#pragma once
// TVelCustomScroller: the program's scroll bar, drawn from skin pictures: two
// arrow buttons, a tiled track and a thumb, which is either a fixed picture
// or a long thumb whose length shows the visible share of the content. The
// buttons and the track repeat while held, the thumb is dragged, the wheel
// steps. Lists, grids and scrolled containers use it in place of a system
// scroll bar.
//
// Along the bar: prev button, track, next button. The thumb never leaves the
// track: a thumb longer than the track is shortened to it, and a bar too short
// for its buttons shows no thumb, so every size gives a still picture and
// every computation stays defined.

#include "SkinPicture.h"
#include "VelControl.h"

#include <QTimer>

class QWheelEvent;

// Turns wheel events into whole notches (a notch is 120 eighths of a degree),
// keeping the remainder of fine-grained wheels and touchpads.
class TWheelNotches {
public:
    // Notches of the event: positive towards the user (down), negative away (up).
    int Take(const QWheelEvent* event);

private:
    int m_rest = 0;
};

class TVelCustomScroller : public TVelControl {
    Q_OBJECT
public:
    explicit TVelCustomScroller(QWidget* parent = nullptr);

    // The pictures. A change repaints.
    enum TPart {
        pSlider,      // fixed thumb
        pSliderUp,    // fixed thumb while pressed or dragged
        pBackground,  // track, tiled over the whole bar
        pPrev,        // up or left button
        pPrevUp,      // that button under the mouse
        pPrevDown,    // that button pressed
        pNext,        // down or right button
        pNextUp,
        pNextDown,
        pThumbLeft,   // long thumb: start cap
        pThumbRight,  // long thumb: end cap
        pThumbMain,   // long thumb: centre mark
        pThumbBg,     // long thumb: tiled body
        kPartCount
    };
    const TPicture& Picture(TPart part) const { return m_pictures[part]; }
    void SetPicture(TPart part, const TPicture& picture);

    const TPicture& Slider() const { return m_pictures[pSlider]; }
    const TPicture& SliderUp() const { return m_pictures[pSliderUp]; }
    const TPicture& Background() const { return m_pictures[pBackground]; }
    const TPicture& PicPrev() const { return m_pictures[pPrev]; }
    const TPicture& PicPrevUp() const { return m_pictures[pPrevUp]; }
    const TPicture& PicPrevDown() const { return m_pictures[pPrevDown]; }
    const TPicture& PicNext() const { return m_pictures[pNext]; }
    const TPicture& PicNextUp() const { return m_pictures[pNextUp]; }
    const TPicture& PicNextDown() const { return m_pictures[pNextDown]; }
    const TPicture& ThumbLeft() const { return m_pictures[pThumbLeft]; }
    const TPicture& ThumbRight() const { return m_pictures[pThumbRight]; }
    const TPicture& ThumbMain() const { return m_pictures[pThumbMain]; }
    const TPicture& ThumbBg() const { return m_pictures[pThumbBg]; }

    // Skin family N: every picture is loaded privately from N + its member
    // name ("_BACKGROUND", "_UP_BUTTON", ...); a member that is missing
    // leaves its picture empty. An empty name keeps the pictures.
    QString Resource() const { return m_resource; }
    void SetResource(const QString& family);
    // Member suffixes of a family, in the order of the parts they fill.
    static QStringList FamilyMembers();

    // The thumb is drawn from the four long-thumb pictures, its length the
    // visible share of the content: track x window size / object size, but
    // at least ThumbMinSize.
    bool UseLongThumb() const { return m_useLongThumb; }
    void SetUseLongThumb(bool value);
    int ThumbMinSize() const { return m_thumbMinSize; }
    void SetThumbMinSize(int value);
    // Size of the content and of its visible part; values of 0 or less are
    // ignored, and the window never exceeds the object.
    int ScrolledObjectSize() const { return m_objectSize; }
    void SetScrolledObjectSize(int value);
    int ScrolledWindowSize() const { return m_windowSize; }
    void SetScrolledWindowSize(int value);

    // Size of the thumb: the fixed thumb's picture, or for the long thumb its
    // length along the bar and the start cap's size across it.
    int ThumbWidth() const;
    int ThumbHeight() const;
    // Length of the long thumb before it is fitted into the track.
    int LongThumbLength() const;

    // Range and value. Min stays below Max: a Min not below Max and a Max
    // not above Min are ignored; Position is pulled into the new range
    // without OnChange.
    int Min() const { return m_min; }
    void SetMin(int value);
    int Max() const { return m_max; }
    void SetMax(int value);
    int Position() const { return m_position; }
    // Clamped to the range; repaints and raises OnChange unless the value
    // equals the current one.
    void SetPosition(int value);
    int Step() const { return m_step; }
    void SetStep(int value) { m_step = value; }
    int LargeStep() const { return m_largeStep; }
    void SetLargeStep(int value) { m_largeStep = value; }
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool value);

    // Raised after every change of Position by the user (and by the setter).
    TNotifyEvent OnChange;

    // Where the parts lie along the bar, in pixels.
    int PrevSize() const;
    int NextSize() const;
    int TrackLength() const;    // between the two buttons, never below 0
    int ThumbSpan() const;      // the thumb's length fitted into the track
    int ThumbPosition() const;  // offset of the thumb's start along the bar

    // The part under the mouse or pressed: 0 none, 1 prev button pressed,
    // 2 next button pressed, 3 thumb pressed, 4 over prev, 5 over next.
    int HotPart() const { return m_hot; }
    bool Dragging() const { return m_dragging; }
    bool RepeatRunning() const { return m_repeat.isActive(); }
    int RepeatInterval() const { return m_repeat.interval(); }

    // One tick of the auto-repeat of a held button or track press (the
    // timer's handler; public so that it can be driven step by step).
    void RepeatTick();

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    void paintEvent(QPaintEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int Along(int x, int y) const { return m_horizontal ? x : y; }
    int Across(int x, int y) const { return m_horizontal ? y : x; }
    int BarLength() const { return m_horizontal ? width() : height(); }
    int Thickness() const { return m_horizontal ? height() : width(); }
    // The thumb's own length along the bar (fixed picture or long thumb).
    int ThumbLength() const;
    int Clamped(int value) const;
    // Position for a thumb whose start lies at `thumbStart` along the bar.
    int PositionForThumbAt(double thumbStart) const;
    void StopRepeat();
    void Changed();

    TPicture m_pictures[kPartCount];
    QString m_resource;
    bool m_useLongThumb = false;
    int m_thumbMinSize = 16;
    int m_objectSize = 1;
    int m_windowSize = 1;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    int m_step = 1;
    int m_largeStep = 5;
    bool m_horizontal = false;

    QTimer m_repeat;
    int m_grabOffset = 0;
    bool m_dragging = false;
    bool m_trackPress = false;
    int m_repeatDelta = 0;
    int m_trackTarget = 0;
    int m_hot = 0;
    TWheelNotches m_wheel;
};
