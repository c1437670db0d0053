/*
 * Builds a tree of widgets that mirrors a tree of elements and keeps the two in step. A creator
 * registered under the element's class name makes each view, and BuildChildViews repeats this for
 * the children. A recipient registered on the element then carries its changes to the view:
 * bounds, added children, stacking order and deletion. Input goes the other way, from the widget
 * events to the controller on top of the current card window's stack. The card's view adds a
 * background picture and thumbnails, which its own recipient refreshes.
 */
#include "ElementView.h"

#include "CardWindow.h"
#include "InscriptionView.h"
#include "PictureView.h"

#include "model/Card.h"
#include "model/Controller.h"
#include "model/elements/Element.h"
#include "model/elements/ElementNotifications.h"

#include "foundation/controls/VelCImage.h"
#include "foundation/lib_MeasurementConvert.h"
#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "platform/Errors.h"
#include "platform/codecs/JpegFile.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <map>

namespace {

std::map<QString, TViewCreator>& ViewClasses() {
    static std::map<QString, TViewCreator> classes;
    return classes;
}

struct THook {
    TViewHook hook;
    QPointer<QObject> owner;
};
THook g_createdHook;
THook g_deletingHook;

void CallHook(const THook& hook, TElementView* view) {
    // The owner is a QPointer: once it is destroyed the hook is still called, but with a null
    // owner.
    if (hook.hook)
        hook.hook(hook.owner, view);
}

const QColor kPlainViewColor = ToQColor(8421504);

// The controller that takes the input of every view: the top of the current
// card window's stack. None without a card window.
TController* InputController() { return CurrentController(); }

// The element and the resolution must be set before the background is rendered, since
// UpdateBackground reads both.
TElementView* CreateCardView(TElement* element, QWidget* parent, int ppi) {
    auto* view = new TCardView(parent);
    SetUpView(view, element, ppi, std::make_unique<TCardRecepient>(view));
    view->UpdateBackground();
    view->BuildChildViews();
    return view;
}

} // namespace

// ---- Registry --------------------------------------------------------------

void SetUpView(TElementView* view, TElement* element, int ppi, std::unique_ptr<TElementViewRecepient> recepient) {
    Check(element != nullptr, "a view is made for an element");
    // The order matters: AttachRecepient requires the element, and the resolution is set while
    // there is no recipient yet, so SetPPI does not lay the view out before the single
    // SetBoundsFromElement at the end.
    view->SetElement(element);
    view->SetPPI(ppi);
    view->AttachRecepient(std::move(recepient));
    view->SetBoundsFromElement();
}

void RegisterViewClass(const QString& className, TViewCreator creator) {
    Check(!IsViewClassRegistered(className), "a view class is registered once");
    ViewClasses().emplace(className, std::move(creator));
}

bool IsViewClassRegistered(const QString& className) { return ViewClasses().count(className) > 0; }

void RegisterViewClasses() {
    if (!IsViewClassRegistered(QStringLiteral("TCard")))
        RegisterViewClass(QStringLiteral("TCard"), CreateCardView);
    if (!IsViewClassRegistered(QStringLiteral("TPictureElement")))
        RegisterViewClass(QStringLiteral("TPictureElement"), CreatePictureView);
    if (!IsViewClassRegistered(QStringLiteral("TInscriptionElement")))
        RegisterViewClass(QStringLiteral("TInscriptionElement"), CreateInscriptionView);
}

TElementView* CreateViewForElement(TElement* element, QWidget* parent, int ppi) {
    Check(element != nullptr, "a view is made for an element");
    const auto it = ViewClasses().find(element->ClassName());
    TElementView* view = nullptr;
    if (it != ViewClasses().end()) {
        view = it->second(element, parent, ppi);
    } else {
        // An element of an unregistered class gets a plain view without a recipient, which does
        // not follow later changes of the element. Its bounds are left to the caller.
        view = new TElementView(parent);
        view->SetPPI(ppi);
    }
    // The plain view receives its element only here; for a registered class this repeats what
    // SetUpView did.
    view->SetElement(element);
    if (TElementViewRecepient* recepient = view->Recepient())
        recepient->SetView(view);
    return view;
}

void SetViewCreatedHook(TViewHook hook, QObject* owner) { g_createdHook = {std::move(hook), owner}; }

void SetViewDeletingHook(TViewHook hook, QObject* owner) { g_deletingHook = {std::move(hook), owner}; }

// ---- TViewHighlight -----------------------------------------------------------

void TViewHighlight::Apply(const NElementViewFrame& frame) {
    // Highlights nest: after two requests to switch on and one to switch off the count is 1. A
    // surplus switch off stops at 0, so it cannot swallow the next switch on. The latest switch on
    // decides the colour.
    if (frame.highlight) {
        ++m_count;
        m_color = frame.color;
    } else {
        m_count = std::max(0, m_count - 1);
    }
}

void TViewHighlight::Draw(QPainter& painter, QSize size) const {
    if (!On() || size.width() <= 0 || size.height() <= 0)
        return;
    QPen pen(m_color, 1, Qt::DashLine);
    pen.setCapStyle(Qt::FlatCap);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    // Through the centres of the outermost rows and columns.
    painter.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    painter.restore();
}

// ---- Focus -----------------------------------------------------------------

bool HoldsFocus(const QWidget* widget) {
    // Focus on a descendant counts too, such as an editor inside the widget.
    const QWidget* focus = QApplication::focusWidget();
    return widget && focus && (focus == widget || widget->isAncestorOf(focus));
}

// Moves the focus only when the leaving widget holds it, so focus elsewhere is not stolen. Returns
// whether it moved.
bool HandFocusOver(const QWidget* leaving, QWidget* keeper) {
    if (!keeper || keeper == leaving || !HoldsFocus(leaving))
        return false;
    keeper->setFocus(Qt::OtherFocusReason);
    return true;
}

TCardView* CardViewOf(QWidget* view) {
    // The search starts with the widget itself, so a card view finds itself.
    for (QWidget* w = view; w; w = w->parentWidget())
        if (auto* cardView = qobject_cast<TCardView*>(w))
            return cardView;
    return nullptr;
}

// ---- TElementView -----------------------------------------------------------

TElementView::TElementView(QWidget* parent)
    : QWidget(parent), m_registry(std::make_unique<TZNotificationRegistry>()) {
    setFocusPolicy(Qt::ClickFocus);
    setMouseTracking(false);
}

TElementView::~TElementView() {
    // Listeners are told first, while the view is still a whole TElementView with its geometry;
    // resetting the registry then frees them.
    m_registry->NotifyAll(std::make_unique<NElementViewDeleted>(this));
    m_registry.reset();
    // The recipient lives in the element's registry and has to leave it, or it would keep pointing
    // to a destroyed view. Both pointers are null when the element went first.
    if (m_recepient && m_element)
        m_element->Registry().Unregister(m_recepient);
    m_recepient = nullptr;
    if (QWidget* parent = parentWidget())
        parent->update(geometry());
}

void TElementView::AttachRecepient(std::unique_ptr<TElementViewRecepient> recepient) {
    Check(m_element != nullptr, "a recipient listens to an element");
    recepient->SetView(this);
    // The element's registry owns the recipient from here on; m_recepient only refers to it.
    m_recepient = m_element->Registry().Register(std::move(recepient));
}

void TElementView::SetPPI(int ppi) {
    if (ppi == m_ppi)
        return;
    m_ppi = ppi;
    // The children change first, so they already have the new scale when this view's own recipient
    // reacts, which for a card means rendering the background and asking for a thumbnail.
    for (QObject* child : children())
        if (auto* view = qobject_cast<TElementView*>(child))
            view->SetPPI(ppi);
    if (m_recepient) {
        // Handed straight to this view's recipient and not through the element's registry, so
        // other views of the same element are not laid out. A view without a recipient keeps its
        // old bounds.
        NChangeBounds change;
        m_recepient->Notify(change);
    }
}

bool TElementView::CopyToClipboard() { return m_element && m_element->CopyToClipboard(); }

void TElementView::SetBounds(int left, int top, int width, int height) {
    // The two notifications always come as a pair, even when the bounds stay the same; the current
    // frame's hide counter relies on this.
    m_registry->NotifyAll(std::make_unique<NElementViewBeforeSetBounds>(this));
    setGeometry(left, top, width, height);
    m_registry->NotifyAll(std::make_unique<NElementViewAfterSetBounds>(this));
}

void TElementView::SetBoundsFromElement() {
    if (!m_element)
        return;
    SetBounds(MmToPixels(m_element->Left(), m_ppi), MmToPixels(m_element->Top(), m_ppi),
              MmToPixels(m_element->Width(), m_ppi), MmToPixels(m_element->Height(), m_ppi));
}

bool TElementView::ElementSizeChanged() const {
    // Compares the size only; a moved element does not count as changed.
    return m_element &&
           QSize(MmToPixels(m_element->Width(), m_ppi), MmToPixels(m_element->Height(), m_ppi)) != size();
}

void TElementView::ReorderChildren() {
    if (!m_element)
        return;
    std::map<TElement*, TElementView*> views;
    for (QObject* child : children())
        if (auto* view = qobject_cast<TElementView*>(child))
            views[view->Element()] = view;
    // Raising the views in the element's order leaves the last child on top: A, B, C ends with C
    // above B above A. A child without a view is skipped.
    for (int i = 0; i < m_element->ChildCount(); ++i)
        if (const auto it = views.find(m_element->GetChild(i)); it != views.end())
            it->second->raise();
}

void TElementView::BuildChildViews() {
    if (!m_element)
        return;
    for (int i = 0; i < m_element->ChildCount(); ++i) {
        TElement* child = m_element->GetChild(i);
        // Each new widget is stacked above its siblings, so creating the views in child order
        // already gives the right order without ReorderChildren.
        TElementView* view = CreateViewForElement(child, this, m_ppi);
        view->SetBoundsFromElement();
        view->BuildChildViews();
        // Qt does not show a child added to a visible parent by itself.
        view->show();
    }
}

void TElementView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), kPlainViewColor);
}

void TElementView::mousePressEvent(QMouseEvent* event) {
    // Accepting keeps the event from travelling on to the parent view, which would give the
    // controller the same press twice.
    event->accept();
    if (TController* controller = InputController())
        controller->MouseDown(this, event->button(), ShiftStateOf(event->modifiers(), event->buttons()),
                              int(event->position().x()), int(event->position().y()));
}

void TElementView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (TController* controller = InputController())
        controller->MouseMove(this, ShiftStateOf(event->modifiers(), event->buttons()), int(event->position().x()),
                              int(event->position().y()));
}

void TElementView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (TController* controller = InputController())
        controller->MouseUp(this, event->button(), ShiftStateOf(event->modifiers(), event->buttons()),
                            int(event->position().x()), int(event->position().y()));
}

void TElementView::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    // The controller may destroy the view during the double click, hence the guarded pointer. Qt
    // sends a double click in place of the second press, so the press is passed on as well to give
    // the controller a complete press and release.
    QPointer<TElementView> self(this);
    if (TController* controller = InputController())
        controller->DblClick(this);
    if (self)
        mousePressEvent(event);
}

void TElementView::keyPressEvent(QKeyEvent* event) {
    event->accept();
    const TShiftState shift = ShiftStateOf(event->modifiers());
    QPointer<TElementView> self(this);
    int key = event->key();
    if (TController* controller = InputController())
        controller->KeyDown(this, key, shift);
    // Combinations with Ctrl or Alt are commands, so they reach KeyDown but produce no characters.
    if (shift.Ctrl() || shift.Alt())
        return;
    // Every character the key typed: printable ones (a character beyond the
    // basic plane as its two halves), backspace, Enter and Escape.
    for (QChar character : event->text()) {
        // Halves of a surrogate pair are not printable on their own and need their own test. The
        // first character outside the list ends the loop: Tab, character 9, therefore reaches
        // KeyDown only.
        const bool typed = character.isPrint() || character.isSurrogate() || character == QChar(8) ||
                           character == QChar(13) || character == QChar(27);
        // Checked in each round, since KeyDown or an earlier KeyPress may have destroyed the view.
        // The controller is fetched anew for the same reason: a handler may have changed the
        // stack.
        if (!self || !typed)
            return;
        if (TController* controller = InputController())
            controller->KeyPress(this, character);
    }
}

bool TElementView::event(QEvent* event) {
    // Tab goes to the controller like every other key.
    if (event->type() == QEvent::KeyPress) {
        // QWidget::event would first use Tab to move the focus, so key presses are routed past it.
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QWidget::event(event);
}

// ---- TElementViewRecepient ---------------------------------------------------

void TElementViewRecepient::Notify(Notification& notification) {
    TElementView* view = m_view;
    if (!view)
        return;
    if (dynamic_cast<NDeletingElement*>(&notification)) {
        // The hook runs first, while the view still has its element and its parent. After that the
        // view lets go of both the recipient and the element, so its later destruction does not
        // touch an element that is gone.
        CallHook(g_deletingHook, view);
        view->ForgetRecepient();
        view->SetElement(nullptr);
        m_view = nullptr;
        // Gone from the screen at once, freed once the present event is done;
        // the keyboard stays with the card.
        if (view->parentWidget())
            HandFocusOver(view, CardViewOf(view->parentWidget()));
        // The focus was handed over before this, because hiding a focused widget makes Qt choose
        // the next one itself. Without a parent the view is no longer found by ReorderChildren or
        // SetPPI, and deleteLater lets an event handler of the view that caused the deletion
        // finish.
        view->hide();
        view->setParent(nullptr);
        view->deleteLater();
    } else if (dynamic_cast<NChangeBounds*>(&notification)) {
        view->update();
        view->SetBoundsFromElement();
        view->update();
    } else if (const auto* added = dynamic_cast<NAddChild*>(&notification)) {
        TElementView* child = CreateViewForElement(added->Child(), view, view->PPI());
        child->SetBoundsFromElement();
        child->BuildChildViews();
        child->show();
        // The new widget starts on top, but its element may have been inserted lower down.
        view->ReorderChildren();
        // Called last, with the child laid out, shown and filled. Views made by BuildChildViews
        // below it do not call the hook themselves.
        CallHook(g_createdHook, child);
    } else if (dynamic_cast<NChildsOrderChanged*>(&notification)) {
        view->ReorderChildren();
    }
}

// ---- TCardView ----------------------------------------------------------------

TCard* TCardView::Card() const { return dynamic_cast<TCard*>(Element()); }

void TCardView::UpdateBackground() {
    TCard* card = Card();
    if (!card || !card->BackgroundEnabled()) {
        // A null picture makes paintEvent fall back to the card's colour, or to white.
        m_background = QImage();
        return;
    }
    TFastDIB picture(1, 1, 24);
    card->RenderBackgroundPicture(picture, PPI());
    m_background = picture.ToQImage();
}

void TCardView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect clip = event->rect();
    if (m_background.isNull() || m_background.width() <= 0 || m_background.height() <= 0) {
        const TCard* card = Card();
        p.fillRect(clip, card && card->ColorEnabled() ? ToQColor(card->Color()) : QColor(Qt::white));
        return;
    }
    TilePicture(p, m_background, clip);
}

QImage TCardView::ThumbnailPicture() {
    // At least one pixel each way, since a QImage of zero size is null and cannot be painted on.
    QImage picture(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    if (picture.width() > kScreenThumbnailMaxWidth) {
        // Only shrinks, keeping the proportions: a picture twice the limit in width and 600 high
        // becomes 300 high. The max keeps a very flat card from ending with height 0.
        const int height = std::max(1, picture.height() * kScreenThumbnailMaxWidth / picture.width());
        picture = picture.scaled(kScreenThumbnailMaxWidth, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return picture.convertToFormat(QImage::Format_RGB888);
}

void TCardView::SaveThumbnail() {
    TCard* card = Card();
    // A card without a folder has nowhere to put the file, so nothing is written.
    if (!card || card->Folder().isEmpty())
        return;
    const TFastDIB picture = TFastDIB::FromQImage(ThumbnailPicture()).ConvertedTo(24);
    SaveJpegFile(picture, card->Folder() + QLatin1Char('/') + kThumbnailFileName, kScreenThumbnailQuality);
}

// ---- TCardRecepient -----------------------------------------------------------

void TCardRecepient::Notify(Notification& notification) {
    // The cast holds because CreateCardView attaches this recipient to a TCardView.
    auto* view = static_cast<TCardView*>(View());
    if (!view) {
        TElementViewRecepient::Notify(notification);
        return;
    }
    const auto saveThumbnail = [view] {
        // Saving goes through the window, so a card view outside a card window writes no
        // thumbnail.
        if (TCardWindow* window = CardWindowOf(view))
            window->SaveThumbnailReporting();
    };
    if (dynamic_cast<NRefresh*>(&notification)) {
        view->update();
        saveThumbnail();
    } else if (dynamic_cast<NBackgroundOnOff*>(&notification) || dynamic_cast<NBackgroundChange*>(&notification)) {
        view->UpdateBackground();
        view->update();
        saveThumbnail();
    } else if (dynamic_cast<NChangeBounds*>(&notification)) {
        const TCard* card = view->Card();
        // resize changes only the size and leaves the position alone, unlike SetBounds, and it
        // sends no bounds notifications.
        view->resize(MmToPixels(card->Width(), view->PPI()), MmToPixels(card->Height(), view->PPI()));
        // SetPPI arrives here as well, and the picture was rendered for the former resolution.
        view->UpdateBackground();
        view->update();
        saveThumbnail();
        // Every window of the card lays itself out: each card view hears this.
        if (TCardWindow* window = CardWindowOf(view))
            window->LayoutCardView();
    } else {
        // Deletion, added children and their order are handled as for any other view.
        TElementViewRecepient::Notify(notification);
    }
}
