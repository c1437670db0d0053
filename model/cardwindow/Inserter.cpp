/*
 * Turns a press, drag and release on a card view into a new child of its card. StartInserter puts
 * the one shared object on the window's controller stack; MouseDown fixes the anchor, MouseMove
 * spans the rectangle from it, and MouseUp calls Insert and then StopInserter. The end comes two
 * ways: StopInserter also pops the stack, while End only resets the state, because there the stack
 * itself is letting go.
 */
#include "Inserter.h"

#include "CardWindow.h"
#include "ControllerStack.h"
#include "ElementView.h"

#include "model/Card.h"
#include "model/elements/Element.h"
#include "model/elements/ElementFactory.h"

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/Films.h"
#include "platform/Errors.h"

#include <QPainter>

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<TInserter>& Shared() {
    static std::unique_ptr<TInserter> inserter;
    return inserter;
}

// The dotted rectangle of an insert being dragged, inverting what it covers.
class TInsertFocusFrame : public QWidget {
public:
    explicit TInsertFocusFrame(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("insert_frame"));
        // Mouse events pass through to the card view, which has to go on receiving the drag.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        QPen pen(Qt::white, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    }
};

void EnableChildren(QWidget* view, bool enabled) {
    for (QObject* child : view->children())
        if (auto* widget = qobject_cast<TElementView*>(child))
            widget->setEnabled(enabled);
}

} // namespace

void TInserter::Deactivate() {
    if (m_view) {
        EnableChildren(m_view, true);
        m_view->unsetCursor();
    }
    if (m_focusFrame)
        m_focusFrame->hide();
    m_active = false;
    m_dragging = false;
}

void TInserter::End() {
    if (m_active)
        Deactivate();
}

void TInserter::MouseDown(TElementView* view, Qt::MouseButton, TShiftState, int x, int y) {
    if (!m_active || view != m_view)
        return;
    // The elements can be enabled at the press already: Qt sends the rest of the drag to the
    // widget that took it.
    EnableChildren(m_view, true);
    m_anchor = QPoint(x, y);
    m_rect = TRect(x, y, x, y);
    m_dragging = true;
}

void TInserter::MouseMove(TElementView* view, TShiftState, int x, int y) {
    if (!m_active || !m_dragging || view != m_view)
        return;
    // Dragging from 100, 80 to 60, 120 gives left 60, top 80, right 100, bottom 120, whichever
    // corner was pressed.
    m_rect = TRect(std::min(x, m_anchor.x()), std::min(y, m_anchor.y()), std::max(x, m_anchor.x()),
                   std::max(y, m_anchor.y()));
    ShowFocusFrame();
}

void TInserter::ShowFocusFrame() {
    if (!m_focusFrame)
        m_focusFrame = new TInsertFocusFrame(m_view);
    // A drag that is exactly horizontal or vertical has no area: it shows no frame and, by the
    // same test in MouseUp, inserts nothing.
    if (m_rect.Left < m_rect.Right && m_rect.Top < m_rect.Bottom) {
        m_focusFrame->setGeometry(m_rect.Left, m_rect.Top, m_rect.Right - m_rect.Left, m_rect.Bottom - m_rect.Top);
        m_focusFrame->raise();
        m_focusFrame->show();
    } else {
        m_focusFrame->hide();
    }
}

void TInserter::MouseUp(TElementView* view, Qt::MouseButton, TShiftState, int x, int y) {
    if (!m_active || !m_dragging || view != m_view)
        return;
    // The release point goes through MouseMove so that it counts even when no move came before it.
    // That can show the frame again, so the frame is hidden afterwards.
    MouseMove(view, {}, x, y);
    if (m_focusFrame)
        m_focusFrame->hide();
    if (m_rect.Left < m_rect.Right && m_rect.Top < m_rect.Bottom)
        Insert();
    StopInserter();
}

void TInserter::Insert() {
    TCard* card = m_view ? m_view->Card() : nullptr;
    if (!card)
        return;
    const int ppi = m_view->PPI();
    std::unique_ptr<TElement> element = CreateElementByClassName(m_className);
    double minWidth = 0, minHeight = 0;
    element->GetMinimumSize(minWidth, minHeight);
    double left = PixelsToMm(m_rect.Left, ppi), top = PixelsToMm(m_rect.Top, ppi);
    double width = PixelsToMm(m_rect.Right - m_rect.Left, ppi), height = PixelsToMm(m_rect.Bottom - m_rect.Top, ppi);
    // Too small a rectangle grows to the minimum away from where it was pressed.
    if (width < minWidth) {
        // With a minimum of 20 mm, a drag to the left that covers 50 to 55 gets left 50 + 5 - 20 =
        // 35, so the pressed right edge stays at 55.
        if (m_anchor.x() == m_rect.Right)
            left += width - minWidth;
        width = minWidth;
    }
    if (height < minHeight) {
        if (m_anchor.y() == m_rect.Bottom)
            top += height - minHeight;
        height = minHeight;
    }
    element->SetBounds(left, top, width, height);
    // Without a window there is no chosen layer, and the element goes to the top one.
    const int layer = m_window ? m_window->CurrentLayerIndex() : card->LayerCount() - 1;
    card->AddChild(std::move(element), layer, true);
}

void TInserter::KeyPress(TElementView*, QChar& key) {
    if (!m_active || key != QChar(27))
        return;
    StopInserter();
    TFilmList& films = FilmList();
    // The first film has no previous one and stays open.
    if (films.CurrentFilm() && films.CurrentFilm()->PreviousFilm())
        films.PopFilm();
}

void StartInserter(TCardView* cardView, const QString& className) {
    Check(cardView != nullptr, "an insert has a card view");
    std::unique_ptr<TInserter>& inserter = Shared();
    if (!inserter)
        inserter = std::make_unique<TInserter>();
    Check(!inserter->m_active, "one insert at a time");
    EnableChildren(cardView, false);
    cardView->setCursor(Qt::PointingHandCursor);
    if (inserter->m_view != cardView && inserter->m_focusFrame) {
        // The frame is a child of the view it was made for; hidden since that
        // insert ended, it goes once the event loop runs.
        inserter->m_focusFrame->deleteLater();
        // The pointer is cleared by hand because the frame lives on until the event loop runs, and
        // ShowFocusFrame would reuse it in the wrong view.
        inserter->m_focusFrame = nullptr;
    }
    inserter->m_active = true;
    inserter->m_view = cardView;
    inserter->m_className = className;
    inserter->m_dragging = false;
    inserter->m_window = CurrentCardWindow();
    if (inserter->m_window) {
        inserter->m_window->PushController(inserter.get());
        if (TCardView* current = inserter->m_window->CardView())
            current->setFocus(Qt::OtherFocusReason);
    }
}

void StopInserter() {
    TInserter* inserter = Shared().get();
    if (!inserter || !inserter->m_active)
        return;
    // The state is reset before the pop, so an End that arrives from the pop finds m_active false
    // and does nothing.
    inserter->Deactivate();
    if (TCardWindow* window = inserter->m_window) {
        Check(window->TopController() == inserter, "the inserter is on top of its window's stack");
        window->PopController();
    }
}

// The object outlives its inserts, so a non-null result doesn't mean that one is running; Active()
// tells.
TInserter* CurrentInserter() {
    return Shared().get();
}
