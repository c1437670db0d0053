#pragma once
// A window that floats above everything under the mouse: frameless, topmost,
// placed by the program, never activated and never taking the keyboard focus
// (an X11 window the window manager leaves alone). It carries child widgets,
// typically a picture with transparent parts that must show what lies under
// the window, never black, also on a display without a compositor.
//
// It does so in two ways together. The window is shaped to its content: where
// the content is wholly transparent the window is not there at all, so the
// screen under it shows live. Where the content is partly transparent (soft
// edges, shadows, antialiased text) it is drawn over a picture of the screen
// taken before the window was shown, the part that lies under the window
// wherever it is moved. That picture does not follow changes under the
// window while it floats, which suits a drag: it lasts as long as the button
// is held.
//
// GUI thread only.

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>

class FloatingWindow : public QWidget {
    Q_OBJECT
public:
    FloatingWindow();

    // Takes the picture of the screen that partly transparent content is drawn
    // over (the whole virtual desktop); the window itself is not on it when it
    // is hidden. Without a screen to read the backdrop stays empty and such
    // pixels are drawn over the window's palette.
    void TakeBackdrop();
    // The backdrop taken, in global coordinates from its top-left corner.
    const QImage& Backdrop() const { return m_backdrop; }
    QPoint BackdropOrigin() const { return m_backdropOrigin; }

    // Shapes the window to the content, a picture of the window's size (any
    // format with alpha): every pixel with any cover belongs to the window.
    void ShapeTo(const QImage& content);
    // The shape last given.
    const QRegion& Shape() const { return m_shape; }

    // Shows the window at the global position on top of every other without
    // activating it.
    void ShowAt(QPoint topLeft);
    // Moves the window; the backdrop under it follows at the next paint.
    void MoveTo(QPoint topLeft);

protected:
    // The backdrop under the window; the children paint over it.
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_backdrop;
    QPoint m_backdropOrigin;
    QRegion m_shape;
};

// The pixels of the picture with any cover (alpha above 0), as a region in
// the picture's coordinates.
QRegion CoveredRegion(const QImage& picture);
