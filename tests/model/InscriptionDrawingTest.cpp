// Drawing inscriptions onto bitmaps at screen, thumbnail and print resolutions.

#include "model/inscriptions/CalculateImageExt.h"

#include "FakeInscription.h"

#include "model/inscriptions/FormatFonts.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The tests paint text through TCalculateImageExt onto transparent images and judge the pixels
// that come out, next to the layout's own figures. In the Drawing fixture, Make fills the fake
// inscription and builds a calculator on it, and Draw paints with that calculator, so Make has to
// come first. Ink then reduces a picture to the bounds of what was painted. The shaped-script
// cases go further and compare the picture with the same line drawn by Qt.
QImage Canvas(int width, int height, int dpi = 96) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without the fill, Ink would count leftovers as drawing.
    image.fill(Qt::transparent);
    // Qt stores resolution in dots per metre: 96 dpi becomes 96 / 0.0254, rounded to 3780.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

// The smallest rectangle holding every pixel that is not transparent.
QRect Ink(const QImage& image) {
    // Starts as a null rectangle, which a union ignores. A picture without ink therefore returns
    // an empty rectangle, and callers can test for that.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The calculator works on text and writes to it, so text is declared first: members are destroyed
// in reverse order and the calculator goes before it.
struct Drawing : testing::Test {
    FakeInscription text;
    std::unique_ptr<TCalculateImageExt> calc;

    // Builds a fresh calculator on every call, so no layout of earlier lines or fonts is carried
    // over.
    void Make(const QStringList& lines, int points, const QString& font = QStringLiteral("Arial")) {
        text.lines = lines;
        text.font = {font, points, 0, 0, 0, 0};
        calc = std::make_unique<TCalculateImageExt>(text);
    }
    // The text is laid out for resolution, while deviceDpi is merely what the image claims about
    // itself. The size is in pixels of the image, so a caller that raises the resolution must
    // enlarge it too.
    QImage Draw(int resolution, QSize size, QPoint at = {}, int deviceDpi = 96) {
        QImage image = Canvas(size.width(), size.height(), deviceDpi);
        QPainter painter(&image);
        calc->DrawText(painter, at.x(), at.y(), resolution);
        return image;
    }
};

TEST_F(Drawing, TextIsDrawnInItsColorWhereItIsLaidOut) {
    Make({QStringLiteral("Hello"), QStringLiteral("World")}, 20);
    calc->SetColor(RGBColor(200, 0, 0), TTextRange::WholeText());
    const QImage image = Draw(96, {200, 120}, {7, 5});
    const TLineInfo& first = calc->LineLayout().LineInfo(0, 96);
    const TLineInfo& second = calc->LineLayout().LineInfo(1, 96);
    const QRect ink = Ink(image);
    // Glyphs stay inside their lines (within a pixel of anti-aliasing) and
    // reach close to both ends of the longer line.
    EXPECT_GE(ink.left(), 7);
    EXPECT_LE(ink.left(), 7 + 4);
    EXPECT_LE(ink.right(), 7 + std::max(first.Width, second.Width) + 1);
    EXPECT_GE(ink.right(), 7 + std::max(first.Width, second.Width) - 4);
    EXPECT_GE(ink.top(), 5);
    EXPECT_LE(ink.bottom(), 5 + second.Y + second.Height + 1);
    EXPECT_GT(ink.bottom(), 5 + second.Y);

    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Edge pixels are partly transparent through anti-aliasing and hold blended values, so
            // only fully opaque ones can be compared with the exact color.
            if (qAlpha(p) == 255) {
                ++red;
                EXPECT_EQ(p, qRgb(200, 0, 0));
            }
        }
    // Keeps the color check from passing merely because no opaque pixel was found.
    EXPECT_GT(red, 50);
}

TEST_F(Drawing, ScreenThumbnailAndPrintShowTheSameProportions) {
    Make({QStringLiteral("Brindle & Co."), QStringLiteral("cards, passes and badges")}, 11);
    // Columns 0 to 13 are the whole first line, and the style below goes to "cards" in the second,
    // so the proportions are tested with mixed fonts, sizes and styles.
    calc->SetFontName(QStringLiteral("Times New Roman"), {0, 0, 0, 13});
    calc->SetSize(16, {0, 0, 0, 13});
    calc->AddStyle(0, {1, 0, 1, 5});
    const QRect screen = Ink(Draw(96, {400, 100}));
    ASSERT_FALSE(screen.isEmpty());
    for (int r : {300, 600}) {
        const double scale = r / 96.0;
        // At 300 dpi the scale is 3.125 and the canvas 1250 x 313 pixels.
        const QRect ink = Ink(Draw(r, QSize(400, 100) * scale));
        // Each edge within a screen pixel of the screen picture scaled up.
        EXPECT_NEAR(ink.left() / scale, screen.left(), 1.0) << r;
        // right() is the index of the last pixel, and only the edge behind it scales: last pixel
        // 99 means edge 100, which lies at 312.5 when scaled by 3.125.
        EXPECT_NEAR((ink.right() + 1) / scale, screen.right() + 1, 1.0) << r;
        EXPECT_NEAR(ink.top() / scale, screen.top(), 1.0) << r;
        EXPECT_NEAR((ink.bottom() + 1) / scale, screen.bottom() + 1, 1.0) << r;
    }
}

TEST_F(Drawing, TheDeviceResolutionDoesNotChangeTheDrawing) {
    Make({QStringLiteral("Ab 12")}, 12);
    const QImage onScreenImage = Draw(300, {300, 100}, {3, 3}, 96);
    // Image equality compares size, format and pixels but not the dots per metre, which differ on
    // purpose here.
    EXPECT_EQ(Draw(300, {300, 100}, {3, 3}, 300), onScreenImage);
    EXPECT_EQ(Draw(300, {300, 100}, {3, 3}, 72), onScreenImage);
}

TEST_F(Drawing, SizesBelowTheSmallestAreDrawnAtTheSmallest) {
    Make({QStringLiteral("HHHH")}, 1);
    // At 600 dpi one point is about 8 pixels, enough to leave visible ink.
    const QImage smallest = Draw(600, {200, 40});
    ASSERT_FALSE(Ink(smallest).isEmpty());
    for (int points : {0, -4}) {
        calc->SetSize(points, TTextRange::WholeText());
        calc->InvalidateLayout(false);
        EXPECT_EQ(Draw(600, {200, 40}), smallest) << points;
        EXPECT_EQ(text.font.Size, points) << "the stored size stays";
    }
}

TEST_F(Drawing, AGiantSizeFromADamagedFileIsLaidOutAndDrawnWithoutHarm) {
    Make({QStringLiteral("Ab")}, 2000000000);
    // 2000000000 points still fit an int, but at 600 dpi they make about 1.7e10 pixels, far beyond
    // 32 bits, so the width has to be kept in floating point.
    EXPECT_GT(calc->LineLayout().LineInfo(0, 600).Width, 1e10);
    EXPECT_NO_THROW(Draw(600, {50, 50}));
}

TEST_F(Drawing, AnInscriptionWithoutVisibleTextDrawsADashedFrameOfItsSize) {
    // 20 x 10 mm at 96 dpi: 76 x 38 pixels.
    text.box = {0, 0, 20, 10};
    for (const QString& lines : {QString(), QStringLiteral(" \t "), QStringLiteral("\n  ")}) {
        Make(lines.split(QLatin1Char('\n')), 12);
        const QImage image = Draw(96, {100, 60}, {3, 4});
        // 20 mm is 75.6 pixels and 10 mm is 37.8, both rounded up. Starting at (3, 4), the last
        // column is 3 + 76 - 1 = 78 and the last row 4 + 38 - 1 = 41, the corners tested next.
        EXPECT_EQ(Ink(image), QRect(3, 4, 76, 38)) << lines.size();
        for (QPoint corner : {QPoint(3, 4), QPoint(78, 4), QPoint(78, 41), QPoint(3, 41)})
            EXPECT_EQ(image.pixel(corner), qRgb(0, 0, 0)) << corner.x() << "," << corner.y();
        int top = 0;
        for (int x = 3; x < 79; ++x)
            top += qAlpha(image.pixel(x, 4)) > 0;
        // The top edge must be inked for more than a third of its 76 pixels yet not throughout,
        // which a solid line would be.
        EXPECT_GT(top, 76 / 3) << "dashed";
        EXPECT_LT(top, 76) << "dashed";
        EXPECT_EQ(qAlpha(image.pixel(40, 20)), 0) << "only the frame";
    }

    Make({QStringLiteral(" .")}, 12);
    const QImage dot = Draw(96, {100, 60}, {3, 4});
    EXPECT_EQ(qAlpha(dot.pixel(3, 4)), 0) << "a visible character, no frame";
}

// ---- Scripts that join their letters or run right to left ------------------------------

struct ShapedCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    const char16_t* text;
};

// Drawing already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ShapedDrawing : public Drawing, public testing::WithParamInterface<ShapedCase> {};

// The ink of a picture, moved to its top-left corner, as a mask.
QImage InkMask(const QImage& image) {
    const QRect ink = Ink(image);
    // Without ink the size would be 0 x 0 and the image null; the minimum of one pixel keeps it
    // valid, and that pixel stays black.
    QImage mask(ink.size().expandedTo({1, 1}), QImage::Format_Grayscale8);
    mask.fill(0);
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            mask.setPixel(x, y, qAlpha(image.pixel(ink.left() + x, ink.top() + y)) > 96 ? 255 : 0);
    return mask;
}

// How much of two masks' ink lies in both, against what lies in either.
double Overlap(const QImage& a, const QImage& b) {
    int both = 0, either = 0;
    for (int y = 0; y < std::max(a.height(), b.height()); ++y)
        for (int x = 0; x < std::max(a.width(), b.width()); ++x) {
            // The masks may differ in size. Outside its own bounds a mask counts as having no ink,
            // so a difference in size lowers the result.
            const bool inA = a.valid(x, y) && qGray(a.pixel(x, y)) > 0;
            const bool inB = b.valid(x, y) && qGray(b.pixel(x, y)) > 0;
            both += inA && inB;
            either += inA || inB;
        }
    // Two blank masks give 0, not a perfect match, so a drawing that left nothing fails.
    return either ? double(both) / either : 0;
}

// The text is drawn as the font's shaping draws the whole line: letters
// joined, in reading order, as wide as the layout says.
TEST_P(ShapedDrawing, IsDrawnShapedAndInReadingOrder) {
    const QString line = QString::fromUtf16(GetParam().text);
    // 24 points at 96 dpi are 24 * 96 / 72 = 32 pixels, the size the calculator's drawing must
    // match.
    const QFont font = FormatFont({0, QStringLiteral("DejaVu Sans"), 24, 0}, 0, 32);
    // QFontInfo reports the font really found. With a substitute the comparison would say nothing
    // about shaping.
    if (!QFontInfo(font).family().startsWith(QLatin1String("DejaVu Sans")))
        GTEST_SKIP() << "needs DejaVu Sans, which the project installs";
    Make({line}, 24, QStringLiteral("DejaVu Sans"));
    const QImage drawn = Draw(96, {400, 80}, {4, 4});

    QImage reference = Canvas(400, 80);
    {
        QPainter painter(&reference);
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The baseline position need not match that of the drawing above, because InkMask cuts
        // both pictures down to their ink.
        painter.drawText(QPointF(4, 60), line);
    }
    EXPECT_GT(Overlap(InkMask(drawn), InkMask(reference)), 0.6);
    const TLineInfo& info = calc->LineLayout().LineInfo(0, 96);
    EXPECT_TRUE(info.Shaped);
    EXPECT_NEAR(Ink(drawn).width(), info.Width, 4);
    EXPECT_DOUBLE_EQ(info.Offsets.back(), info.Width);
    // The offsets never step back, even for right-to-left text, and the last one equals the line's
    // width.
    EXPECT_TRUE(std::is_sorted(info.Offsets.begin(), info.Offsets.end()));
}

INSTANTIATE_TEST_SUITE_P(Scripts, ShapedDrawing,
                         testing::Values(ShapedCase{"Arabic", u"آنا كوالسكي"}, ShapedCase{"Hebrew", u"שלום עולם"},
                                         ShapedCase{"ArabicAmongLatin", u"Anna آنا كوالسكي 12"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drawing, LatinCyrillicAndCjkStayPlacedCharacterByCharacter) {
    for (const QString& line :
         {QStringLiteral("Brindle & Co."), QStringLiteral("Анна Ковальская"), QString::fromUtf16(u"名刺 カード")}) {
        Make({line}, 12);
        EXPECT_FALSE(calc->LineLayout().LineInfo(0, 96).Shaped) << line.toStdString();
    }
}

} // namespace
