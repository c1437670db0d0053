/*
 * Shows a help page as widgets: an inner panel holds the page view, which holds one view per shown
 * element, nested as the elements are. CreatePageView builds that tree, lays it out and fits the
 * height; DestroyPageView takes it down before another page is shown. Changes of place go through
 * a short-lived TViewGrowth, which copies the views' places into boxes, lets THelpPageGrowth work
 * out the result and hands it back once. The page view is shared through g_pageView, and
 * FitPageHeight works on that one, whatever view caused the growth.
 */
#include "HelpPageView.h"

#include "HelpBodyViews.h"
#include "HelpPageGrowth.h"
#include "HelpSiteFiles.h"

#include "foundation/controls/VelScrollbar.h"
#include "platform/Color.h"
#include "platform/Errors.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace {

// The page view of the process; its inner panel is its parent.
QPointer<TLPageView> g_pageView;

constexpr QRgb kInnerPanelColor = qRgb(0xE1, 0xEF, 0xFF);

// Direct children only, so Collect has to recurse. The order of children() becomes the order of
// the parent's boxes, which decides which of several overlapped boxes is pushed first.
std::vector<TLElementView*> ElementViewsOf(QWidget* control) {
    std::vector<TLElementView*> views;
    for (QObject* child : control->children())
        if (auto* view = qobject_cast<TLElementView*>(child))
            views.push_back(view);
    return views;
}

THelpGrowthRect GrowthRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QRect ViewRect(const THelpGrowthRect& rect) {
    return {rect.Left, rect.Top, rect.Width, rect.Height};
}

// The widget the element views of a page lie on: the page view, or whatever
// holds the outermost element view.
QWidget* GrowthRoot(QWidget* widget) {
    while (qobject_cast<TLElementView*>(widget) && widget->parentWidget())
        widget = widget->parentWidget();
    return widget;
}

// The element views on a widget, each picture before the views it holds, and
// the page's growth worked out on their boxes; then each view placed takes its
// place once and what moved draws again.
class TViewGrowth {
public:
    explicit TViewGrowth(QWidget* root) {
        std::vector<THelpGrowthBox> boxes;
        Collect(root, -1, boxes);
        // The first view answers for all. Qt sets this attribute once a widget has its window, so
        // a page still being built has its sizes clamped.
        const bool clamp = m_views.empty() || !m_views.front()->testAttribute(Qt::WA_WState_Created);
        // The cast holds because sizes are asked only for boxes marked Text, and Collect marks
        // just the TLBodyView ones. The callback keeps this, so the object must stay where it was
        // constructed.
        m_growth = std::make_unique<THelpPageGrowth>(
            std::move(boxes),
            [this](int box, int width) { return static_cast<TLBodyView*>(m_views[box])->SizesAt(width); }, clamp);
    }

    THelpPageGrowth& Growth() { return *m_growth; }
    int BoxOf(const QWidget* view) const {
        const auto it = std::find(m_views.begin(), m_views.end(), view);
        Check(it != m_views.end(), "a view lies on the page");
        return int(it - m_views.begin());
    }
    // The boxes of the views held by the widget (all of them for the root).
    std::pair<int, int> BoxesIn(QWidget* widget) const {
        // On a page without views this gives {0, -1}, a range PlaceAgain walks zero times.
        if (!qobject_cast<TLElementView*>(widget))
            return {0, int(m_views.size()) - 1};
        const int box = BoxOf(widget);
        // Collect puts all a view holds directly behind it, so the first view that is not a
        // descendant ends the range. A picture at 2 holding two views gives {3, 4}; a view at 2
        // holding none gives {3, 2}, which is empty.
        int last = box;
        while (last + 1 < int(m_views.size()) && widget->isAncestorOf(m_views[last + 1]))
            ++last;
        return {box + 1, last};
    }

    void Apply() {
        for (int box = 0; box < int(m_views.size()); ++box) {
            if (!m_growth->Placed(box))
                continue;
            TLElementView* view = m_views[box];
            // Growing downwards changes the height alone, so the old ratio of width to height can
            // no longer be kept.
            if (m_growth->Extended(box) && view->Element().IsPicture())
                static_cast<TLImage&>(view->Element()).ChangePicture().PreserveAspectRatio = false;
            const THelpGrowthBox placed = m_growth->Box(box);
            view->TakePlace(ViewRect(placed.Frame), ViewRect(placed.Place));
        }
        // A pass of its own, so that no view is refreshed before all of them have their final
        // places.
        for (int box = 0; box < int(m_views.size()); ++box)
            if (m_growth->Touched(box))
                m_views[box]->Refresh();
        if (m_growth->TextGrew())
            FitPageHeight();
    }

private:
    void Collect(QWidget* control, int parent, std::vector<THelpGrowthBox>& boxes) {
        for (TLElementView* view : ElementViewsOf(control)) {
            const TLFrame& frame = view->Element().Frame();
            THelpGrowthBox box;
            box.Place = GrowthRect(view->geometry());
            box.Frame = {frame.Left, frame.Top, frame.Width, frame.Height};
            box.Parent = parent;
            box.Text = qobject_cast<TLBodyView*>(view) != nullptr;
            box.BottomInsets = view->Margin(3) + view->BorderWidth(3);
            // Taken before the push, this is the view's own index and the parent of what it holds.
            // Parents thus get lower indexes than their children, which the growth checks. Views
            // and boxes are pushed in step, so one index serves both.
            const int index = int(m_views.size());
            m_views.push_back(view);
            boxes.push_back(box);
            Collect(view, index, boxes);
        }
    }

    std::vector<TLElementView*> m_views;
    std::unique_ptr<THelpPageGrowth> m_growth;
};

} // namespace

TLPageView* CurrentPageView() {
    return g_pageView.data();
}

TLPageView::TLPageView(QWidget* innerPanel, TLPage& page, TVelCustomScroller* scroller)
    : QWidget(innerPanel), m_page(&page), m_scroller(scroller) {
    // Qt then does not clear the background first, so paintEvent has to cover the whole clip in
    // each of its branches.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_scroller)
        m_scroller->OnChange = [this](QObject*) { ScrollChanged(); };
}

TLPageView::~TLPageView() {
    // The handler set in the constructor holds a bare this; left in place, a later scroll would
    // call into a destroyed view.
    if (m_scroller)
        m_scroller->OnChange = nullptr;
}

void TLPageView::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    if (parentWidget())
        m_visibleHeight = parentWidget()->height();
    if (m_scroller)
        UpdateScroller();
}

void TLPageView::UpdateScroller() {
    if (!m_scroller)
        return;
    // What does not fit is the scrolling range: a page 900 high in a window of 600 gives a maximum
    // of 300.
    const int overflow = height() - m_visibleHeight;
    if (overflow <= 0) {
        m_scroller->hide();
        m_scroller->SetPosition(0);
        return;
    }
    m_scroller->SetMax(overflow);
    m_scroller->show();
    m_scroller->SetScrolledObjectSize(height());
    m_scroller->SetScrolledWindowSize(m_visibleHeight);
}

void TLPageView::ScrollChanged() {
    // The scroller's position is the page's y negated: position 120 puts the page at y -120.
    // Nothing is repainted when it is there already.
    if (-m_scroller->Position() != y()) {
        move(x(), -m_scroller->Position());
        repaint();
    }
}

void TLPageView::HolderResized() {
    if (parentWidget())
        m_visibleHeight = parentWidget()->height();
    UpdateScroller();
    // Keeps a gap from opening below a scrolled page when the holder gets taller. With height 900
    // and y -300, a holder grown from 600 to 700 moves the page to y -200; a page shorter than the
    // window goes to 0.
    if (y() + height() < m_visibleHeight && y() < 0)
        move(x(), std::min(0, m_visibleHeight - height()));
}

void TLPageView::WheelDown() {
    // isVisibleTo asks whether the scroller itself was hidden, as UpdateScroller does when the
    // page fits, even while the window around it is not shown.
    if (m_scroller && m_scroller->isEnabled() && m_scroller->isVisibleTo(m_scroller->parentWidget()))
        m_scroller->SetPosition(m_scroller->Position() + 3 * m_scroller->Step());
}

void TLPageView::WheelUp() {
    if (m_scroller && m_scroller->isEnabled() && m_scroller->isVisibleTo(m_scroller->parentWidget()))
        m_scroller->SetPosition(m_scroller->Position() - 3 * m_scroller->Step());
}

void TLPageView::wheelEvent(QWheelEvent* event) {
    if (event->angleDelta().y() < 0)
        WheelDown();
    else if (event->angleDelta().y() > 0)
        WheelUp();
    // Accepted even when nothing scrolled, so the wheel does not go on to the parent widget.
    event->accept();
}

void TLPageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect clip = event->rect();
    // The converted tile is kept for later paints. While it is null the conversion is tried again
    // at each paint, and the plain fill below is used.
    if (m_page && m_page->ShowWallpaper && m_tileImage.isNull())
        m_tileImage = m_wallpaper.Tile().ToQImage();
    if (!m_page || !m_page->ShowWallpaper || m_tileImage.isNull()) {
        const bool fill = m_page && m_page->FillBackground;
        painter.fillRect(clip, fill ? ToQColor(m_page->Color) : QColor(Qt::white));
        return;
    }
    const int tw = m_tileImage.width();
    const int th = m_tileImage.height();
    // Starts at the tile edge at or before the clip, so the pattern stays fixed to the page
    // whichever part is redrawn: with tiles 100 high, a clip from 250 starts at 200.
    for (int y = th * (clip.top() / th); y <= clip.bottom(); y += th)
        for (int x = tw * (clip.left() / tw); x <= clip.right(); x += tw)
            painter.drawImage(x, y, m_tileImage);
}

void TLPageView::FollowLink(const QString& link) {
    if (LinkHandler)
        LinkHandler(link);
}

// Must run while the page still exists, as the tile is saved into it. Afterwards painting and
// FitPageHeight find no page and leave it alone.
void TLPageView::ReleasePage() {
    if (m_page)
        m_wallpaper.SaveTile(*m_page);
    m_page = nullptr;
}

void TLPageView::BuildElementViews(QWidget* parent, TLElement* first) {
    // Links go through FollowLink, which reads LinkHandler when a link is followed, so the handler
    // may be set after the views are built.
    const auto relay = [this](const QString& link) { FollowLink(link); };
    for (TLElement* element = first; element; element = NextElement(element)) {
        TLElementView* view = nullptr;
        switch (element->Kind()) {
        case TLElementKind::Button: {
            TLButtonView* button = CreateButtonView(parent, static_cast<TLButton&>(*element));
            button->show();
            button->LoadPictures();
            button->LinkHandler = relay;
            view = button;
            break;
        }
        case TLElementKind::Image: {
            TLImageView* image = CreateImageView(parent, static_cast<TLImage&>(*element));
            image->show();
            image->LoadPictures();
            view = image;
            break;
        }
        case TLElementKind::Text: {
            auto& text = static_cast<TLText&>(*element);
            TLBodyView* body = CreateTextView(parent, text);
            text.SetPixelsPerInch(96);
            LoadText(*body);
            body->LinkHandler = relay;
            view = body;
            break;
        }
        case TLElementKind::SiteMap: {
            auto& siteMap = static_cast<TLSiteMap&>(*element);
            TLBodyView* body = CreateSiteMapView(parent, siteMap);
            siteMap.PixelsPerInch = 96;
            LoadSiteMap(*body);
            body->LinkHandler = relay;
            view = body;
            break;
        }
        default:
            continue; // banners and flashes are not shown, nor what lies on them
        }
        view->show();
        // The view becomes the parent widget of what its element holds; Collect later reads the
        // nesting back from the widgets.
        BuildElementViews(view, FirstChildElement(*element));
    }
}

void RelayoutViews(QWidget* control) {
    // The boxes of the whole page are taken even when control is one picture, since growth inside
    // it can push views outside it.
    TViewGrowth growth(GrowthRoot(control));
    const auto [first, last] = growth.BoxesIn(control);
    growth.Growth().PlaceAgain(first, last);
    growth.Apply();
}

TLPageView* CreatePageView(QWidget* holder, TVelCustomScroller* scroller, int left, int top, int width, int height,
                           TLPage& page) {
    DestroyPageView();
    auto* inner = new QWidget(holder);
    inner->hide();
    inner->setAutoFillBackground(true);
    QPalette palette = inner->palette();
    palette.setColor(QPalette::Window, QColor(kInnerPanelColor));
    inner->setPalette(palette);
    inner->setGeometry(left, top, width, height);

    auto* view = new TLPageView(inner, page, scroller);
    // Set before the layout, because text that grows there calls FitPageHeight, which finds the
    // view through this pointer.
    g_pageView = view;
    const TLExtent extent = PageExtent(page);
    // A page too short gets 10 pixels to spare: an extent of 620 makes it 630.
    if (page.Height < extent.Height)
        page.Height = extent.Height + 10;
    if (page.Width < extent.Width)
        page.Width = extent.Width;
    width = std::max(width, extent.Width);
    height = std::max(height, extent.Height);
    // The visible height is the inner panel's: what the window shows of the page.
    view->SetBounds(0, 0, width, page.Height);

    view->Wallpaper().Load(page);
    view->BuildElementViews(view, FirstElement(page));
    RelayoutViews(view);
    inner->show();
    view->show();
    // The layout fits the height only when some text grew, so it is done here in any case.
    FitPageHeight();
    return view;
}

void DestroyPageView() {
    TLPageView* view = g_pageView.data();
    if (!view)
        return;
    QWidget* inner = view->parentWidget();
    if (inner)
        inner->hide();
    view->ReleasePage();
    g_pageView = nullptr;
    // The view goes before its panel: deleting the panel first would delete the view as its child,
    // and this delete would then be a second one.
    delete view;
    delete inner;
}

void FitPageHeight() {
    TLPageView* view = g_pageView.data();
    if (!view || !view->Page())
        return;
    TLPage& page = *view->Page();
    const TLExtent extent = PageExtent(page);
    const int oldHeight = view->height();
    if (page.Height < extent.Height) {
        page.Height = extent.Height;
        SavePage(page);
    }
    const int needed = std::max(view->VisibleHeight(), extent.Height);
    int height = view->height();
    // A page too tall shrinks to what is needed, unless its scrolled bottom edge would then rise
    // above the window's. With 600 visible, 700 needed and y -300, the height becomes 900, so the
    // page still reaches the window's bottom.
    if (height < needed)
        height = needed;
    else if (height > needed)
        height = view->VisibleHeight() > view->y() + needed ? view->VisibleHeight() - view->y() : needed;
    view->resize(view->width(), height);
    view->UpdateScroller();
    // Views reaching past the old height were cut off there and are drawn again. QRect::bottom()
    // is the last row inside, hence the + 1.
    if (height > oldHeight)
        for (TLElementView* element : ElementViewsOf(view))
            if (element->geometry().bottom() + 1 > oldHeight)
                element->Refresh();
}

void ExtendDown(TLElementView* view, int newHeight) {
    // The boxes are read afresh from the views at each call, so nothing has to be kept in step
    // between calls.
    TViewGrowth growth(GrowthRoot(view));
    growth.Growth().ExtendDown(growth.BoxOf(view), newHeight);
    growth.Apply();
}

void PlaceElementView(TLElementView* view, int left, int top, int width, int height) {
    TViewGrowth growth(GrowthRoot(view));
    growth.Growth().Place(growth.BoxOf(view), {left, top, width, height});
    growth.Apply();
}
