#include "MessageWindows.h"

#include "VelElHTMLLabel.h"
#include "Base1.h"
#include "MessageWindowBase.h"
#include "OwnedWindows.h"
#include "foundation/lib_Sounds.h"
#include "lib_FormsTools.h"
#include "resources/strings/MessageStrings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

const QString kTextLabel = QStringLiteral("text_label");
const QString kCloseButton = QStringLiteral("close_button");
const QString kCloseSound = QStringLiteral("WAVE_MESSAGE_BOX__CANDLE_BUTTON");
// The label's height as the form made it: the least it keeps.
const char* const kDesignHeight = "brDesignHeight";
// Set once the window is kept above the program's other windows.
const char* const kKeptOnTop = "brKeptOnTop";
// A text longer than the label keeps this much room below it, so that it ends
// as far above the bottom frame as it starts below the header.
constexpr int kTextBottomGap = 12;

// The part of the screen windows may take.
QRect WorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Raises the message window over each window of the program shown while it
// is open. A window manager keeps a floating window above the window it
// belongs to; without one the window shown last covers it. A message shown
// before the window it belongs to (a message of the start panel, and the
// workbench it opens) floats above that window once it is on the screen.
// Made a child of the window, it watches the application as long as the
// window lives.
class TKeepOnTop : public QObject {
public:
    explicit TKeepOnTop(QWidget* window) : QObject(window), m_window(window) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched != m_window && watched->isWidgetType()) {
            const auto* shown = static_cast<QWidget*>(watched);
            const Qt::WindowType type = shown->windowType();
            if (shown->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool)) {
                // Once the other window is on the screen: it is shown after this event.
                QMetaObject::invokeMethod(
                    this,
                    [window = m_window] {
                        if (window && window->isVisible() && window == TMessageBox::Instance().Window())
                            TMessageBox::Instance().KeepOnTop();
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

TMessageBox& TMessageBox::Instance() {
    static TMessageBox box;
    return box;
}

TMessageBox::~TMessageBox() {
    // At the end of the process the window goes with the application object;
    // once that is gone it is left alone.
    if (!QCoreApplication::instance())
        (void)m_window.Release();
}

void TMessageBox::Show(const QString& text, const QString& title) {
    if (!m_factory)
        return;
    if (!m_window)
        m_window.Reset(m_factory());
    if (!m_window)
        return;
    TMessageWindowBase1* window = m_window.Get();

    window->setWindowTitle(title.isEmpty() ? sMessageWindowCaption() : title);
    if (auto* framed = qobject_cast<TMessageWindowBase*>(window))
        framed->HeaderLabel()->SetCaption(title.isEmpty() ? sMessageHeader() : title.toUpper());

    SetText(text);
    AttachCommand(window, kCloseButton, [](QObject*) { CloseMessageWindow(); });

    // On top of the program's windows, never taking the focus from them:
    // floating above the window it belongs to, or, before the program has a
    // window to belong to, above all windows.
    QWidget* owner = OwnerWindow();
    const Qt::WindowFlags wanted =
        owner ? Qt::WindowDoesNotAcceptFocus : Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint;
    if ((window->windowFlags() & wanted) != wanted)
        window->setWindowFlags(window->windowFlags() | wanted);
    if (owner)
        FloatAbove(window, owner);
    window->setAttribute(Qt::WA_ShowWithoutActivating);

    const QRect area = WorkArea();
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
    window->Show();
    window->raise();
    if (!window->property(kKeptOnTop).toBool()) {
        new TKeepOnTop(window);
        window->setProperty(kKeptOnTop, true);
    }
}

void TMessageBox::KeepOnTop() {
    TMessageWindowBase1* window = m_window.Get();
    if (!window || !window->isVisible())
        return;
    const QWidget* owner = OwnerWindow();
    const QWindow* handle = window->windowHandle();
    const QWindow* ownerHandle = owner ? owner->window()->windowHandle() : nullptr;
    if (ownerHandle && handle && handle->transientParent() != ownerHandle) {
        // A window manager reads whom a window belongs to when it is shown.
        FloatAbove(window, owner);
        window->hide();
        window->Show();
    }
    window->raise();
}

QWidget* TMessageBox::OwnerWindow() const {
    if (m_owner && m_owner->isVisible())
        return m_owner;
    QWidget* active = QApplication::activeWindow();
    return active && active != m_window.Get() ? active : nullptr;
}

void TMessageBox::SetText(const QString& text) {
    if (!m_window)
        return;
    TMessageWindowBase1* window = m_window.Get();
    auto* label = window->findChild<TVelElHTMLLabel*>(kTextLabel);
    if (!label)
        return;
    if (!label->property(kDesignHeight).isValid())
        label->setProperty(kDesignHeight, label->height());
    const int designHeight = label->property(kDesignHeight).toInt();

    const int oldHeight = label->height();
    label->SetAutoSize(false);
    label->SetIsHTML(false);
    label->SetWordWrap(true);
    label->SetCaption(text);
    const int textHeight = label->TextSize(label->width()).height();
    // A short text stands in the middle of the label; a longer one starts at
    // its top and the label grows with it.
    const bool fits = textHeight + kTextBottomGap <= designHeight;
    int labelHeight = fits ? designHeight : textHeight + kTextBottomGap;
    int windowHeight = window->height() + labelHeight - oldHeight;

    // Too tall for the screen: the window takes the screen's height and the
    // text is cut at the bottom.
    const int screenHeight = WorkArea().height();
    if (windowHeight > screenHeight) {
        labelHeight -= windowHeight - std::max(screenHeight, window->minimumHeight());
        windowHeight = std::max(screenHeight, window->minimumHeight());
    }
    label->SetLayout(fits ? tlCenter : tlTop);
    label->SetBounds(label->x(), label->y(), label->width(), labelHeight);
    window->SetBounds(window->x(), window->y(), window->width(), windowHeight);
}

void TMessageBox::Close() {
    PlayWave(kCloseSound);
    if (!m_window)
        return;
    m_window->hide();
    m_window.ResetLater();
}

void RegisterMessageWindowClass(TMessageWindowFactory factory) {
    TMessageBox::Instance().RegisterWindowClass(std::move(factory));
}

void ShowMessageWindow(const QString& text) {
    TMessageBox::Instance().Show(text);
}

void ShowMessageWindowAndWait(const QString& text, const QString& title) {
    TMessageBox& box = TMessageBox::Instance();
    if (!box.HasWindowClass() || !QCoreApplication::instance()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        return;
    }
    box.Show(text, title);
    TMessageWindowBase1* window = box.Window();
    if (!window)
        return;
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Hidden: closed by its button, or by the program (a later message may
    // reuse the window, which then no longer shows this one's text).
    QPointer<TMessageWindowBase1> watched(window);
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!watched || !watched->isVisible() || box.Window() != watched)
            loop.quit();
    });
    poll.start();
    loop.exec();
}

QString UnbrokenText(const QString& address) {
    // A word joiner between every two characters: no line break is allowed there.
    static const QChar kWordJoiner(0x2060);
    QString joined;
    joined.reserve(address.size() * 2);
    for (qsizetype i = 0; i < address.size(); ++i) {
        if (i > 0 && !address[i].isLowSurrogate())
            joined += kWordJoiner;
        joined += address[i];
    }
    return joined;
}

void SetMessageText(const QString& text) {
    TMessageBox::Instance().SetText(text);
}

void CloseMessageWindow() {
    TMessageBox::Instance().Close();
}

TMessageWindowBase1* OpenMessageWindow() {
    return TMessageBox::Instance().Window();
}
