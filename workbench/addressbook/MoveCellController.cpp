#include "MoveCellController.h"

#include "AddressSlip.h"
#include "AddressSlipView.h"
#include "SlipCellView.h"
#include "SlipToCard.h"

#include "model/WindowsList.h"
#include "model/cardwindow/CardWindow.h"
#include "model/cardwindow/ElementView.h"
#include "resources/strings/StartupStrings.h"
#include "workbench/mainpanel/ScreenCursors.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>

#include <memory>

// ---------------------------------------------------------------------------
// TMoveCellForm

TMoveCellForm::TMoveCellForm() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TMoveCellForm"));
    setWindowTitle(sApplicationTitle());
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
}

void TMoveCellForm::mouseMoveEvent(QMouseEvent* event) {
    MoveCellController().Move(event->globalPosition().toPoint());
}

void TMoveCellForm::mouseReleaseEvent(QMouseEvent* event) {
    MoveCellController().Drop(event->globalPosition().toPoint());
}

// ---------------------------------------------------------------------------

TCellDropTarget CellDropTargetAt(QPoint screenPoint) {
    TCellDropTarget target;
    if (TAddressSlipView* contact = ContactWindowAt(screenPoint)) {
        target.kind = TCellDropKind::Contact;
        target.contactWindow = contact;
        return target;
    }
    TWindowsList* windows = WindowsList();
    auto* window = windows ? dynamic_cast<TCardWindow*>(windows->CurrentWindow()) : nullptr;
    TCardView* view = window ? window->CardView() : nullptr;
    if (view && view->isVisible()) {
        const QRect shown = view->visibleRegion().boundingRect();
        if (shown.contains(view->mapFromGlobal(screenPoint))) {
            target.kind = TCellDropKind::Card;
            target.cardWindow = window;
        }
    }
    return target;
}

// ---------------------------------------------------------------------------
// TMoveCellController

TMoveCellController::~TMoveCellController() {
    Cancel();
}

void TMoveCellController::Start(TSlipCellView* cell, QPoint grab, QPoint screenMouse) {
    if (m_cell || !cell || !cell->Holder() || !cell->Window())
        return;
    m_cell = cell;
    m_holder = cell->Holder();
    m_formerParent = m_holder->parentWidget();
    m_formerPlace = m_holder->pos();
    m_grab = grab;
    m_form = new TMoveCellForm();
    m_form->resize(m_holder->size());
    m_holder->setParent(m_form);
    m_holder->move(0, 0);
    m_holder->show();
    m_form->move(screenMouse - m_grab);
    m_form->show();
    m_form->raise();
    m_form->grabMouse();
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    m_cursorSet = true;
    cell->Window()->ArrangeCells();
    Move(screenMouse);
}

void TMoveCellController::Move(QPoint screenMouse) {
    if (!m_cell || !m_form)
        return;
    m_form->move(screenMouse - m_grab);
    const TCellDropTarget target = CellDropTargetAt(screenMouse);
    m_kind = target.kind;
    m_target = target.contactWindow;
    const QCursor cursor = m_kind == TCellDropKind::Contact ? QCursor(Qt::ArrowCursor)
                           : m_kind == TCellDropKind::Card  ? QCursor(Qt::DragMoveCursor)
                                                            : ScreenCursor(crDelete);
    if (m_cursorSet)
        QGuiApplication::changeOverrideCursor(cursor);
}

void TMoveCellController::EndDrag() {
    if (m_form)
        m_form->hide();
    if (m_holder && m_formerParent) {
        m_holder->setParent(m_formerParent);
        m_holder->move(m_formerPlace);
        m_holder->show();
    } else if (m_holder && m_form && m_holder->parentWidget() == m_form) {
        // The window it came from is gone: the frame goes with the form.
        m_holder->setParent(nullptr);
        m_holder->deleteLater();
    }
    if (m_cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    if (m_form) {
        m_form->releaseMouse();
        m_form->deleteLater();
    }
    m_form = nullptr;
    m_holder = nullptr;
    m_formerParent = nullptr;
}

void TMoveCellController::Drop(QPoint screenMouse) {
    if (!m_cell)
        return;
    const TCellDropTarget target = CellDropTargetAt(screenMouse);
    m_kind = target.kind;
    m_target = target.contactWindow;
    QPointer<TSlipCellView> cell = m_cell;
    QPointer<TAddressSlipView> source = cell->Window();
    EndDrag();
    m_cell = nullptr;
    if (!cell || !source || !source->Slip())
        return;
    TAddressSlip* slip = source->Slip();
    const QString name = cell->CellName();
    switch (target.kind) {
    case TCellDropKind::Outside: slip->DeleteCell(name); break;
    case TCellDropKind::Contact: {
        TAddressSlipView* into = target.contactWindow;
        const int y = into->Holder()->mapFromGlobal(screenMouse).y();
        if (into == source)
            slip->MoveCell(name, into->CellNameAtY(y, name));
        else if (into->Slip())
            into->Slip()->SetCell(name, slip->GetCellValue(name), into->CellNameAtY(y));
        break;
    }
    case TCellDropKind::Card:
        DropCellOnCard(*slip, name, *target.cardWindow, target.cardWindow->CardView()->mapFromGlobal(screenMouse));
        break;
    }
    if (source)
        source->ArrangeCells();
}

void TMoveCellController::Cancel() {
    if (!m_cell && !m_form)
        return;
    QPointer<TAddressSlipView> source = m_cell ? m_cell->Window() : nullptr;
    EndDrag();
    m_cell = nullptr;
    if (source)
        source->ArrangeCells();
}

void TMoveCellController::Forget(TSlipCellView* cell) {
    if (cell && m_cell == cell)
        Cancel();
}

TMoveCellController& MoveCellController() {
    static std::unique_ptr<TMoveCellController> controller;
    if (!controller) {
        controller = std::make_unique<TMoveCellController>();
        // A drag still under way when the program ends puts its cell back
        // while the windows are whole.
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { MoveCellController().Cancel(); });
    }
    return *controller;
}
