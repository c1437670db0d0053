#pragma once
// TVelSlider: the skinned horizontal slider of the films, a navy groove with a
// steel-blue thumb.
//
// It tells two things apart. OnChange is raised whenever the user moves the
// value (every step of a drag, key press or wheel step). OnFinished is raised
// once for each change the user has finished: a drag at its release (when the
// value differs from where the drag started), each key press and each wheel
// step that moved the value. A value set by the program raises neither.
//
// GUI thread only.

#include "ControlTypes.h"

#include <QWidget>

class TVelSlider : public QWidget {
    Q_OBJECT
public:
    explicit TVelSlider(QWidget* parent = nullptr);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Value() const { return m_value; }
    // A range whose maximum lies below its minimum becomes the one value of
    // the minimum; the value is held inside.
    void SetRange(int min, int max);
    // The program sets the value (held to the range); no event.
    void SetValue(int value);

    TNotifyEvent OnChange;
    TNotifyEvent OnFinished;

    // The thumb's width and the groove's margin at either end.
    static constexpr int kThumbWidth = 10;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The value under the x coordinate of the widget.
    int ValueAt(int x) const;
    int ThumbLeft() const;
    // The user moved the value: held, stored, OnChange when it changed.
    bool MoveTo(int value);
    // One finished step of the keyboard or the wheel.
    void StepBy(int delta);

    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    bool m_dragging = false;
    int m_dragStart = 0;
    int m_wheelRemainder = 0;
};
