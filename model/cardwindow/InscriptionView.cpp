/*
 * Shows an inscription over the card with a blinking caret, a selection outline and a highlight
 * frame, and keeps them in step with the element. Layout and hit-testing belong to the element's
 * Calculator(); the view keeps the caret rectangle, the blink state and the selection anchor in
 * pixels. Changes reach it through TInscriptionRecepient, which invalidates the view, and
 * paintEvent then draws from the current state. BeginSelection must come before ExtendSelection,
 * which measures from its anchor.
 */
#include "InscriptionView.h"

#include "CardWindow.h"

#include "model/Controller.h"
#include "model/elements/ElementNotifications.h"
#include "model/inscriptions/InscriptionElement.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// Inverts what lies under the region: the text and the card below it alike.
void InvertRegion(QPainter& painter, const QRegion& region) {
    // XOR with white turns a colour channel v into 255 - v, so 200 becomes 55, and a second pass
    // would restore it. The rectangles of a QRegion never overlap, so pieces that cross are still
    // inverted once.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (const QRect& rect : region)
        painter.fillRect(rect, Qt::white);
    painter.restore();
}

// The right end is exclusive: 10 to 14 gives 4 pixels. A reversed span gives an empty rectangle,
// which adds nothing to a region.
QRect HorizontalLine(int left, int right, int y) {
    return QRect(left, y, std::max(0, right - left), 1);
}

} // namespace

TInscriptionView::TInscriptionView(QWidget* parent) : TElementView(parent) {
    setAttribute(Qt::WA_InputMethodEnabled);
    m_blink.setObjectName(QStringLiteral("caret_blink"));
    connect(&m_blink, &QTimer::timeout, this, [this] {
        m_caretOn = !m_caretOn;
        update(m_caret);
    });
}

TInscriptionElement* TInscriptionView::InscriptionElement() const {
    return dynamic_cast<TInscriptionElement*>(Element());
}

// ---- Caret ------------------------------------------------------------------------------

void TInscriptionView::UpdateCaret() {
    TInscriptionElement* element = InscriptionElement();
    if (!element)
        return;
    // The old rectangle is invalidated too, or the caret would stay visible at its former place.
    const QRect old = m_caret;
    TCalculateImage& calculator = element->Calculator();
    const TPoint at = calculator.CaretPosition(PPI());
    // A signed font height is accepted: -16 gives 16 pixels, and 0 gives 1, so the caret is never
    // empty.
    const int height = std::max(1, std::abs(calculator.GetCaretFontHeight(PPI())));
    m_caret = QRect(at.X, at.Y, kCaretWidth, height);
    update(old);
    update(m_caret);
}

void TInscriptionView::ShowCaret() {
    m_caretShown = true;
    m_caretOn = true;
    UpdateCaret();
    // A full cycle of the desktop's blink shows the caret for half of it;
    // no cycle means a steady caret.
    const int flash = QApplication::cursorFlashTime();
    // A cycle of 1000 ms toggles the caret every 500 ms.
    if (flash > 0)
        m_blink.start(flash / 2);
}

void TInscriptionView::HideCaret() {
    m_caretShown = false;
    m_blink.stop();
    update(m_caret);
}

void TInscriptionView::DropSelection() {
    TInscriptionElement* element = InscriptionElement();
    if (element && element->HasSelection()) {
        element->ClearSelection();
        update();
    }
}

void TInscriptionView::focusInEvent(QFocusEvent* event) {
    TElementView::focusInEvent(event);
    ShowCaret();
}

void TInscriptionView::focusOutEvent(QFocusEvent* event) {
    TElementView::focusOutEvent(event);
    HideCaret();
    // Leaving an inscription drops its selection.
    DropSelection();
}

// ---- Caret and selection by points ----------------------------------------------------------

void TInscriptionView::MoveCaretToPoint(int x, int y) {
    TInscriptionElement* element = InscriptionElement();
    if (!element)
        return;
    element->Calculator().PlaceCaretAt(x, y, PPI());
    // The caret shows at once at its new place, even if the blink had just turned it off.
    m_caretOn = true;
    UpdateCaret();
}

void TInscriptionView::PlaceCaretAtPoint(int x, int y) {
    MoveCaretToPoint(x, y);
    DropSelection();
}

void TInscriptionView::BeginSelection(int x, int y) {
    TInscriptionElement* element = InscriptionElement();
    if (!element)
        return;
    m_anchor = TPoint(x, y);
    int column = 0;
    // The anchor's line is kept so that ExtendSelection can tell a drag within one line from one
    // across lines; the column is not used.
    element->Calculator().HitTest(x, y, m_anchorLine, column, PPI());
    m_anchor = TPoint(x, y);
}

void TInscriptionView::ExtendSelection(int x, int y) {
    TInscriptionElement* element = InscriptionElement();
    if (!element)
        return;
    TCalculateImage& calculator = element->Calculator();
    int line = 0, column = 0;
    calculator.HitTest(x, y, line, column, PPI());
    // The earlier end is passed first. Within one line x decides: an anchor at (120, 10) dragged
    // to (40, 14) selects from 40 to 120, where comparing y would put the ends the wrong way
    // round. Across lines y decides.
    if (line == m_anchorLine)
        calculator.SelectBetween(std::min(x, m_anchor.X), y, std::max(x, m_anchor.X), y, PPI());
    else if (m_anchor.Y < y)
        calculator.SelectBetween(m_anchor.X, m_anchor.Y, x, y, PPI());
    else
        calculator.SelectBetween(x, y, m_anchor.X, m_anchor.Y, PPI());
    update();
}

// ---- Painting -------------------------------------------------------------------------------

QRegion TInscriptionView::SelectionOutline() {
    TInscriptionElement* element = InscriptionElement();
    if (!element || !element->HasSelection())
        return {};
    TSelectionItems rects;
    element->Calculator().GetSelectionRects(PPI(), rects);
    if (rects.empty())
        return {};
    QRegion outline;
    const TRect& first = rects.front();
    outline += HorizontalLine(first.Left, first.Right, first.Top);
    for (size_t i = 0; i < rects.size(); ++i) {
        const TRect& r = rects[i];
        // A line without selected width gets no side edges; the right one would fall left of Left.
        if (r.Right > r.Left) {
            outline += QRect(r.Left, r.Top, 1, std::max(0, r.Bottom - r.Top));
            outline += QRect(r.Right - 1, r.Top, 1, std::max(0, r.Bottom - r.Top));
        }
        if (i + 1 == rects.size())
            break;
        // Between two lines: the parts of the boundary that only one covers.
        const TRect& lower = rects[i + 1];
        // The boundary is drawn on the upper line's last row. Rectangles that share no columns
        // each get their full edge there.
        const int y = r.Bottom - 1;
        if (r.Right <= lower.Left || lower.Right <= r.Left) {
            outline += HorizontalLine(r.Left, r.Right, y);
            outline += HorizontalLine(lower.Left, lower.Right, y);
        } else {
            // Two steps join the side edges. Upper 50 to 200 over lower 10 to 120 gives pixels 10
            // to 50 on the left and 119 to 199 on the right; the stretch between stays open.
            outline += HorizontalLine(std::min(r.Left, lower.Left), std::max(r.Left, lower.Left) + 1, y);
            outline += HorizontalLine(std::min(r.Right, lower.Right) - 1, std::max(r.Right, lower.Right), y);
        }
    }
    const TRect& last = rects.back();
    outline += HorizontalLine(last.Left, last.Right, last.Bottom - 1);
    return outline;
}

void TInscriptionView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRect(event->rect());
    // The card and the lower views are on the screen already: the text goes
    // over them.
    if (TInscriptionElement* element = InscriptionElement())
        element->Calculator().DrawText(painter, 0, 0, PPI(), TDrawTarget::Screen);
    // Inverting acts on what is already painted, so the outline follows the text, and the caret
    // comes last, over everything else.
    InvertRegion(painter, SelectionOutline());
    m_highlight.Draw(painter, size());
    if (m_caretShown && m_caretOn)
        InvertRegion(painter, QRegion(m_caret));
}

void TInscriptionView::Highlight(const NElementViewFrame& frame) {
    m_highlight.Apply(frame);
    update();
}

// ---- Input methods ----------------------------------------------------------------------------

void TInscriptionView::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
    // Composed text arrives as typed characters, one key stroke each.
    QPointer<TInscriptionView> self(this);
    // The string is walked in UTF-16 units, so a character beyond the basic plane makes two
    // KeyPress calls, which the controller joins. The guarded pointer ends the loop if handling
    // one unit freed the view, and the controller is looked up anew for each.
    for (QChar character : event->commitString()) {
        if (!self)
            return;
        if (TController* controller = CurrentController())
            controller->KeyPress(this, character);
    }
}

QVariant TInscriptionView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return m_caret;
    default: return TElementView::inputMethodQuery(query);
    }
}

// ---- TInscriptionRecepient --------------------------------------------------------------------

void TInscriptionRecepient::Notify(Notification& notification) {
    // The unchecked cast holds because CreateInscriptionView pairs this recipient with a
    // TInscriptionView.
    auto* view = static_cast<TInscriptionView*>(View());
    if (!view) {
        TElementViewRecepient::Notify(notification);
        return;
    }
    const auto refresh = [view] {
        view->update();
        if (view->CaretShown())
            view->UpdateCaret();
    };
    if (dynamic_cast<NTextRefresh*>(&notification)) {
        refresh();
    } else if (dynamic_cast<NChangeCaretPos*>(&notification)) {
        if (!view->CaretShown())
            return;
        TInscriptionElement* element = view->InscriptionElement();
        if (element && element->HasSelection()) {
            // A moved caret ends the selection, but the view's anchor is untouched, so KeyDown can
            // extend from it again after a Shift stroke.
            element->ClearSelection();
            view->repaint();
        }
        view->UpdateCaret();
    } else if (dynamic_cast<NChangeBounds*>(&notification)) {
        // Tested before the base handler: the element's new size is compared with the view's
        // present one, and the difference is gone once the view has taken its new bounds. A mere
        // move needs no new layout.
        if (view->ElementSizeChanged()) {
            view->InscriptionElement()->Calculator().Layout(view->PPI());
            refresh();
        }
        TElementViewRecepient::Notify(notification);
    } else if (const auto* frame = dynamic_cast<NElementViewFrame*>(&notification)) {
        view->Highlight(*frame);
    } else {
        TElementViewRecepient::Notify(notification);
    }
}

TElementView* CreateInscriptionView(TElement* element, QWidget* parent, int ppi) {
    auto* view = new TInscriptionView(parent);
    // The recipient goes to the element's registry, which owns it, while the view belongs to its
    // parent widget.
    SetUpView(view, element, ppi, std::make_unique<TInscriptionRecepient>(view));
    return view;
}
