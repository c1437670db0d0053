#pragma once
// The view of a picture or an inscription: it shows what the element draws
// at the view's resolution (the picture with its effects, shape and shadow;
// the formatted text), kept as one picture that is made again only when the
// element recalculates, its text or caret changes, or its size or the
// resolution changes. Overlapping views show through each other where the
// element leaves the card uncovered.
//
// GUI thread only.

#include "ElementView.h"

#include <QImage>

class TRenderedElementView : public TElementView {
    Q_OBJECT
public:
    explicit TRenderedElementView(QWidget* parent = nullptr);
    // The kept picture is out of date; the view repaints.
    void Recalculate();
    // The picture the view shows, made when out of date.
    const QImage& Rendered();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_rendered;
    bool m_valid = false;
};

class TRenderedElementRecepient : public TElementViewRecepient {
public:
    using TElementViewRecepient::TElementViewRecepient;
    void Notify(Notification& notification) override;
};

// The creator registered for the picture and inscription elements.
TElementView* CreateRenderedElementView(TElement* element, QWidget* parent, int ppi);
