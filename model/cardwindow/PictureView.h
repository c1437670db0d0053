#pragma once
// The view of a picture element. It keeps the element's finished picture at
// the view's resolution (colour pass, effects, shape, shadow) and draws it
// with its transparency over whatever lies below it: the widget system has
// painted the card and the lower element views there first. While its element
// is highlighted (the montage desk, a resize) a dashed frame in the layer's
// colour runs around its edge.
//
// While the user resizes the picture the view is in live-resize mode: each
// bounds change only rescales the last full rendering, nearest neighbour; the
// full rendering runs again when live resize ends.
//
// A picture whose form file cannot be read is shown without it; the view then
// tells the user and switches the element's "formed" off, a change saved with
// the card.
//
// GUI thread only.

#include "ElementView.h"

#include "platform/Bitmap.h"

#include <QImage>

class TPictureElement;

class TPictureView : public TElementView {
    Q_OBJECT
public:
    explicit TPictureView(QWidget* parent = nullptr);

    TPictureElement* PictureElement() const;

    // Makes the shown picture again: rendered by the element, or in live
    // resize rescaled from the kept rendering.
    void RenderPicture();
    // Nothing when unchanged. On keeps the present rendering; off renders in
    // full, repaints and drops the kept one.
    void SetLiveResize(bool on);
    bool LiveResize() const { return m_liveResize; }

    // The element, then the picture as an image of the view's size.
    bool CopyToClipboard() override;

    // The dashed frame while the element is highlighted.
    void Highlight(const NElementViewFrame& frame);
    bool Highlighted() const { return m_highlight.On(); }

    // What the view shows, with its transparency.
    const QImage& Picture() const { return m_picture; }
    // How often the element rendered the picture in full, for the tests and
    // the benchmarks.
    int FullRenderCount() const { return m_fullRenders; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // A form that could not be read was left out of the rendering: the user
    // is told, and the element's "formed" goes off (once the notification
    // that asked for the rendering is over).
    void GiveUpUnreadableForm();

    QImage m_picture;
    TFastDIB m_kept; // the last full rendering, in live resize only
    bool m_liveResize = false;
    TViewHighlight m_highlight;
    int m_fullRenders = 0;
};

class TPictureRecepient : public TElementViewRecepient {
public:
    using TElementViewRecepient::TElementViewRecepient;
    void Notify(Notification& notification) override;
};

// The creator registered for "TPictureElement": ends by rendering the picture.
TElementView* CreatePictureView(TElement* element, QWidget* parent, int ppi);
