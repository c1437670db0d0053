/*
 * An event filter on the whole application runs the mode: the constructor installs it and sets the
 * override cursor, and End takes both away and has the object deleted later. The filter swallows
 * presses, moves and wheel turns over widgets, and the button's release hands the position to
 * Click. Since deletion is deferred, the global pointer may still be set after End, which is why
 * ContextHelpActive also asks Ended.
 */
#include "ContextHelp.h"

#include "HelpWindow.h"

#include "foundation/controls/HelpKeyword.h"
#include "foundation/lib_Sounds.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

QPointer<TContextHelp> g_contextHelp;
TContextHelpFallback g_fallback;

} // namespace

TContextHelp::TContextHelp() {
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    qApp->installEventFilter(this);
}

TContextHelp::~TContextHelp() {
    End();
}

// The flag makes this run once: the destructor calls it too, and a second restoreOverrideCursor
// would pop a cursor set by someone else. deleteLater is needed because this object's eventFilter
// may still be on the call stack.
void TContextHelp::End() {
    if (m_ended)
        return;
    m_ended = true;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    deleteLater();
}

void TContextHelp::Cancel() {
    End();
}

void TContextHelp::Click(const QPoint& globalPosition) {
    End();
    const QString keyword = ContextHelpKeyword(QApplication::widgetAt(globalPosition));
    if (keyword.isEmpty())
        PlayWave(QStringLiteral("WAVE_02__NOHELP"));
    else
        ShowHelp(keyword, true);
}

bool TContextHelp::eventFilter(QObject* watched, QEvent* event) {
    if (m_ended)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
        // The click belongs to the mode, not to the control under it.
        return watched->isWidgetType();
    case QEvent::MouseButtonRelease:
        // The application's filter also sees the event on its way to the QWindow; swallowed there,
        // it would not reach a widget.
        if (!watched->isWidgetType())
            return false;
        Click(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            End();
            return true;
        }
        return false;
    case QEvent::ApplicationDeactivate:
        End();
        return false;
    default:
        return false;
    }
}

void SetContextHelpFallback(TContextHelpFallback fallback) {
    g_fallback = std::move(fallback);
}

QString ContextHelpKeyword(const QWidget* control) {
    if (!control)
        return {};
    QString keyword = FindHelpKeyword(control);
    if (keyword.isEmpty() && g_fallback)
        keyword = g_fallback(control);
    return keyword;
}

void StartContextHelp() {
    if (g_contextHelp)
        g_contextHelp->Cancel();
    g_contextHelp = new TContextHelp();
}

bool ContextHelpActive() {
    return g_contextHelp && !g_contextHelp->Ended();
}
