/*
 * Draws an element once into an image and paints the widget from that image until it goes stale.
 * Notifications lead to Recalculate, which only marks the image and requests a repaint; the
 * drawing waits for the next call of Rendered, so several changes in a row cost one rendering.
 */
#include "RenderedElementView.h"

#include "model/CardThumbnail.h"
#include "model/Element.h"
#include "model/ElementNotifications.h"
#include "model/InscriptionElement.h"
#include "model/PictureElement.h"

#include "foundation/lib_MeasurementConvert.h"

#include <QPaintEvent>
#include <QPainter>

TRenderedElementView::TRenderedElementView(QWidget* parent) : TElementView(parent) {}

void TRenderedElementView::Recalculate() {
    m_valid = false;
    update();
}

const QImage& TRenderedElementView::Rendered() {
    // The size test also catches a resize that came without a Recalculate.
    if (m_valid && m_rendered.size() == size())
        return m_rendered;
    // At least one pixel each way, because QPainter cannot paint on a null image.
    m_rendered = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    m_rendered.fill(Qt::transparent);
    if (TElement* element = Element()) {
        QPainter painter(&m_rendered);
        const int ppi = PPI();
        // The element draws at its card position, so the negative offset brings its top-left
        // corner to the image's origin.
        DrawCardElement(*element, painter, ppi,
                        -QPoint(MmToPixels(element->Left(), ppi), MmToPixels(element->Top(), ppi)),
                        TDrawTarget::Screen);
    }
    m_valid = true;
    return m_rendered;
}

void TRenderedElementView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.drawImage(dirty, Rendered(), dirty);
}

// Picture, text and caret changes end here; a change of bounds marks the image stale and still
// goes on to the base class.
void TRenderedElementRecepient::Notify(Notification& notification) {
    auto* view = static_cast<TRenderedElementView*>(View());
    if (view && (dynamic_cast<NCalcPicture*>(&notification) || dynamic_cast<NTextRefresh*>(&notification) ||
                 dynamic_cast<NChangeCaretPos*>(&notification))) {
        view->Recalculate();
        return;
    }
    if (view && dynamic_cast<NChangeBounds*>(&notification))
        view->Recalculate();
    TElementViewRecepient::Notify(notification);
}

TElementView* CreateRenderedElementView(TElement* element, QWidget* parent, int ppi) {
    auto* view = new TRenderedElementView(parent);
    SetUpView(view, element, ppi, std::make_unique<TRenderedElementRecepient>(view));
    return view;
}
