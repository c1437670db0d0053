#pragma once
// The frame of a card window: the top and side borders, the two rounded top
// corners with the close and maximize buttons in the right one, and the size
// grip at the bottom right. It lays itself and the window's content area out
// above the control bar, takes the cut-away parts of its corners and its grip
// out of the window's shape, and shows the maximize button only while the
// window does not fill its parent. The grip resizes the window, never below
// its least size.
//
// The pieces are children of the window, named as its components.
//
// GUI thread only.

#include <QPoint>
#include <QSize>

class QRegion;
class QWidget;
class TCardWindowCommands;
class THorisontalAndVerticalMovement;
class TVelCImage;
class TVelImgBtn;

class TCardWindowFrame {
public:
    explicit TCardWindowFrame(QWidget* window);

    TVelImgBtn* MaximizeButton() const { return m_maximizeButton; }

    // The close and maximize buttons run the window's commands.
    void Attach(TCardWindowCommands& commands);
    // A press on a border or a corner moves the window.
    void MoveWith(THorisontalAndVerticalMovement& movement);

    // Places the pieces for the window's size, and the content area between
    // them above a control bar of the height.
    void Place(QSize window, TVelCImage* content, int barHeight);
    // Takes the cut-away parts of the corners and the grip out of the shape.
    void CutShape(QRegion& shape);
    void ShowMaximizeButton();

private:
    void GripDown(int x, int y);
    void GripMove(int x, int y);

    QWidget* m_window;
    TVelCImage* m_borderTop;
    TVelCImage* m_borderLeft;
    TVelCImage* m_borderRight;
    TVelCImage* m_cornerLeft;
    TVelCImage* m_cornerRight;
    TVelImgBtn* m_closeButton;
    TVelImgBtn* m_maximizeButton;
    TVelCImage* m_resizeImage;
    QPoint m_gripStart;
};
