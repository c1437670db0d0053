#pragma once
// The program's hints (tool tips). Once InstallHintsWindow has run, the hint
// of every widget (its toolTip) appears in the one skinned hint window,
// THintsWindow, instead of the platform's tool tip: a borderless window that
// never takes the focus, placed below the mouse pointer and kept on the
// screen. Measuring, shaping and painting are left to the first registered
// hint drawer that accepts the text. A hint stays up for 60 seconds unless
// the mouse moves on (leaves the control, or a button or key is pressed).
//
// Hint texts are plain text: "&" and "<" show as they are; CR LF (and CR)
// break a line.
//
// GUI thread only.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class QPainter;
class THintsWindow;

// Measures, shapes and paints hints of the texts it accepts.
class THintDrawer {
public:
    virtual ~THintDrawer() = default;
    // The window rectangle for a hint text no wider than maxWidth (relative to
    // the hint's position).
    virtual void CalcRect(THintsWindow* window, int maxWidth, const QString& hint, const QVariant& data,
                          QRect& rect) = 0;
    // Gives the window its shape for a rectangle.
    virtual void SetShape(THintsWindow* window, const QRect& rect) = 0;
    // Paints the window's hint.
    virtual void Paint(THintsWindow* window, QPainter& canvas) = 0;
    virtual bool Accepts(const QString& hint) = 0;
};

// Appends a drawer to the process's list, which owns it from then on.
void RegisterHintDrawer(std::unique_ptr<THintDrawer> drawer);
// The first drawer, in registration order, that accepts the text; none when
// no drawer does.
THintDrawer* FindHintDrawer(const QString& hint);
// Frees every registered drawer.
void ClearHintDrawers();

// The text of a hint as it is drawn: plain, with "\n" for every line break;
// line breaks at the end add no empty line.
QString HintDisplayText(const QString& hint);

class THintsWindow : public QWidget {
    Q_OBJECT
public:
    explicit THintsWindow(QWidget* parent = nullptr);

    // The hint shown (the window's caption).
    QString Caption() const { return m_caption; }

    // The window rectangle for a hint text (relative to the hint's position):
    // the text measured within maxWidth, a margin of 6 pixels right and 2
    // below; a drawer that accepts the text has the last word.
    QRect CalcHintRect(int maxWidth, const QString& hint, const QVariant& data = {});

    // Shows a hint in a rectangle of screen coordinates: the rectangle is kept
    // on the screen and off the mouse pointer (PlaceHintRect), shaped by the
    // drawer, and the window shown on top without activation.
    void ActivateHint(const QRect& rect, const QString& hint);
    // The same for a given pointer position and screen area.
    void ActivateHint(const QRect& rect, const QString& hint, QPoint cursor, const QRect& screen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};

// Where a hint rectangle goes (screen coordinates): moved up and left so that
// it ends on the screen, then right and down so that it starts on it; when the
// pointer lies inside, moved to 10 pixels below the pointer, or, when that
// leaves the screen, 10 pixels right of it, or else to end 10 pixels above it.
QRect PlaceHintRect(QRect rect, QPoint cursor, const QRect& screen);

// Makes the skinned hint window show every widget's hint, with a hide pause of
// 60 seconds. Running it again changes nothing.
void InstallHintsWindow();

// How long a hint stays up, in milliseconds (60000 once installed).
int HintHidePause();
void SetHintHidePause(int milliseconds);

// Shows a control's hint as the pointer resting at a screen position would.
// Nothing for a control without a hint.
void ShowHintFor(QWidget* control, QPoint cursor);
// Hides the hint shown, if any.
void CancelHint();

// The hint window (none before the first hint) and the control whose hint it
// shows (none while no hint is up).
THintsWindow* HintWindow();
QWidget* HintedControl();
