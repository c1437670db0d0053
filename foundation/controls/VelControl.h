#pragma once
// TVelControl: the base of the skinned controls. A plain widget placed by
// absolute geometry that raises the mouse events a form assigns (each a
// single replaceable callback), detects clicks the way the program's controls
// expect (pressed and released inside with the left button), and carries a
// tag, a hint and a caption colour.

#include "ControlTypes.h"
#include "SkinPalette.h"
#include "platform/Color.h"

#include <QFont>
#include <QWidget>

class QMouseEvent;

// The program's UI font: Liberation Sans. A negative height is the character
// height in pixels (as the forms give it), a positive one the cell height.
QFont SkinFont(int height, bool bold = false);

class TVelControl : public QWidget {
    Q_OBJECT
public:
    explicit TVelControl(QWidget* parent = nullptr);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    // Left, top, width, height, as the forms give them.
    void SetBounds(int left, int top, int width, int height);

    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    QString Hint() const { return toolTip(); }
    void SetHint(const QString& hint) { setToolTip(hint); }

    // Colour of captions and texts.
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor colour);

    bool AutoSize() const { return m_autoSize; }
    virtual void SetAutoSize(bool value);

    // Runs the click handling as a click of the user would (OnClick).
    virtual void Click();

protected:
    // The control's own handling of the mouse; overrides call the base to
    // raise the events.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void DblClick();
    // The left button came up: clicks when it went down on this control and
    // comes up inside the client area, then raises OnMouseUp.
    virtual void LeftButtonUp(TShiftState shift, int x, int y);
    // A double click is followed by a click on release (the buttons want it).
    void SetClickAfterDoubleClick(bool value) { m_clickAfterDouble = value; }
    // The left button went down on the control and has not come up.
    bool ClickPending() const { return m_clickPending; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    static TShiftState ShiftOf(const QMouseEvent* event);

private:
    int m_tag = 0;
    TColor m_fontColor = SkinPalette::kNavy.Color(); // navy text, as on the skin's pale and steel faces
    bool m_autoSize = false;
    bool m_clickPending = false;
    bool m_clickAfterDouble = false;
};
