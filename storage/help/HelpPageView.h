#pragma once
// The page view: the one control showing the current help page. It paints the
// page's colour or wallpaper, holds one view per element, scrolls vertically
// with the help window's scroller, and keeps the layout sound when a text
// turns out taller than its box: the text grows, what lies below it moves
// down, pictures holding it grow with it, and the page grows (its new height
// is written back to the page file). The growth is worked out on the views'
// boxes first (HelpPageGrowth.h), then each view takes its place once.
#include "HelpElementViews.h"
#include "HelpWallpaper.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class TVelCustomScroller;

class TLPageView : public QWidget, public TLViewBackdrop {
    Q_OBJECT
public:
    TLPageView(QWidget* innerPanel, TLPage& page, TVelCustomScroller* scroller);
    ~TLPageView() override;

    TLPage* Page() const { return m_page; }
    int VisibleHeight() const { return m_visibleHeight; }
    void SetVisibleHeight(int height) { m_visibleHeight = height; }
    const TFastDIB& WallpaperTile() const override { return m_wallpaper.Tile(); }
    THelpPixelBudget& PixelBudget() override { return m_pixelBudget; }
    THelpTextBudget& TextBudget() override { return m_textBudget; }
    TLPageWallpaper& Wallpaper() { return m_wallpaper; }
    // Called with a link text when the user follows a link on the page.
    TLLinkHandler LinkHandler;

    // Places the view; the visible height follows the inner panel.
    void SetBounds(int left, int top, int width, int height);
    void UpdateScroller();
    void HolderResized();
    void WheelDown();
    void WheelUp();
    // Writes the wallpaper tile's cache and lets go of the page.
    void ReleasePage();

    // Builds the views of an element list and of the elements nested in them.
    void BuildElementViews(QWidget* parent, TLElement* first);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ScrollChanged();
    void FollowLink(const QString& link);

    TLPage* m_page;
    QPointer<TVelCustomScroller> m_scroller;
    int m_visibleHeight = 0;
    TLPageWallpaper m_wallpaper;
    QImage m_tileImage;
    THelpPixelBudget m_pixelBudget;
    THelpTextBudget m_textBudget;
};

// The one page view of the process, or none.
TLPageView* CurrentPageView();

// Builds the view of a page in the holder: an inner panel filling the holder
// and the page view in it, at least width x height (the visible area).
TLPageView* CreatePageView(QWidget* holder, TVelCustomScroller* scroller, int left, int top, int width, int height,
                           TLPage& page);
// Frees the current page view and its inner panel; nothing without one.
void DestroyPageView();
// Makes the current page view and its page as tall as their content.
void FitPageHeight();
// Lets an element view grow downwards to the new height, pushing down what
// lies below it and growing the pictures holding it (HelpPageGrowth.h).
void ExtendDown(TLElementView* view, int newHeight);
// Every element view among the control's children placed again, and theirs; a
// text taller than its box grows as ExtendDown lets it.
void RelayoutViews(QWidget* control);
// An element view placed by its own bounds setter, with the growth that
// follows when a text turns out taller than it was.
void PlaceElementView(TLElementView* view, int left, int top, int width, int height);
