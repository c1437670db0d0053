#pragma once
// The views of a help page's rich texts and site maps: the body (HTML) shown in
// a read-only editor inside the element's margins and borders, over a
// background that continues what lies behind it (the page's wallpaper or
// colour, or the picture the text lies on). A text taller than its box grows
// the view and pushes what lies below it down. Links are followed on the
// press; the hand cursor shows over them.
#include "HelpBodyDocument.h"
#include "HelpElementViews.h"
#include "HelpPageGrowth.h"

#include <optional>

class TLBodyView;

// The document inside a text or site-map view.
class TLBodyEditor : public QWidget {
    Q_OBJECT
public:
    TLBodyEditor(TLBodyView& view, bool textCursorElsewhere);

    TLBodyDocument& Document() { return m_document; }
    // The tiled background (a null image: the colour alone).
    void SetBackground(const QColor& color, const QImage& tile);
    const QImage& BackgroundTile() const { return m_tile; }
    bool IsEmptyDocument() const;
    // The link text under a point of the editor, empty when none.
    QString LinkAt(const QPoint& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    TLBodyView& m_view;
    TLBodyDocument m_document;
    QColor m_color = Qt::white;
    QImage m_tile;
    bool m_textCursorElsewhere;
};

// The right margin the editor keeps free of text.
constexpr int kBodyRightMargin = 2;

class TLBodyView : public TLElementView {
    Q_OBJECT
public:
    TLBodyView(QWidget* parent, TLElement& element, bool siteMap);

    TLBodyEditor& Editor() { return *m_editor; }
    TLLinkHandler LinkHandler;

    TLElement& Element() override { return m_element; }
    int ElementHue() override { return m_element.Frame().Hue; }
    void Refresh() override;
    // While the view is being made it takes the bounds as they are; after, it
    // takes at least its sizes there and grows downwards when that makes it
    // taller (the page's growth, HelpPageView.h).
    void SetBounds(int left, int top, int width, int height) override;
    void TakePlace(const QRect& frame, const QRect& place) override;
    // The sizes the view takes placed at a width, the body laid out at that
    // width first when it changes: its smallest size and the height the body
    // needs.
    THelpTextSizes SizesAt(int width);

    // Loads the body from its file (made at the given resolution) and lays it
    // out; a missing body leaves the editor empty.
    void LoadBody(const QString& path, int pixelsPerInch);
    // The smallest box the body fits, and the height the laid-out body needs.
    QSize MinimumSize();
    int NeededHeight();
    // Rebuilds the editor's background from what lies behind it.
    void UpdateEditorBackground();

    bool Creating = true;

private:
    void PlaceEditor(int width, int height);
    // The width of the body's widest word or picture.
    int WidestItem();

    TLElement& m_element;
    TLBodyEditor* m_editor;
    std::optional<int> m_widest;
};

// The tile of a wallpaper aligned to an editor at (x, y) of the page: the tile
// drawn at (dx, dy) and its three neighbours to the right and below, with
// dx = -x mod tile width and dy = -y mod tile height (signed like x and y).
QImage AlignedWallpaperTile(const QImage& tile, int x, int y);

// Scales every point size of the document made at pixelsPerInch to the
// screen's resolution, keeping its pixel heights.
void ScaleDocumentFonts(QTextDocument& document, int pixelsPerInch, int screenPixelsPerInch);

TLBodyView* CreateTextView(QWidget* parent, TLText& text);
TLBodyView* CreateSiteMapView(QWidget* parent, TLSiteMap& siteMap);
void LoadText(TLBodyView& view);
void LoadSiteMap(TLBodyView& view);
