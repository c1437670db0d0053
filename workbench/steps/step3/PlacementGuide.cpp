#include "PlacementGuide.h"

#include "foundation/controls/lib_Hints.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

namespace {

// Between the pointer's hot spot and the note's lower edge.
constexpr int kPointerGap = 6;
// The note wraps at this width.
constexpr int kNoteMaxWidth = 360;

QRect ScreenAt(QPoint point) {
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(point, QSize(1, 1));
}

} // namespace

TPlacementGuide::TPlacementGuide(QObject* parent, const QString& note, std::function<void()> cancel)
    : QObject(parent), m_text(note), m_note(std::make_unique<THintsWindow>()), m_cancel(std::move(cancel)) {
    m_note->setObjectName(QStringLiteral("placement_note"));
    QCoreApplication::instance()->installEventFilter(this);
}

TPlacementGuide::~TPlacementGuide() {
    QCoreApplication::instance()->removeEventFilter(this);
    m_note->hide();
}

void TPlacementGuide::Follow(QPoint pointer) {
    QRect rect = m_note->CalcHintRect(kNoteMaxWidth, m_text);
    rect.moveBottomLeft(pointer + QPoint(0, -kPointerGap));
    m_note->ActivateHint(rect, m_text, pointer, ScreenAt(pointer));
}

bool TPlacementGuide::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
    // After the present event: the report may end the drag and free the guide.
    if (m_cancel)
        QTimer::singleShot(0, QCoreApplication::instance(), m_cancel);
    return true;
}
