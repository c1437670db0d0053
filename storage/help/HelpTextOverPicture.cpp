/*
 * Turns a stored font record into a QFont sized in pixels and paints a picture's text lines
 * straight into its 24-bit pixels. The lines become paragraphs of a QTextDocument wrapped at the
 * picture's width. The height this layout needs then decides where the block starts, so the layout
 * must be finished before the position is worked out.
 */
#include "HelpTextOverPicture.h"

#include "HelpBodyHtml.h"

#include "platform/Errors.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

// Text heights beyond this are not a font a help page shows.
constexpr int kMaxFontPixels = 1000;

Qt::Alignment AlignmentOf(uint8_t alignment) {
    switch (alignment) {
    case 0:
        return Qt::AlignLeft;
    case 1:
        return Qt::AlignRight;
    default:
        return Qt::AlignHCenter;
    }
}

} // namespace

QFont HelpElementFont(const TLFont& font) {
    QFont f(font.Name);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStyleStrategy(QFont::PreferAntialias);
    const int height = std::clamp(std::abs(font.Height), 1, kMaxFontPixels);
    if (font.Height >= 0) {
        // A cell height holds the internal leading too: the character height
        // is the part the em square takes of it.
        f.setPixelSize(100);
        // Measured at 100 pixels, the font shows which share of the cell is character height. If
        // ascent plus descent is 125 there, a stored height of 20 gives 20 * 100 / 125 = 16
        // pixels.
        const QFontMetricsF metrics(f);
        const double cell = metrics.ascent() + metrics.descent();
        f.setPixelSize(std::max(1, int(std::lround(height * 100 / (cell > 0 ? cell : 100)))));
    } else {
        f.setPixelSize(height);
    }
    return f;
}

void DrawTextOverPicture(const TLPictureSettings& settings, TFastDIB& result) {
    Check(result.Bpp() == 24, "text is drawn over a 24-bit picture");
    const int w = result.Width(), h = result.Height();
    if (w <= 0 || h <= 0)
        return;

    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(HelpElementFont(settings.Font));
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setAlignment(AlignmentOf(settings.TextAlignment));
    block.setTopMargin(0);
    block.setBottomMargin(0);
    cursor.setBlockFormat(block);
    QTextCharFormat format;
    format.setFont(HelpElementFont(settings.Font));
    format.setForeground(ToQColor(settings.Font.Color));
    cursor.setBlockCharFormat(format);
    // One paragraph a line.
    for (qsizetype i = 0; i < settings.TextLines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(block, format);
        cursor.insertText(WithWordBreaks(settings.TextLines[i]), format);
    }
    document.setTextWidth(w);

    // Capped at the picture's height, so neither offset below is negative before the relief shift.
    // With h = 100 and d = 30, the middle starts at row 35 and the bottom at row 70.
    const int d = std::min(int(std::ceil(document.size().height())) + 1, h);
    int top = 0;
    if (settings.TextLayout == 1)
        top = (h - d) / 2;
    else if (settings.TextLayout == 2)
        top = h - d;
    int left = 0;
    if (settings.Bump) {
        left -= settings.BumpHeight / 2;
        top -= settings.BumpHeight / 2;
    }

    // The image borrows the bitmap's rows and copies nothing, so painting changes result directly.
    // The stride is passed because rows may be padded.
    QImage canvas(result.ScanLine(0), w, h, result.Stride(), QImage::Format_BGR888);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(QRect(left, top, w, d));
    painter.translate(left, top);
    document.drawContents(&painter, QRectF(0, 0, w, d));
}
