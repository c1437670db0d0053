/*
 * Replaces the platform's tool tips through an event filter on the application. A ToolTip event
 * leads to Show, which measures the text, places the rectangle near the pointer and activates one
 * reused window; input, leaving the control or a timer leads to Hide. The window asks the drawer
 * list anew when measuring, shaping and painting, so the list should not change while a hint is
 * up. The free functions at the end reach the controller through a guarded pointer and do nothing,
 * or return defaults, before installation.
 */
#include "lib_Hints.h"

#include "SkinPalette.h"

#include "platform/Geometry.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <vector>

namespace {

constexpr int kDefaultHidePause = 60000;
// The hint starts this far below the pointer's hot spot, clear of the arrow.
constexpr int kCursorHeightMargin = 20;
// Longer hints wrap at this width.
constexpr int kHintMaxWidth = 480;
// Distance of a hint moved off the pointer.
constexpr int kPointerGap = 10;

const QColor kPlainBackground(240, 247, 255);
const QColor kPlainText = SkinPalette::kNavy.QtColor();

// The order of this list decides which drawer wins, so a drawer that accepts every text hides
// those registered after it.
std::vector<std::unique_ptr<THintDrawer>>& Drawers() {
    static std::vector<std::unique_ptr<THintDrawer>> drawers;
    return drawers;
}

// A point outside all screens falls back to the primary screen, and without one to a fixed 1024 x
// 768 area.
QRect ScreenAt(QPoint point) {
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

// Shows the widgets' hints in the hint window and takes them down again.
class HintController : public QObject {
public:
    explicit HintController(QObject* parent) : QObject(parent) {
        m_hideTimer.setSingleShot(true);
        connect(&m_hideTimer, &QTimer::timeout, this, [this] { Hide(); });
    }

    int hidePause = kDefaultHidePause;

    void Show(QWidget* control, QPoint cursor) {
        if (!control || control->toolTip().isEmpty())
            return;
        const QString hint = control->toolTip();
        // The window is created for the first hint and then reused; Hide does not free it.
        if (!m_window)
            m_window = new THintsWindow();
        const QRect screen = ScreenAt(cursor);
        QRect rect = m_window->CalcHintRect(std::min(kHintMaxWidth, screen.width()), hint);
        // The calculated rectangle is relative to the hint's position and may start at negative
        // offsets. With the pointer at (100, 100), an origin of (-4, -2) becomes (96, 118).
        rect.translate(cursor.x(), cursor.y() + kCursorHeightMargin);
        m_window->ActivateHint(rect, hint, cursor, screen);
        m_control = control;
        // Starting a running timer restarts it, so a new hint gets the full pause.
        m_hideTimer.start(hidePause);
    }

    void Hide() {
        m_hideTimer.stop();
        // The control is cleared before the window is hidden, because hiding sends events through
        // this same filter, which then finds no hint to take down.
        m_control = nullptr;
        if (m_window && m_window->isVisible())
            m_window->hide();
    }

    THintsWindow* Window() const { return m_window.data(); }
    QWidget* Control() const { return m_control.data(); }

protected:
    // Returning true consumes a tool tip that was shown here, which keeps the platform from
    // showing its own. The other events are just observed and go on to their receivers.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ToolTip: {
            auto* control = qobject_cast<QWidget*>(watched);
            if (!control || control->toolTip().isEmpty())
                return false; // the platform passes it on to the parent
            Show(control, static_cast<QHelpEvent*>(event)->globalPos());
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            if (m_control)
                Hide();
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            // The filter sees these events for all widgets, so those of other widgets must not
            // take the hint down.
            if (m_control && watched == m_control)
                Hide();
            break;
        case QEvent::MouseMove:
            // The move may be addressed to another widget, so its global position is converted to
            // the hinted control's coordinates before the test.
            if (m_control && !m_control->rect().contains(m_control->mapFromGlobal(
                                 static_cast<QMouseEvent*>(event)->globalPosition().toPoint())))
                Hide();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<THintsWindow> m_window;
    QPointer<QWidget> m_control;
    QTimer m_hideTimer;
};

// The application owns the controller; the guarded pointer becomes null when it is destroyed, so
// later calls do not reach a freed object.
QPointer<HintController>& Controller() {
    static QPointer<HintController> controller;
    return controller;
}

} // namespace

void RegisterHintDrawer(std::unique_ptr<THintDrawer> drawer) {
    if (drawer)
        Drawers().push_back(std::move(drawer));
}

// The list keeps ownership, so the returned pointer is valid until ClearHintDrawers runs.
THintDrawer* FindHintDrawer(const QString& hint) {
    for (const auto& drawer : Drawers())
        if (drawer->Accepts(hint))
            return drawer.get();
    return nullptr;
}

void ClearHintDrawers() {
    Drawers().clear();
}

QString HintDisplayText(const QString& hint) {
    QString text = hint;
    // CR LF must be replaced before a lone CR: in the other order "a\r\nb" would become "a\n\nb"
    // and show an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Line breaks at the end add no empty line.
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

THintsWindow::THintsWindow(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt does not clear the background for an opaque widget, so painting has to cover the whole
    // visible area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

QRect THintsWindow::CalcHintRect(int maxWidth, const QString& hint, const QVariant& data) {
    const QFontMetrics metrics(font(), this);
    const QRect text = metrics.boundingRect(QRect(0, 0, std::max(1, maxWidth), 0),
                                            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, HintDisplayText(hint));
    // This size stands when no drawer accepts the text; otherwise the drawer receives it and may
    // overwrite it.
    QRect rect(0, 0, text.width() + 6, text.height() + 2);
    if (THintDrawer* drawer = FindHintDrawer(hint))
        drawer->CalcRect(this, maxWidth, hint, data, rect);
    return rect;
}

void THintsWindow::ActivateHint(const QRect& rect, const QString& hint) {
    const QPoint cursor = QCursor::pos();
    ActivateHint(rect, hint, cursor, ScreenAt(cursor));
}

void THintsWindow::ActivateHint(const QRect& rect, const QString& hint, QPoint cursor, const QRect& screen) {
    // The caption is set before showing because paintEvent uses it to find the drawer and the
    // text.
    m_caption = hint;
    setWindowTitle(hint);
    const QRect placed = PlaceHintRect(rect, cursor, screen);
    // The reused window may still carry the last hint's mask. A drawer gets the final rectangle to
    // shape from; without a drawer the mask is removed.
    if (THintDrawer* drawer = FindHintDrawer(hint))
        drawer->SetShape(this, placed);
    else
        clearMask();
    setGeometry(placed);
    show();
    raise();
    // The window may already be visible with the same size, so a repaint is requested explicitly
    // for the new text.
    update();
}

void THintsWindow::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    if (THintDrawer* drawer = FindHintDrawer(m_caption)) {
        drawer->Paint(this, canvas);
        return;
    }
    // Without a drawer: a plain note.
    canvas.fillRect(rect(), kPlainBackground);
    canvas.setPen(kPlainText);
    // An outline one pixel wide reaches one pixel beyond the given width and height, so both are
    // reduced by 1 to keep it inside.
    canvas.drawRect(rect().adjusted(0, 0, -1, -1));
    canvas.setFont(font());
    canvas.drawText(rect().adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    HintDisplayText(m_caption));
}

QRect PlaceHintRect(QRect rect, QPoint cursor, const QRect& screen) {
    TRect r = TRect::fromQRect(rect);
    const TRect s = TRect::fromQRect(screen);
    // Right and bottom are corrected before left and top, so a hint larger than the screen keeps
    // its beginning visible.
    if (r.Bottom > s.Bottom)
        r = r.Offset(0, s.Bottom - r.Bottom);
    if (r.Right > s.Right)
        r = r.Offset(s.Right - r.Right, 0);
    if (r.Left < s.Left)
        r = r.Offset(s.Left - r.Left, 0);
    if (r.Top < s.Top)
        r = r.Offset(0, s.Top - r.Top);
    const TPoint p = TPoint::fromQPoint(cursor);
    // On a 1024 x 768 screen with the pointer at (500, 760), a 114 x 23 hint at (496, 780) has
    // been moved up to top 745 and covers the pointer. Below it, 760 + 10 + 23 passes the bottom
    // edge; to the right, 500 + 10 + 114 fits, so the left edge goes to 510.
    if (r.Contains(p)) {
        if (p.Y + kPointerGap + r.Height() < s.Bottom)
            r = r.Offset(0, p.Y + kPointerGap - r.Top);
        else if (p.X + kPointerGap + r.Width() < s.Right)
            r = r.Offset(p.X + kPointerGap - r.Left, 0);
        else
            r = r.Offset(0, p.Y - kPointerGap - r.Bottom);
    }
    return r.toQRect();
}

void InstallHintsWindow() {
    // Without an application object nothing is installed, and a later call can still succeed.
    if (Controller() || !QCoreApplication::instance())
        return;
    auto* controller = new HintController(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(controller);
    Controller() = controller;
}

int HintHidePause() {
    return Controller() ? Controller()->hidePause : kDefaultHidePause;
}

void SetHintHidePause(int milliseconds) {
    // Before installation the value is dropped. A hint already up keeps its running timer; the new
    // pause applies from the next one.
    if (Controller())
        Controller()->hidePause = milliseconds;
}

void ShowHintFor(QWidget* control, QPoint cursor) {
    if (Controller())
        Controller()->Show(control, cursor);
}

void CancelHint() {
    if (Controller())
        Controller()->Hide();
}

THintsWindow* HintWindow() {
    // The window outlives its hint, so a non-null result does not mean that one is visible.
    return Controller() ? Controller()->Window() : nullptr;
}

QWidget* HintedControl() {
    return Controller() ? Controller()->Control() : nullptr;
}
