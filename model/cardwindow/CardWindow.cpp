/*
 * Shows one card in a window of its own: it builds the card view and the parts around it, lays
 * them out, and hands clicks on to a commands object. The constructor only builds; OpenCardWindow
 * then sizes the window, lays it out, starts following the card and enters it in the windows list,
 * in that order. Changes of size, zoom, card view or montage desk end in LayoutCardView, which
 * works from the card panel outwards and notifies last. A recipient in the card's registry keeps
 * the control bar current until the card or the window ends.
 */
#include "CardWindow.h"

#include "ActivatingClicks.h"
#include "AdditionalPanel.h"
#include "CardWindowCommands.h"
#include "CardWindowControlBar.h"
#include "CardWindowFrame.h"
#include "ControllerStack.h"
#include "ElementView.h"
#include "ShadowPanel.h"
#include "SkinParts.h"

#include "resources/strings/CardWindowStrings.h"

#include "model/Card.h"
#include "model/CardHistory.h"
#include "model/Controller.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/elements/ElementNotifications.h"

#include "foundation/controls/CardWindowSkinFamilies.h"
#include "foundation/controls/HelpKeyword.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelScrollbar.h"
#include "foundation/controls/lib_FormsTools.h"
#include "foundation/controls/lib_ScrollBar.h"
#include "platform/Environment.h"
#include "platform/Numbers.h"

#include <QFrame>

#include <algorithm>

// Follows the card for its window: the name, the undo and redo hints, and the
// card's end (after which the window has no recipient to take off the card).
class TCardWindowFromCardRecepient : public TZRecepient {
public:
    TCardWindowFromCardRecepient(TCard* card, TCardWindowControlBar& bar, TZRecepient*& registered)
        : m_card(card), m_bar(bar), m_registered(registered) {}
    void Notify(Notification& notification) override {
        if (dynamic_cast<NDeletingElement*>(&notification)) {
            m_registered = nullptr;
        } else if (dynamic_cast<NCardNameChanged*>(&notification)) {
            m_bar.ShowCardName(m_card);
        } else if (const auto* state = dynamic_cast<NChangeUndoRedoState*>(&notification)) {
            m_bar.ShowUndoRedoState(state->canUndo, state->undoCaption, state->canRedo, state->redoCaption);
        }
    }

private:
    TCard* m_card;
    TCardWindowControlBar& m_bar;
    // Refers to the window's own m_cardRecepient, so clearing it in Notify tells the window's
    // destructor to leave the ended card alone.
    TZRecepient*& m_registered;
};

namespace {

constexpr int kLargeFontPixelsPerInch = 110;
// Room the vertical scroll bar leaves for the window's top-right corner.
constexpr int kScrollerCornerRoom = 48;

// No widget counts as width 0, so a closed montage desk takes no room in the card panel.
int WidthOf(const QWidget* widget) {
    return widget ? widget->width() : 0;
}

} // namespace

// One set of hooks shared by all card windows, made at the first call. The windows read a hook
// each time they need it, so one set later also serves windows already open.
TCardWindowParts& CardWindowParts() {
    static TCardWindowParts parts;
    return parts;
}

// ---- Construction --------------------------------------------------------------

TCardWindow::TCardWindow(TCard* card, QWidget* parent)
    : QWidget(parent), m_card(card), m_registry(std::make_unique<TZNotificationRegistry>()),
      m_controllers(std::make_unique<TControllerStack>(std::make_unique<TController>())) {
    setObjectName(QStringLiteral("TCardWindow"));
    setMinimumHeight(kCardWindowMinHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, SkinPalette::kSteel.QtColor());
    palette.setColor(QPalette::WindowText, SkinPalette::kNavy.QtColor());
    setPalette(palette);
    setFont(SkinFont(-16, Env::screenPixelsPerInch() <= kLargeFontPixelsPerInch));
    SetHelpKeyword(this, sCardWindowHelpKeyword());

    m_holder = SkinPicture(this, "holder", SkinFamilies::CardWindow::kHolder, true);
    m_cardPanel = new QFrame(m_holder);
    m_cardPanel->setObjectName(QStringLiteral("card_panel"));
    m_cardPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_cardPanel->setLineWidth(1);
    // Stays hidden until OpenCardWindow shows it, just before the first full layout there.
    m_cardPanel->hide();
    m_frame = std::make_unique<TCardWindowFrame>(this);
    m_shadow = std::make_unique<TShadowPanel>(this);
    m_controlBar = std::make_unique<TCardWindowControlBar>(this);
    m_controlBar->ShowZoom(m_zoom);
    m_clicks = std::make_unique<TActivatingClicks>(this);

    CreateCardView(Env::screenPixelsPerInch());
    m_sidePanel = CreateAdditionalPanel(this);
    m_sidePanel->show();
    m_scroll = new TScrollAllContentHandler(m_holder, QStringLiteral("SCROLL_BR_WORK_WINDOW"));
    m_scroll->CenterContent = true;
    m_controlBar->ShowCardName(m_card);

    // Made after the parts, which then get their actions through the Attach calls below.
    m_commands = std::make_unique<TCardWindowCommands>(this);
    m_frame->Attach(*m_commands);
    m_controlBar->Attach(*m_commands);
    m_commands->Attach(*m_sidePanel);
    // One movement object, with the window as its target, serves the frame, the holder and the
    // control bar.
    auto* movement = new THorisontalAndVerticalMovement(this);
    movement->SetTarget(this);
    m_frame->MoveWith(*movement);
    m_holder->OnMouseDown = movement->MouseDownHandler();
    m_holder->OnMouseMove = movement->MouseMoveHandler();
    m_controlBar->MoveWith(*movement);
}

TCardWindow::~TCardWindow() {
    // Set first: a layout asked for during the steps below must return early, as it would end by
    // notifying through a registry that is already gone.
    m_destroying = true;
    m_controllers.reset();
    m_registry->NotifyAll(std::make_unique<NCardWindowDeleted>());
    m_registry.reset();
    // The recipient is null when FollowCard never ran or when the card ended first; in both cases
    // there is nothing to take off.
    if (m_cardRecepient && m_card)
        m_card->Registry().Unregister(m_cardRecepient);
    m_cardRecepient = nullptr;
    // Done here, while this is still a whole card window, so that listeners of NWindowDeleted can
    // use it. A window the list has already forgotten is passed over without a notification, and
    // the base destructor then finds nothing left to remove.
    if (TWindowsList* list = WindowsList())
        list->Remove(this);
}

void TCardWindow::CreateCardView(int ppi) {
    // The view class is looked up by the card's class name, so RegisterViewClasses must have run
    // before a window is constructed.
    Check(IsViewClassRegistered(m_card->ClassName()), "the card has a view class");
    m_cardView = static_cast<TCardView*>(CreateViewForElement(m_card, m_cardPanel, ppi));
    m_cardView->move(kCardPanelMargin, kCardPanelMargin);
    m_cardView->show();
}

void TCardWindow::FollowCard() {
    m_cardRecepient = m_card->Registry().Register(
        std::make_unique<TCardWindowFromCardRecepient>(m_card, *m_controlBar, m_cardRecepient));
    // The recipient hears only of later changes, so the present undo and redo state is shown once
    // by hand. A card without a history leaves the buttons as they are.
    m_history = GetCardHistory(m_card);
    if (m_history)
        m_controlBar->ShowUndoRedoState(m_history->UndoCount() > 0, m_history->UndoCaption(),
                                        m_history->RedoCount() > 0, m_history->RedoCaption());
}

// ---- TCardWindowBase --------------------------------------------------------------

void TCardWindow::BringToFront() { raise(); }

// Only direct children are switched; Qt carries the state down to their descendants. The window
// itself stays enabled in both routines, and that is what lets TActivatingClicks receive a click
// on a window that is not current.
void TCardWindow::EnableControls() {
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            widget->setEnabled(true);
}

void TCardWindow::DisableControls() {
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            widget->setEnabled(false);
}

void TCardWindow::RebuildCardView() {
    // The old view's resolution is kept, so the zoom survives the rebuild. Without a view it comes
    // from the zoom: 1.5 on a screen of 96 gives 144.
    const int ppi = m_cardView ? m_cardView->PPI() : Round(m_zoom * Env::screenPixelsPerInch());
    // The keyboard that was on the card stays on it: the window keeps it
    // while the card view is made anew.
    const bool focused = HandFocusOver(m_cardView, this);
    if (m_cardView) {
        TCardView* old = m_cardView;
        old->hide();
        delete old;
    }
    CreateCardView(ppi);
    LayoutCardView();
    LoadShadowPicture();
    // Asked again because the focus may have moved elsewhere during the rebuild; then it is left
    // there.
    if (focused && hasFocus())
        m_cardView->setFocus(Qt::OtherFocusReason);
}

void TCardWindow::ReleaseWindow() {
    hide();
    if (m_released)
        return;
    // Guards the deferred deletion: a second call hides the window again but schedules nothing
    // more. deleteLater lets the caller's event finish first, which matters when the call comes
    // from within the cards list's broadcast.
    m_released = true;
    deleteLater();
}

// ---- Controllers --------------------------------------------------------------------

void TCardWindow::PushController(TController* controller) { m_controllers->Push(controller); }

void TCardWindow::PushController(std::unique_ptr<TController> controller) { m_controllers->Push(std::move(controller)); }

std::unique_ptr<TController> TCardWindow::PopController() { return m_controllers->Pop(); }

TController* TCardWindow::TopController() const { return m_controllers->Top(); }

int TCardWindow::CurrentLayerIndex() const {
    // The desk's layer counts only while a desk is open, the hook is set and its answer is not
    // negative. Otherwise the last layer is taken: 2 for a card of three layers, -1 for a card
    // with none.
    const auto& layerOf = CardWindowParts().montageDeskLayer;
    if (m_montageDesk && layerOf) {
        const int layer = layerOf(m_montageDesk);
        if (layer >= 0)
            return layer;
    }
    return m_card->LayerCount() - 1;
}

// ---- Zoom and layout --------------------------------------------------------------

void TCardWindow::ZoomIn() {
    // Below twice the least zoom, one step lands exactly on twice the least: were kMinZoom 0.1,
    // both 0.1 and 0.15 would go to 0.2. From there on kZoomStep is added, up to the limit SetZoom
    // sets.
    SetZoom(m_zoom < 2 * kMinZoom ? 2 * kMinZoom : m_zoom + kZoomStep);
}

void TCardWindow::ZoomOut() { SetZoom(m_zoom - kZoomStep); }

void TCardWindow::SetZoom(double zoom) {
    // Every zoom passes through this clamp, so callers may ask for values out of range; the
    // control bar then shows the zoom in force, not the one asked for.
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (m_cardView)
        m_cardView->SetPPI(Round(m_zoom * Env::screenPixelsPerInch()));
    m_controlBar->ShowZoom(m_zoom);
    LayoutCardView();
}

void TCardWindow::UpdateCardPanelWidth() {
    if (!m_cardView)
        return;
    // Changes the width alone and keeps the height. The shadow and the side panel are not placed
    // again and no notification goes out; LayoutCardView does all that.
    m_cardPanel->resize(WidthOf(m_montageDesk) + m_cardView->width() + 2 * kCardPanelMargin, m_cardPanel->height());
    if (m_scroll)
        m_scroll->Update();
}

void TCardWindow::LayoutCardView() {
    if (!m_cardView || m_destroying)
        return;
    // 1, 2: the card panel around the card view.
    m_cardPanel->resize(WidthOf(m_montageDesk) + m_cardView->width() + 2 * kCardPanelMargin,
                        m_cardView->height() + 2 * kCardPanelMargin);
    m_cardView->move(kCardPanelMargin, kCardPanelMargin);
    // 3: the montage desk to the right of the card.
    if (m_montageDesk) {
        // The desk keeps its own width, which the panel's width above already includes, and takes
        // its top and height from the card view.
        m_montageDesk->setGeometry(m_cardView->x() + m_cardView->width(), m_cardView->y(), m_montageDesk->width(),
                                   m_cardView->height());
        m_montageDesk->show();
    }
    // 4: the shadow peeks out at the top right, behind the card panel.
    m_shadow->Place(m_cardPanel->geometry(), m_zoom);
    // 5: the scroll bars; the vertical one keeps clear of the window's corner.
    if (m_scroll) {
        m_scroll->Update();
        // The shift counts from where Update has just left the bar: one at y 0 with height 400
        // ends at y 48 with height 352. A bar shorter than 48 gets height 0, not a negative one.
        if (TVelCustomScroller* bar = m_scroll->VerticalScroller())
            bar->SetBounds(bar->x(), bar->y() + kScrollerCornerRoom, bar->width(),
                           std::max(0, bar->height() - kScrollerCornerRoom));
    }
    // 6: the side panel in the content area's bottom-right corner.
    if (m_sidePanel) {
        // Measured in the holder's coordinates. A visible scroll bar moves the corner in to its
        // own edge, so the side panel does not cover it.
        int right = m_holder->width(), bottom = m_holder->height();
        if (m_scroll && m_scroll->VerticalScroller() && m_scroll->VerticalScroller()->isVisible())
            right = m_scroll->VerticalScroller()->x();
        if (m_scroll && m_scroll->HorizontalScroller() && m_scroll->HorizontalScroller()->isVisible())
            bottom = m_scroll->HorizontalScroller()->y();
        // The side panel is a child of the window, not of the holder, so the corner is translated
        // before use.
        const QPoint corner = m_holder->mapTo(this, QPoint(right, bottom));
        m_sidePanel->move(corner.x() - m_sidePanel->width(), corner.y() - m_sidePanel->height());
        m_sidePanel->raise();
    }
    // Sent last, so listeners read final positions. It goes out after each full layout, even one
    // that moved nothing.
    m_registry->NotifyAll(std::make_unique<NCardWindowCardViewPositionChanged>());
}

void TCardWindow::LoadShadowPicture() {
    m_shadow->Load();
}

void TCardWindow::SetMontageDeskOpen(bool open) {
    const auto& create = CardWindowParts().createMontageDesk;
    // Asking for the state the desk is already in, or opening without a hook, changes no desk and
    // only lays out again.
    if (open && !m_montageDesk && create) {
        m_montageDesk = create(this, m_cardPanel);
    } else if (!open && m_montageDesk) {
        QWidget* desk = m_montageDesk;
        // Cleared before the desk goes, so the layout below no longer reserves its width. The desk
        // itself lives until control returns to the event loop, so a handler of its own may ask
        // for the closing.
        m_montageDesk = nullptr;
        desk->hide();
        desk->deleteLater();
    }
    LayoutCardView();
}

void TCardWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Laid out for the size the event came with: the control bar may raise
    // the window's least width, and growing to it comes as an event of its own.
    const QSize size = this->size();
    // The control bar goes first because the frame is placed with the value it returns.
    const int bar = m_controlBar->Place(size);
    m_frame->Place(size, m_holder, bar);
    // The window's shape: the rounded corners cut away.
    QRegion shape(0, 0, size.width(), size.height());
    m_frame->CutShape(shape);
    m_controlBar->CutShape(shape);
    // Replaces the whole mask, so both parts must have made their cuts in the shape by now.
    setMask(shape);
    LayoutCardView();
    m_frame->ShowMaximizeButton();
}

void TCardWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    m_frame->ShowMaximizeButton();
}

// ---- Commands and parts --------------------------------------------------------------

void TCardWindow::CloseClick() {
    m_commands->Close();
}

void TCardWindow::UndoClick() {
    m_commands->Undo();
}

void TCardWindow::NewWindowClick() {
    m_commands->NewWindow();
}

void TCardWindow::DuplicateClick() {
    m_commands->Duplicate();
}

void TCardWindow::ThrowOutClick() {
    m_commands->ThrowOut();
}

void TCardWindow::QuickSaveClick() {
    m_commands->QuickSave();
}

void TCardWindow::SaveThumbnailReporting() {
    m_commands->SaveThumbnail();
}

QWidget* TCardWindow::ShadowPanel() const {
    return m_shadow->Panel();
}

TVelCImage* TCardWindow::ShadowImage() const {
    return m_shadow->Image();
}

QWidget* TCardWindow::ControlPanel() const {
    return m_controlBar->Panel();
}

TVelElIntegerEdit* TCardWindow::ScaleEdit() const {
    return m_controlBar->ScaleEdit();
}

TElEdit* TCardWindow::CardNameEdit() const {
    return m_controlBar->CardNameEdit();
}

TVelImgBtn* TCardWindow::UndoButton() const {
    return m_controlBar->UndoButton();
}

TVelImgBtn* TCardWindow::RedoButton() const {
    return m_controlBar->RedoButton();
}

TVelImgBtn* TCardWindow::MaximizeButton() const {
    return m_frame->MaximizeButton();
}

bool TCardWindow::ControlBarWrapped() const {
    return m_controlBar->Wrapped();
}

// ---- Opening ----------------------------------------------------------------------------

QRect CascadedWindowBounds(const QRect& from, const QRect& area) {
    // One step down and to the right of the window it comes from, reaching
    // to the area's bottom-right corner; back at the area's corner when the
    // cascade has grown too deep to leave a window of half the area.
    constexpr int kStep = 24;
    const QPoint at = from.topLeft() + QPoint(kStep, kStep);
    const QRect next(at, area.bottomRight());
    // In an area of 1000 by 800 at (0, 0), a window at (0, 0) is followed by one at (24, 24) of
    // 976 by 776. After one at (384, 384) the next would be only 392 high, less than 400, so the
    // whole area is used again.
    if (next.width() < area.width() / 2 || next.height() < area.height() / 2)
        return area;
    return next;
}

TCardWindow* CurrentCardWindow() {
    const TWindowsList* list = WindowsList();
    // The cast gives none both when no window is current and when the current one is of another
    // class.
    return list ? dynamic_cast<TCardWindow*>(list->CurrentWindow()) : nullptr;
}

void RemoveControllerFromWindows(TController* controller) {
    // Goes through every window in the list, not just the current one, as the same controller may
    // sit in several stacks.
    if (const TWindowsList* list = WindowsList())
        for (int i = 0; i < list->Count(); ++i)
            if (auto* window = dynamic_cast<TCardWindow*>(list->GetWindow(i)))
                window->Controllers().Remove(controller);
}

TCardWindow* CardWindowOf(QWidget* widget) {
    // The walk starts at the widget itself, so a card window is its own answer; a null widget
    // gives none.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* window = qobject_cast<TCardWindow*>(w))
            return window;
    return nullptr;
}

TController* CurrentController() {
    const TCardWindow* window = CurrentCardWindow();
    return window ? window->TopController() : nullptr;
}

TCardWindow* OpenCardWindow(TCard* card) {
    const auto& workArea = ModelHooks().workbench.workArea;
    QWidget* area = workArea ? workArea() : nullptr;
    if (!card || !area)
        return nullptr;
    // Must precede the constructor, which creates the card view at once and checks that its class
    // is registered.
    RegisterViewClasses();
    auto* window = new TCardWindow(card, area);
    window->setGeometry(0, 0, area->width(), area->height());
    TWindowsList* list = WindowsList();
    // While the list is hidden the new window stays hidden too, but it is still laid out, added
    // and made current below.
    if (!list || !list->IsHidden())
        window->show();
    window->LoadShadowPicture();
    window->CardPanel()->show();
    // Laid out explicitly, since a window left hidden has not yet had the resize event that would
    // do it.
    window->LayoutCardView();
    // Comes before Add, which notifies listeners and may change the current card; by then the
    // control bar already follows the card.
    window->FollowCard();
    if (list)
        list->Add(window);
    return window;
}
