/*
 * Shows texts and site maps as rich text. A TLBodyView holds a TLBodyEditor, which paints the
 * document over an image or colour matching what lies behind it in the parent. LoadBody fills the
 * document and fits its fonts to the screen; SizesAt then measures it at a trial width, and
 * TakePlace sets the final one. Each resize of the editor wraps the text anew and has the view
 * rebuild the background. The element's stored resolution is brought up to the screen's after
 * loading.
 */
#include "HelpBodyViews.h"

#include "HelpPageView.h"
#include "HelpSiteFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>

#include <cmath>

namespace {

// Rounds a × b / c to the nearest, as the site's sizes were made.
int MulDiv(int a, int b, int c) {
    // The product is formed in double, so it cannot overflow an int. A zero divisor leaves the
    // value unscaled.
    return c == 0 ? a : int(std::lround(double(a) * b / c));
}

int Modulo(int value, int divisor) {
    return value % divisor; // the sign of the dividend
}

// The document's lists get the site's bullet indent.
void IndentLists(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextList* list = block.textList()) {
            QTextListFormat format = list->format();
            // A list already at indent 1 with a style is left alone. The format is a copy, so a
            // change counts once setFormat hands it back.
            if (format.indent() != 1 || format.style() == QTextListFormat::ListStyleUndefined) {
                format.setIndent(1);
                list->setFormat(format);
            }
        }
    }
    document.setIndentWidth(15);
}

} // namespace

// Shifts the tile's content so that, repeated from the corner of a child at x, y, it continues the
// parent's pattern. With x = 70 and a tile 64 wide, dx is -70 % 64 = -6: copies drawn at -6 and 58
// together cover 0 to 63. Two copies each way are therefore enough.
QImage AlignedWallpaperTile(const QImage& tile, int x, int y) {
    if (tile.isNull() || tile.width() <= 0 || tile.height() <= 0)
        return tile;
    QImage aligned(tile.size(), QImage::Format_RGB32);
    const int dx = Modulo(-x, tile.width());
    const int dy = Modulo(-y, tile.height());
    QPainter painter(&aligned);
    if (dx == 0 && dy == 0) {
        painter.drawImage(0, 0, tile);
    } else {
        painter.drawImage(dx, dy, tile);
        painter.drawImage(dx + tile.width(), dy, tile);
        painter.drawImage(dx, dy + tile.height(), tile);
        painter.drawImage(dx + tile.width(), dy + tile.height(), tile);
    }
    return aligned;
}

// Keeps the size in pixels that the text had at its stored resolution. At 96 stored and 120 on the
// screen, 12 points are 16 pixels, and 16 * 72 / 120 = 9.6 gives 10 points. Both steps round to
// whole numbers, and equal resolutions change nothing.
void ScaleDocumentFonts(QTextDocument& document, int pixelsPerInch, int screenPixelsPerInch) {
    if (pixelsPerInch == screenPixelsPerInch || pixelsPerInch <= 0 || screenPixelsPerInch <= 0)
        return;
    auto scaled = [&](double points) {
        return MulDiv(MulDiv(int(std::lround(points)), pixelsPerInch, 72), 72, screenPixelsPerInch);
    };
    QFont base = document.defaultFont();
    // A font sized in pixels reports -1 here and is left as it is.
    if (base.pointSize() > 0)
        base.setPointSize(std::max(1, scaled(base.pointSize())));
    document.setDefaultFont(base);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const double points = fragment.charFormat().fontPointSize();
            // Text without a point size of its own follows the default font, which is scaled
            // above.
            if (points <= 0)
                continue;
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            QTextCharFormat format;
            format.setFontPointSize(std::max(1, scaled(points)));
            // Merging changes the size alone and keeps the fragment's other formatting.
            cursor.mergeCharFormat(format);
        }
    }
}

// ---- The editor ---------------------------------------------------------------------

TLBodyEditor::TLBodyEditor(TLBodyView& view, bool textCursorElsewhere)
    : QWidget(&view), m_view(view), m_textCursorElsewhere(textCursorElsewhere) {
    // paintEvent covers the whole clip itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is down, and the cursor would not change
    // over links.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    m_document.setDocumentMargin(0);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    m_document.setDefaultFont(font);
    QTextOption option = m_document.defaultTextOption();
    option.setTabStopDistance(4 * QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')));
    m_document.setDefaultTextOption(option);
}

void TLBodyEditor::SetBackground(const QColor& color, const QImage& tile) {
    m_color = color;
    m_tile = tile;
    update();
}

bool TLBodyEditor::IsEmptyDocument() const {
    return m_document.isEmpty() || m_document.toPlainText().isEmpty();
}

QString TLBodyEditor::LinkAt(const QPoint& point) const {
    return m_document.documentLayout()->anchorAt(QPointF(point));
}

void TLBodyEditor::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect clip = event->rect();
    if (m_tile.isNull())
        painter.fillRect(clip, m_color);
    else
        painter.drawTiledPixmap(clip, QPixmap::fromImage(m_tile), clip.topLeft());
    m_document.drawContents(&painter, QRectF(clip));
    if (IsEmptyDocument()) {
        QPen pen(Qt::black);
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
}

void TLBodyEditor::resizeEvent(QResizeEvent* event) {
    // At least 1, because Qt takes a negative text width as no width at all and would stop
    // wrapping.
    m_document.setTextWidth(std::max(1, width() - kBodyRightMargin));
    QWidget::resizeEvent(event);
    m_view.UpdateEditorBackground();
}

void TLBodyEditor::mousePressEvent(QMouseEvent* event) {
    // OnClick runs for a left press anywhere in the body, and before the link is followed.
    if (event->button() == Qt::LeftButton && m_view.OnClick)
        m_view.OnClick();
    const QString link = LinkAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && !link.isEmpty() && m_view.LinkHandler)
        m_view.LinkHandler(link);
}

void TLBodyEditor::mouseMoveEvent(QMouseEvent* event) {
    if (!LinkAt(event->position().toPoint()).isEmpty())
        setCursor(Qt::PointingHandCursor);
    else if (m_textCursorElsewhere)
        setCursor(Qt::IBeamCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void TLBodyEditor::wheelEvent(QWheelEvent* event) {
    // An ignored wheel event goes on to the parent widget.
    event->ignore(); // the page scrolls
}

// ---- The view -----------------------------------------------------------------------

TLBodyView::TLBodyView(QWidget* parent, TLElement& element, bool siteMap)
    : TLElementView(parent), m_element(element), m_editor(new TLBodyEditor(*this, siteMap)) {}

void TLBodyView::PlaceEditor(int width, int height) {
    m_editor->setGeometry(LeftInset(), TopInset(), std::max(1, width - HorizontalInsets()),
                          std::max(1, height - VerticalInsets()));
}

void TLBodyView::SetBounds(int left, int top, int width, int height) {
    // While the view is being created its geometry is set directly; later calls go through
    // PlaceElementView.
    if (Creating) {
        setGeometry(left, top, width, height);
        PlaceEditor(width, height);
        return;
    }
    PlaceElementView(this, left, top, width, height);
}

// Has a side effect: the editor is placed at the trial width, because the document wraps to the
// editor and NeededHeight reads the wrapped result. A width below the minimum is raised to it
// first.
THelpTextSizes TLBodyView::SizesAt(int width) {
    const QSize minimum = MinimumSize();
    width = std::max(width, minimum.width());
    if (width != this->width())
        PlaceEditor(width, this->height());
    return {minimum.width(), minimum.height(), NeededHeight()};
}

void TLBodyView::TakePlace(const QRect& frame, const QRect& place) {
    TLElementView::TakePlace(frame, place);
    // Puts the editor at the final width, replacing any trial width SizesAt left behind.
    PlaceEditor(frame.width(), height());
}

// The order matters: the budget is set before reading, since pictures draw on it as they load, and
// the default font is put back before scaling, which takes it as its base.
void TLBodyView::LoadBody(const QString& path, int pixelsPerInch) {
    TLBodyDocument& document = m_editor->Document();
    const QFont font = document.defaultFont();
    document.SetPixelBudget(PagePixelBudget(this));
    LoadBodyDocument(path, document, PageTextBudget(this));
    // The cached width belonged to the previous body.
    m_widest.reset();
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    IndentLists(document);
    const int screen = logicalDpiY();
    ScaleDocumentFonts(document, pixelsPerInch, screen);
    document.setTextWidth(std::max(1, m_editor->width() - kBodyRightMargin));
    m_editor->update();
}

int TLBodyView::WidestItem() {
    if (!m_widest) {
        // The document laid out as narrow as it goes, once for the body, then
        // at its width again. Laid out in place rather than in a copy: Qt's
        // copy of a document fails on some structures a damaged body holds.
        QTextDocument& document = m_editor->Document();
        const qreal width = document.textWidth();
        document.setTextWidth(0);
        m_widest = int(std::ceil(document.idealWidth()));
        document.setTextWidth(width);
    }
    return *m_widest;
}

QSize TLBodyView::MinimumSize() {
    QTextDocument& document = m_editor->Document();
    // The right margin is added because the editor takes it off again when it sets the text width.
    // With insets of 10 and a widest item of 50 this gives 61 plus that margin; narrower items
    // count as 20.
    const int width = HorizontalInsets() + std::max(20, WidestItem()) + kBodyRightMargin + 1;
    QFont first = document.defaultFont();
    const QTextBlock block = document.begin();
    if (block.isValid() && !block.text().isEmpty())
        first = block.charFormat().font();
    const QFontMetrics metrics(first);
    // One and a half lines of the first block's font: a line height of 18 gives 27, plus the
    // insets.
    const int height = VerticalInsets() + metrics.height() + metrics.height() / 2;
    return {width, height};
}

int TLBodyView::NeededHeight() {
    // Rounded up, so that a fraction of a pixel does not cut the last line.
    return int(std::ceil(m_editor->Document().size().height())) + VerticalInsets() + 1;
}

void TLBodyView::Refresh() {
    UpdateEditorBackground();
    update();
}

void TLBodyView::UpdateEditorBackground() {
    QWidget* parent = parentWidget();
    // The editor's corner in the parent's coordinates; the cases below use it to find the part of
    // the parent that lies behind the editor.
    const QPoint at = pos() + m_editor->pos();
    if (auto* page = qobject_cast<TLPageView*>(parent)) {
        TLPage* shown = page->Page();
        if (!shown || !shown->ShowWallpaper) {
            const QColor color =
                shown && shown->FillBackground ? ToQColor(shown->Color) : QColor(Qt::white);
            m_editor->SetBackground(color, QImage());
        } else {
            m_editor->SetBackground(Qt::white, AlignedWallpaperTile(page->WallpaperTile().ToQImage(), at.x(), at.y()));
        }
        return;
    }
    QImage background(m_editor->size(), QImage::Format_RGB32);
    background.fill(Qt::white);
    QPainter painter(&background);
    if (auto* picture = qobject_cast<TLImageView*>(parent)) {
        // Drawn shifted, so that the part under the editor lands at 0, 0: with an inset of 5 and
        // the editor at 30, the picture starts at -25.
        painter.drawImage(picture->LeftInset() - at.x(), picture->TopInset() - at.y(),
                          picture->Composed().ToQImage());
    } else if (parent) {
        // Renders the parent's background without its children; with them, this view would be
        // painted into its own background.
        parent->render(&painter, QPoint(), QRegion(QRect(at, m_editor->size())), QWidget::DrawWindowBackground);
    }
    painter.end();
    m_editor->SetBackground(Qt::white, background);
}

// ---- Creation and loading -----------------------------------------------------------

namespace {

TLBodyView* CreateBodyView(QWidget* parent, TLElement& element, bool siteMap) {
    auto* view = new TLBodyView(parent, element, siteMap);
    const TLFrame& frame = element.Frame();
    // Runs before Creating is cleared, so SetBounds takes the frame as it is.
    view->SetBounds(frame.Left, frame.Top, frame.Width, frame.Height);
    view->Creating = false;
    return view;
}

} // namespace

TLBodyView* CreateTextView(QWidget* parent, TLText& text) {
    return CreateBodyView(parent, text, false);
}

TLBodyView* CreateSiteMapView(QWidget* parent, TLSiteMap& siteMap) {
    return CreateBodyView(parent, siteMap, true);
}

void LoadText(TLBodyView& view) {
    // The cast relies on the view having been made by CreateTextView, as LoadSiteMap relies on
    // CreateSiteMapView.
    auto& text = static_cast<TLText&>(view.Element());
    view.LoadBody(TextBodyPath(text), text.PixelsPerInch());
    // Set after LoadBody, which needs the old resolution to scale the fonts.
    text.SetPixelsPerInch(view.logicalDpiY());
}

void LoadSiteMap(TLBodyView& view) {
    auto& siteMap = static_cast<TLSiteMap&>(view.Element());
    view.LoadBody(SiteMapBodyPath(siteMap), siteMap.PixelsPerInch);
    siteMap.PixelsPerInch = view.logicalDpiY();
}
