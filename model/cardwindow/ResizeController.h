#pragma once
// Resizing an element by the handles of its frame. A press on a frame tile
// starts a resize of the framed view with a handle code laid out like a
// telephone keypad (1 top-left, 2 top, 3 top-right, 4 left, 6 right,
// 7 bottom-left, 8 bottom, 9 bottom-right). The resize records one undo state,
// hides the frame, highlights the view in its layer's colour and follows the
// mouse until the button is released; the side or corner opposite the handle
// stays where it is and the element never gets smaller than its minimum size.
//
// A picture with its aspect lock on keeps the ratio of its picture area (the
// element less the shadow margin) at every handle; while it is resized its view
// only rescales its last rendering, and renders in full once, at the release.
//
// There is one shared resize controller; a new resize replaces it. It is pushed
// on the card window's stack without giving it away, so closing the window or
// leaving the step mid-resize ends it (End) as the release would.
//
// GUI thread only.

#include "model/Controller.h"

#include <QPointer>

class TCardWindow;
class TElementView;
class TPictureElement;

// Handle codes.
constexpr int kHandleTopLeft = 1;
constexpr int kHandleTop = 2;
constexpr int kHandleTopRight = 3;
constexpr int kHandleLeft = 4;
constexpr int kHandleRight = 6;
constexpr int kHandleBottomLeft = 7;
constexpr int kHandleBottom = 8;
constexpr int kHandleBottomRight = 9;

// An element's bounds in millimetres.
struct TBoundsMm {
    double left = 0, top = 0, width = 0, height = 0;
    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
    bool operator==(const TBoundsMm&) const = default;
};

// How a resize may change the bounds: the smallest size and, for a picture
// with its aspect lock on, the ratio its picture area keeps.
struct TResizeRules {
    double minWidth = 0, minHeight = 0;
    bool keepAspect = false;
    double aspect = 1; // picture area width / height
    double margin = 0; // the shadow margin, outside the picture area both ways
};

// The bounds after dragging the handle to (x, y), millimetres from the
// element's top-left corner. Codes other than the eight handles change nothing.
TBoundsMm ResizedBounds(const TBoundsMm& bounds, int handle, double x, double y, const TResizeRules& rules);

class TResizeController : public TController {
public:
    TResizeController() = default;

    TElementView* View() const { return m_view; }
    int Handle() const { return m_handle; }
    const TResizeRules& Rules() const { return m_rules; }

    void MouseMove(TElementView* view, TShiftState shift, int x, int y) override;
    void MouseUp(TElementView* view, Qt::MouseButton button, TShiftState shift, int x, int y) override;
    // The window or the step lets go mid-resize: it ends as at the release.
    void End() override;

protected:
    // The rules at the start; the picture variant adds its aspect lock.
    virtual TResizeRules MakeRules() const;
    // Lets go of the view: the picture variant renders it in full.
    virtual void Finish();

private:
    friend void StartResize(TElementView* view, int handle);
    void Begin(TElementView* view, int handle, TCardWindow* window);
    // Mouse and cursor free, highlight off, frame shown (the stack it was on
    // has let go of it already).
    void Release();

    QPointer<TElementView> m_view;
    QPointer<TCardWindow> m_window;
    int m_handle = 0;
    TResizeRules m_rules;
    bool m_active = false;
};

class TPictureResizeController : public TResizeController {
public:
    explicit TPictureResizeController(TPictureElement* picture) : m_picture(picture) {}

protected:
    TResizeRules MakeRules() const override;
    void Finish() override;

private:
    TPictureElement* m_picture;
};

// Starts resizing the view by the handle (from the frame tiles).
void StartResize(TElementView* view, int handle);
// The shared resize controller, none before the first resize.
TResizeController* CurrentResizeController();
