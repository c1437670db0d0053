/*
 * Paints a picture element from a cached image, so that a repaint costs no rendering.
 * Notifications reach the recipient, which decides between a new rendering, a highlight change and
 * the base class's handling. RenderPicture refills the cache from the element or, in live resize,
 * from a kept copy, and the caller then asks for the repaint.
 */
#include "PictureView.h"

#include "model/ModelHooks.h"
#include "model/elements/ElementNotifications.h"
#include "model/pictures/PictureElement.h"
#include "resources/strings/PictureStrings.h"

#include "foundation/lib_MeasurementConvert.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

TPictureView::TPictureView(QWidget* parent) : TElementView(parent) {}

TPictureElement* TPictureView::PictureElement() const {
    return dynamic_cast<TPictureElement*>(Element());
}

void TPictureView::RenderPicture() {
    const TPictureElement* element = PictureElement();
    if (!element) {
        m_picture = QImage();
        return;
    }
    TFastDIB rendered;
    // An empty kept bitmap, left when live resize began without a picture, falls through to the
    // full rendering.
    if (m_liveResize && !m_kept.IsEmpty()) {
        // Sizes that round to 0 pixels become 1, so the bitmap has at least one pixel each way.
        const int width = std::max(1, MmToPixels(element->Width(), PPI()));
        const int height = std::max(1, MmToPixels(element->Height(), PPI()));
        rendered = TFastDIB(width, height, 32);
        rendered.ResizeNearest(m_kept);
    } else {
        // The zero timer runs from the event loop with this view as its context, so the call
        // lapses if the view is destroyed first.
        if (element->RenderBitmap(rendered, PPI()) == TPictureElement::TFormOutcome::LeftOut)
            QTimer::singleShot(0, this, &TPictureView::GiveUpUnreadableForm);
        ++m_fullRenders;
    }
    m_picture = rendered.IsEmpty() ? QImage() : rendered.ToQImage();
}

void TPictureView::GiveUpUnreadableForm() {
    // Told once: the first view to get here switches the form off, which
    // renders every view of the element again, without it.
    TPictureElement* element = PictureElement();
    if (!element || !element->Form().formed)
        return;
    ShowModelMessage(sCustomShapesError());
    element->SetFormed(false);
}

void TPictureView::SetLiveResize(bool on) {
    if (on == m_liveResize)
        return;
    m_liveResize = on;
    if (on) {
        // Every later rescale starts from this copy, not from the last rescaled picture, so
        // nearest-neighbour losses don't add up.
        m_kept = m_picture.isNull() ? TFastDIB() : TFastDIB::FromQImage(m_picture).ConvertedTo(32);
        return;
    }
    // The mode flag is already off here, which sends RenderPicture down the full branch.
    RenderPicture();
    update();
    m_kept = TFastDIB();
}

bool TPictureView::CopyToClipboard() {
    if (!TElementView::CopyToClipboard())
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard owns what it holds: the element's formats go into a new
    // set together with the picture.
    auto* data = new QMimeData;
    // The formats are copied before setMimeData below, which replaces the clipboard's present
    // data.
    if (const QMimeData* element = clipboard->mimeData())
        for (const QString& format : element->formats())
            data->setData(format, element->data(format));
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, and the picture may not cover them all.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.drawImage(0, 0, m_picture);
    }
    data->setImageData(image);
    clipboard->setMimeData(data);
    return true;
}

void TPictureView::Highlight(const NElementViewFrame& frame) {
    m_highlight.Apply(frame);
    update();
}

void TPictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRect(event->rect());
    // The card and the lower views are on the screen already: the picture
    // goes over them with its transparency.
    if (!m_picture.isNull())
        painter.drawImage(0, 0, m_picture);
    // Drawn last, so the frame lies over the picture.
    m_highlight.Draw(painter, size());
}

// ---- TPictureRecepient ----------------------------------------------------------

void TPictureRecepient::Notify(Notification& notification) {
    // The cast relies on this recipient being made for a TPictureView, as CreatePictureView does.
    auto* view = static_cast<TPictureView*>(View());
    if (!view) {
        TElementViewRecepient::Notify(notification);
        return;
    }
    if (dynamic_cast<NCalcPicture*>(&notification)) {
        view->RenderPicture();
        view->update();
    } else if (dynamic_cast<NChangeBounds*>(&notification)) {
        // A change that keeps the size, such as a plain move, reuses the cached picture.
        if (view->ElementSizeChanged()) {
            view->RenderPicture();
            view->update();
            TElementViewRecepient::Notify(notification);
            view->update();
        } else {
            TElementViewRecepient::Notify(notification);
        }
    } else if (const auto* frame = dynamic_cast<NElementViewFrame*>(&notification)) {
        view->Highlight(*frame);
    } else {
        TElementViewRecepient::Notify(notification);
    }
}

TElementView* CreatePictureView(TElement* element, QWidget* parent, int ppi) {
    auto* view = new TPictureView(parent);
    SetUpView(view, element, ppi, std::make_unique<TPictureRecepient>(view));
    // Rendering needs the element and resolution, so it follows SetUpView.
    view->RenderPicture();
    return view;
}
