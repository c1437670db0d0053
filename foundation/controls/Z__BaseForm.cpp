#include "Z__BaseForm.h"

#include "ControlAlign.h"

#include <QEvent>
#include <QResizeEvent>

TZCustomForm::TZCustomForm(QWidget* owner) : QWidget(owner, Qt::Window) {}

void TZCustomForm::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, std::max(0, width), std::max(0, height));
    // A hidden window gets its resize event only when shown: place the
    // children and run the hook now.
    RealignChildren(this);
    if (size() != m_laidOutSize)
        RunLayoutHook();
}

void TZCustomForm::RunLayoutHook() {
    if (m_creating)
        return;
    m_laidOutSize = size();
    AdjustLayout();
}

bool TZCustomForm::event(QEvent* event) {
    if (event->type() == QEvent::Polish)
        m_creating = false;
    return QWidget::event(event);
}

void TZCustomForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A hidden window's resize arrives when it is shown, and showing runs
    // the hook anyway; SetBounds runs it for changes made while hidden.
    if (isVisible() && size() != m_laidOutSize)
        RunLayoutHook();
}

void TZBaseForm::setVisible(bool visible) {
    TZCustomForm::setVisible(visible);
    if (visible)
        RunLayoutHook();
}
