#pragma once
// The current element of Step III: one element view at a time is the one the
// user edits. It is framed by four patterned tiles laid around it on the
// current card window, its editor film is open and it holds the keyboard
// focus. A press on a tile resizes the element by the handle under the press
// point (the ends of a tile are the corners). The frame can be hidden for the
// time of an operation by a nesting counter, and it follows the view when the
// view moves, the window zooms or scrolls, or the view goes.
//
// Each element class has its editor film (EditorFilms.h); a class without one
// is an invariant failure once films are in play.
//
// GUI thread only.

#include "ElementView.h"

#include <QBrush>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

// The framed view, or none.
TElementView* GetCurrentView();
// Makes the view (or none) current: the editor film follows its class, the
// view takes the focus, the frame moves to it and the current film refreshes.
// The current view again only re-opens or focuses its editor.
void SetCurrentView(TElementView* view);
// Hide and show in pairs: the frame is placed while every hide has its show.
void HideCurrentFrame();
void ShowCurrentFrame();
// The nesting counter: 0 when every hide has had its show.
int CurrentFrameCounter();

// One edge of the frame: 0 left, 1 right, 2 top, 3 bottom.
class TLFrameTile : public QWidget {
    Q_OBJECT
public:
    TLFrameTile(int index, QWidget* parent);
    int Index() const { return m_index; }
    TElementView* View() const { return m_view; }
    void SetView(TElementView* view) { m_view = view; }
    // The length along the edge and the corner zone at each end.
    int Length() const;
    int CornerZone() const;
    // The cursor over a point of the tile, and the handle a press there resizes.
    Qt::CursorShape CursorAt(QPoint point) const;
    int HandleAt(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_index;
    QPointer<TElementView> m_view;
};

// The four tiles while they exist (for the tests and the screenshots).
TLFrameTile* CurrentFrameTile(int index);

// The width of a frame tile.
constexpr int kFrameTileWidth = 5;
// The corner zone of a line of the given length: length div 8 from 40 pixels
// on, else 5; capped when a cap is given.
int CornerZoneOf(int length, std::optional<int> cap);
// Cursors along an edge: at the start, in the middle, at the end, for edges
// 0 left, 1 right, 2 top, 3 bottom.
Qt::CursorShape EdgeCursor(int edge, int along, int length, int zone);
// The frame pattern every frame and selection tile paints with.
const QBrush& FramePatternBrush();
