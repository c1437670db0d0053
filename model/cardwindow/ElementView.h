#pragma once
// The views of a card's elements in a card window. Each element shown has one
// view, a child widget that mirrors the element's bounds at the window's
// resolution, paints it and hands the user's mouse and key input to the
// controller on top of the current card window's stack. The views form a tree
// parallel to the element tree: TCardView is the root, the views of an
// element's children are its child widgets in the element's stacking order,
// so later elements lie above earlier ones.
//
// A view follows its element through a recipient on the element's registry:
// additions, deletions, reordering and bounds changes. A factory keyed by the
// element's class name makes the right view class; an element class without
// one gets a plain grey view that does not follow its element.
//
// Views paint only what is invalidated; overlapping views are composed by the
// widget system, so a view that changes repaints the views above it as well.
//
// GUI thread only.

#include "foundation/Z_Notification.h"
#include "foundation/Z_NotificationRegistry.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QPainter;
class TCard;
class TElement;
class TElementView;
class TElementViewRecepient;

// A notification about a view, sent on the view's own registry.
class NElementViewNotification : public NObjectNotification {
public:
    explicit NElementViewNotification(TElementView* view) : NObjectNotification(view) {}
    TElementView* View() const { return Object<TElementView>(); }
};
class NElementViewBeforeSetBounds : public NElementViewNotification {
public:
    using NElementViewNotification::NElementViewNotification;
};
class NElementViewAfterSetBounds : public NElementViewNotification {
public:
    using NElementViewNotification::NElementViewNotification;
};
class NElementViewDeleted : public NElementViewNotification {
public:
    using NElementViewNotification::NElementViewNotification;
};

// The whole card is to be shown again (sent on the card's registry): its
// views repaint and its thumbnail is written from the screen.
class NRefresh : public Notification {};

// Handed straight to a view's recipient (never broadcast) by the montage desk
// and the resize controller: highlight the view's frame or not, in a colour.
class NElementViewFrame : public Notification {
public:
    NElementViewFrame(bool highlight, QColor color) : highlight(highlight), color(color) {}
    const bool highlight;
    const QColor color;
};

// The dashed frame of a highlighted view: "on" counts up and takes the
// colour, "off" counts down (never below 0); shown while the count is above 0.
class TViewHighlight {
public:
    void Apply(const NElementViewFrame& frame);
    bool On() const { return m_count > 0; }
    const QColor& Color() const { return m_color; }
    // The 1-pixel dashed line around the edge of a view of the size.
    void Draw(QPainter& painter, QSize size) const;

private:
    int m_count = 0;
    QColor m_color;
};

class TElementView : public QWidget {
    Q_OBJECT
public:
    explicit TElementView(QWidget* parent = nullptr);
    // Sends NElementViewDeleted, takes its recipient off the element.
    ~TElementView() override;

    TElement* Element() const { return m_element; }
    void SetElement(TElement* element) { m_element = element; }
    TElementViewRecepient* Recepient() const { return m_recepient; }
    // Registers the recipient on the element's registry and binds it to the view.
    void AttachRecepient(std::unique_ptr<TElementViewRecepient> recepient);
    // The element is going: the recipient leaves with it.
    void ForgetRecepient() { m_recepient = nullptr; }
    TZNotificationRegistry& Registry() { return *m_registry; }
    // Pixels per inch of the view at its window's zoom.
    int PPI() const { return m_ppi; }

    // A new resolution for this view tree only: stored, passed to every child
    // view, and the view's own recipient told NChangeBounds directly (other
    // windows of the card keep theirs). Nothing when unchanged.
    virtual void SetPPI(int ppi);
    // The element copies itself to the clipboard.
    virtual bool CopyToClipboard();

    // Left, top, width, height in pixels, with NElementViewBeforeSetBounds and
    // NElementViewAfterSetBounds around the change.
    void SetBounds(int left, int top, int width, int height);
    // The element's millimetre bounds at the view's resolution.
    void SetBoundsFromElement();
    // The element's size in pixels at the view's resolution differs from the
    // view's size: its drawing must be made again.
    bool ElementSizeChanged() const;
    // Puts the child views in the element's stacking order.
    void ReorderChildren();
    // Views of every child of the element, recursively.
    void BuildChildViews();

protected:
    // The plain view: grey.
    void paintEvent(QPaintEvent* event) override;
    // Input goes to the current card window's top controller: a double click
    // is DblClick and then MouseDown; a key is KeyDown, then KeyPress for each
    // character it typed without Ctrl or Alt (printable ones, backspace, Enter
    // and Escape); no key reaches the default handling.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    TElement* m_element = nullptr;
    TElementViewRecepient* m_recepient = nullptr; // owned by the element's registry
    std::unique_ptr<TZNotificationRegistry> m_registry;
    int m_ppi = 96;
};

// Follows the element for its view.
class TElementViewRecepient : public TZRecepient {
public:
    explicit TElementViewRecepient(TElementView* view) : m_view(view) {}
    TElementView* View() const { return m_view; }
    void SetView(TElementView* view) { m_view = view; }
    void Notify(Notification& notification) override;

private:
    TElementView* m_view;
};

// The root view: the card with its background.
class TCardView : public TElementView {
    Q_OBJECT
public:
    explicit TCardView(QWidget* parent = nullptr) : TElementView(parent) { setObjectName(QStringLiteral("card_view")); }
    TCard* Card() const;

    // Renders the background picture at the view's resolution when the card's
    // background picture is on; otherwise drops it.
    void UpdateBackground();
    bool HasBackgroundPicture() const { return !m_background.isNull(); }
    // Writes "thumbnail.jpg" of the card folder from what the view shows, at
    // most 454 pixels wide. Raises when it cannot be written.
    void SaveThumbnail();
    // The picture SaveThumbnail writes.
    QImage ThumbnailPicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_background; // one tile, or the whole card stretched
};

class TCardRecepient : public TElementViewRecepient {
public:
    using TElementViewRecepient::TElementViewRecepient;
    void Notify(Notification& notification) override;
};

// The view-class registry.
using TViewCreator = std::function<TElementView*(TElement* element, QWidget* parent, int ppi)>;
// Registering a class name twice is an invariant failure.
void RegisterViewClass(const QString& className, TViewCreator creator);
bool IsViewClassRegistered(const QString& className);
// The steps every creator takes with its new view: the element, the
// resolution, the recipient on the element's registry, the bounds from the
// element's millimetres.
void SetUpView(TElementView* view, TElement* element, int ppi, std::unique_ptr<TElementViewRecepient> recepient);
// The views the card model knows: the card's, and the drawn views of pictures
// and inscriptions. Once; later calls do nothing.
void RegisterViewClasses();
// A view by the element's creator, or a plain grey one; its element and its
// recipient's view set.
TElementView* CreateViewForElement(TElement* element, QWidget* parent, int ppi);

// Whether the keyboard focus is on the widget or one of its children.
bool HoldsFocus(const QWidget* widget);
// A widget about to leave the screen (hidden, freed, or taken out of its
// window) that holds the keyboard focus hands it to the keeper first; left
// alone, the platform passes it down the window's focus chain to whatever
// field comes next (the card's title, its text selected for typing over).
// True when the focus moved; nothing without a keeper.
bool HandFocusOver(const QWidget* leaving, QWidget* keeper);
// The card view a view lies in, itself for the card view; none outside one.
TCardView* CardViewOf(QWidget* view);

// Called after a view was made for a newly added child, and before a view is
// freed because its element goes; each with its owner. Empty clears.
using TViewHook = std::function<void(QObject* owner, TElementView* view)>;
void SetViewCreatedHook(TViewHook hook, QObject* owner);
void SetViewDeletingHook(TViewHook hook, QObject* owner);

// Where "thumbnail.jpg" from the screen stops growing: wider views are scaled
// to this width.
constexpr int kScreenThumbnailMaxWidth = 454;
// JPEG quality of the thumbnail written from the screen.
constexpr int kScreenThumbnailQuality = 70;
