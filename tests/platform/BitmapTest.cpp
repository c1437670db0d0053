/*
 * Checks TFastDIB pixel by pixel: memory layout, depth conversion, clipped drawing, shared
 * windows, turns, resizing and the exchange with QImage. Several tests start from Numbered, whose
 * values tell where a pixel came from, so a misplaced one is easy to trace. Bilinear resizing is
 * compared with ReferenceBilinear on random pictures for each CPU path the machine offers, and
 * both resizing methods are compared between one stripe and many. The CPU limit is set by a plain
 * call and must be put back by hand, while the stripe count is held by a scoped object.
 */
#include "platform/Bitmap.h"
#include "platform/CpuPath.h"
#include "platform/Workers.h"
#include "tests/support/RandomPicture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <random>
#include <vector>

namespace {

// The bytes of the pixel at (x, y).
std::vector<int> Pixel(const TFastDIB& dib, int x, int y) {
    // The bytes come in memory order: blue, green, red and, at 32 bits, transparency. Expected
    // values are therefore written blue first. At 8 bits there is just the palette index.
    const uint8_t* p = dib.PixelAt(x, y);
    return std::vector<int>(p, p + dib.BytesPerPixel());
}

// A picture numbered pixel by pixel: every byte of pixel (x, y) is 10 y + x + 1.
TFastDIB Numbered(int w, int h, int bpp) {
    // Pixel (2, 1) holds 13. The numbers stay distinct only up to ten pixels of width, and the
    // byte wraps once 10 y + x + 1 passes 255.
    TFastDIB dib(w, h, bpp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < bpp / 8; ++k)
                dib.PixelAt(x, y)[k] = uint8_t(10 * y + x + 1);
    return dib;
}

// The bytes of a Numbered pixel are all equal, so the first one stands for the pixel.
int NumberAt(const TFastDIB& dib, int x, int y) {
    return dib.PixelAt(x, y)[0];
}

// The bilinear rule written out plainly, one target byte at a time.
TFastDIB ReferenceBilinear(const TFastDIB& s, int tw, int th) {
    TFastDIB t(tw, th, s.Bpp());
    const int n = s.BytesPerPixel();
    // Steps are fixed point with 16 fraction bits. They divide by the target size, not by the
    // target size less one, so the last target pixel falls short of the last source pixel. A
    // source one pixel wide gives step 0.
    const int64_t stepX = (int64_t(s.Width() - 1) << 16) / tw;
    const int64_t stepY = (int64_t(s.Height() - 1) << 16) / th;
    for (int y = 0; y < th; ++y) {
        const int64_t py = y * stepY;
        // The lower neighbour is held at the last row, so a source one pixel high blends its row
        // with itself.
        const int y0 = int(py >> 16), y1 = std::min(y0 + 1, s.Height() - 1);
        // The top eight bits of the fraction form the weight, 0 to 255: a fraction of 16384 gives
        // 64.
        const int64_t wy = (py >> 8) & 255;
        for (int x = 0; x < tw; ++x) {
            const int64_t px = x * stepX;
            const int x0 = int(px >> 16), x1 = std::min(x0 + 1, s.Width() - 1);
            const int64_t wx = (px >> 8) & 255;
            for (int k = 0; k < n; ++k) {
                const int64_t a = s.PixelAt(x0, y0)[k], b = s.PixelAt(x1, y0)[k];
                const int64_t c = s.PixelAt(x0, y1)[k], d = s.PixelAt(x1, y1)[k];
                // The four weights add up to 65536, so adding 32768 before the shift rounds to
                // nearest. With b = 255, wx = 192, wy = 0 and the rest zero, the sum is 12533760,
                // or 191.25, which gives 191.
                const int64_t sum = a * (256 - wx) * (256 - wy) + b * wx * (256 - wy) + c * (256 - wx) * wy +
                                    d * wx * wy;
                t.PixelAt(x, y)[k] = uint8_t((sum + 32768) >> 16);
            }
        }
    }
    return t;
}

} // namespace

TEST(Bitmap, NewPicturesAreZeroWithRowsPaddedToFourBytes) {
    // Five pixels of 3 bytes take 15 bytes, padded to 16. The loop runs over the whole stride, so
    // the padding must be zero too.
    TFastDIB dib(5, 3, 24);
    EXPECT_EQ(dib.Stride(), 16);
    for (int y = 0; y < 3; ++y)
        for (int i = 0; i < dib.Stride(); ++i)
            EXPECT_EQ(dib.ScanLine(y)[i], 0);
    EXPECT_EQ(TFastDIB(5, 1, 8).Stride(), 8);
    EXPECT_EQ(TFastDIB(5, 1, 32).Stride(), 20);
    EXPECT_TRUE(TFastDIB().IsEmpty());
    // A negative size is reported as lack of memory, an unsupported depth as a failed assertion.
    EXPECT_THROW(TFastDIB(-1, 3, 32), EOutOfMemory);
    EXPECT_THROW(TFastDIB(3, 3, 16), EAssertionFailed);
}

namespace {

// The flags of the mapping of this process that holds the address, as
// /proc/self/smaps lists them ("rd wr mr ..."), empty when none holds it.
QByteArray MappingFlags(const void* address) {
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<uintptr_t>(address);
    bool inside = false;
    // A range line opens a mapping, and the attribute lines below it belong to that mapping until
    // the next range line.
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        // The first word of an attribute line ends in a colon, which tells it from an address
        // range even if the line contains a dash.
        if (dash > 0 && space > dash && line[space - 1] != ':') { // "start-end perms ..."
            const uintptr_t start = line.left(dash).toULongLong(nullptr, 16);
            const uintptr_t end = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
            // The end address is exclusive, so an address on a boundary belongs to the following
            // mapping.
            inside = start <= at && at < end;
        } else if (inside && line.startsWith("VmFlags:")) {
            return line.mid(8).trimmed();
        }
    }
    return {};
}

} // namespace

TEST(Bitmap, ACardSizedPictureAsksForHugePagesAndIsZero) {
    if (!QFileInfo::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")))
        GTEST_SKIP() << "this system has no transparent huge pages";
    // Rows of 8032 bytes make this picture about 10 MB.
    TFastDIB card(2008, 1299, 32); // 85 x 55 mm at 600 dpi
    const uint8_t* middle = card.ScanLine(card.Height() / 2);
    // "hg" is the kernel's flag for a mapping advised to use huge pages. It shows the request, not
    // whether such pages were granted.
    EXPECT_TRUE(MappingFlags(middle).split(' ').contains("hg")) << MappingFlags(middle).constData();
    // This samples the picture instead of reading every byte. A step of 31 shares no factor with
    // the 4-byte pixel, so all four channels are visited.
    for (int y = 0; y < card.Height(); y += 97)
        for (int i = 0; i < card.Stride(); i += 31)
            ASSERT_EQ(card.ScanLine(y)[i], 0);
}

TEST(Bitmap, ConvertsBetweenDepths) {
    TFastDIB colour(2, 1, 24);
    colour.FillColor(RGBColor(30, 60, 90));  // red 30, green 60, blue 90
    EXPECT_EQ(Pixel(colour, 1, 0), (std::vector<int>{90, 60, 30}));

    const TFastDIB wide = colour.ConvertedTo(32);
    EXPECT_EQ(Pixel(wide, 0, 0), (std::vector<int>{90, 60, 30, 0}));  // opaque
    TFastDIB transparent = wide.Clone();
    transparent.SetTransparency(200);
    // Going down to 24 bits drops the transparency byte and leaves the colour unblended.
    EXPECT_EQ(Pixel(transparent.ConvertedTo(24), 0, 0), (std::vector<int>{90, 60, 30}));

    // Greyscale: each channel scaled to 0..85 (rounded), then summed.
    struct Case { int r, g, b, grey; };
    // Rounding comes before the sum, so even a grey input can shift: 128 / 3 = 42.67 rounds to 43,
    // and three of those make 129. In the same way 2 becomes 3, while 1 becomes 0.
    for (const Case c : {Case{255, 255, 255, 255}, {0, 0, 0, 0}, {254, 254, 254, 255}, {1, 1, 1, 0},
                         {2, 2, 2, 3}, {128, 128, 128, 129}, {255, 0, 0, 85}, {30, 60, 90, 60}}) {
        TFastDIB p(1, 1, 32);
        p.FillColor(RGBColor(c.r, c.g, c.b));
        p.SetTransparency(99);  // ignored
        EXPECT_EQ(p.ToGreyscale().ScanLine(0)[0], c.grey) << c.r << "," << c.g << "," << c.b;
        // GreyOf takes blue first, as the bytes lie in memory, and must agree with the conversion
        // of a whole picture.
        EXPECT_EQ(GreyOf(uint8_t(c.b), uint8_t(c.g), uint8_t(c.r)), c.grey);
    }

    // 8 bits go through their palette.
    TFastDIB indexed(2, 1, 8);
    std::vector<uint32_t> palette(256, 0);
    palette[1] = 0x00112233;  // red 0x11, green 0x22, blue 0x33
    indexed.SetPalette(palette);
    // Pixel 0 keeps index 0 and so reads the black entry, while pixel 1 reads the coloured one.
    indexed.ScanLine(0)[1] = 1;
    EXPECT_FALSE(indexed.HasGreyPalette());
    EXPECT_EQ(Pixel(indexed.ConvertedTo(24), 1, 0), (std::vector<int>{0x33, 0x22, 0x11}));
    EXPECT_EQ(Pixel(indexed.ConvertedTo(32), 0, 0), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(indexed.ToGreyscale().ScanLine(0)[1], GreyOf(0x33, 0x22, 0x11));
    // Without a palette of its own, an 8-bit picture reads as grey, so 77 appears in each channel.
    TFastDIB grey(1, 1, 8);
    grey.ScanLine(0)[0] = 77;
    EXPECT_EQ(Pixel(grey.ConvertedTo(24), 0, 0), (std::vector<int>{77, 77, 77}));
}

TEST(Bitmap, DrawAndCopyClipAtTheEdges) {
    TFastDIB target(4, 3, 32);
    const TFastDIB source = Numbered(3, 2, 32);
    target.Draw(source, 2, -1);  // only column 0..1 of the source's second row lands
    EXPECT_EQ(NumberAt(target, 2, 0), 11);
    EXPECT_EQ(NumberAt(target, 3, 0), 12);
    EXPECT_EQ(NumberAt(target, 1, 0), 0);
    EXPECT_EQ(NumberAt(target, 2, 1), 0);
    target.Draw(source, 10, 10);  // nothing lands
    // Two columns fall off the left edge. Source column 2, with 3 and 13, lands in target column 0
    // on rows 1 and 2.
    target.Draw(source, -2, 1);
    EXPECT_EQ(NumberAt(target, 0, 1), 3);
    EXPECT_EQ(NumberAt(target, 0, 2), 13);
    EXPECT_EQ(NumberAt(target, 1, 1), 0);

    // The rectangle reaches past the 4 x 3 picture and is cut to columns 2 to 3 and rows 1 to 2,
    // which puts 13 and 24 in opposite corners.
    const TFastDIB part = Numbered(4, 3, 24).Copy(TRect(2, 1, 9, 9));
    ASSERT_EQ(part.Size(), (TSize{2, 2}));
    EXPECT_EQ(NumberAt(part, 0, 0), 13);
    EXPECT_EQ(NumberAt(part, 1, 1), 24);
    // Draw does not convert: a source of another depth is refused.
    EXPECT_THROW(target.Draw(TFastDIB(1, 1, 8), 0, 0), EAssertionFailed);
}

TEST(Bitmap, WindowsSharePixelsWithTheirPicture) {
    // Declared outside the block so that it outlives the picture it looks into.
    TFastDIB window;
    {
        TFastDIB picture = Numbered(5, 4, 8);
        // Right and bottom are exclusive, which gives 3 x 2 pixels. The first is picture pixel (1,
        // 2), numbered 10 * 2 + 1 + 1 = 22.
        window = picture.Window(TRect(1, 2, 4, 4));
        ASSERT_EQ(window.Size(), (TSize{3, 2}));
        EXPECT_EQ(NumberAt(window, 0, 0), 22);
        EXPECT_EQ(NumberAt(window, 2, 1), 34);
        // Filling has to step by the picture's rows and stop at the window's width, or the
        // neighbours checked below would change.
        window.Fill(200);
        EXPECT_EQ(NumberAt(picture, 1, 2), 200);
        EXPECT_EQ(NumberAt(picture, 3, 3), 200);
        EXPECT_EQ(NumberAt(picture, 0, 2), 21);  // outside the window
        EXPECT_EQ(NumberAt(picture, 4, 3), 35);
        // Sharing works both ways: picture pixel (2, 3) is window pixel (1, 1).
        picture.PixelAt(2, 3)[0] = 7;
        EXPECT_EQ(NumberAt(window, 1, 1), 7);
        // Unlike Copy, Window refuses a rectangle that leaves the picture instead of clipping it.
        EXPECT_THROW(picture.Window(TRect(3, 0, 6, 1)), EAssertionFailed);
        EXPECT_THROW(picture.Window(TRect(-1, 0, 2, 1)), EAssertionFailed);
    }
    // A picture moved from is empty; the window keeps the pixels after the
    // picture is gone; a clone owns its own.
    TFastDIB moved = Numbered(2, 2, 32);
    TFastDIB target = std::move(moved);
    EXPECT_TRUE(moved.IsEmpty());
    EXPECT_EQ(NumberAt(target, 1, 1), 12);
    EXPECT_EQ(NumberAt(window, 1, 1), 7);
    TFastDIB own = window.Clone();
    own.Fill(1);
    EXPECT_EQ(NumberAt(window, 0, 0), 200);
}

TEST(Bitmap, TilesFromTheTopLeftCornerClippedAtRightAndBottom) {
    TFastDIB target(5, 3, 24);
    target.Tile(Numbered(2, 2, 24));
    const int expected[3][5] = {{1, 2, 1, 2, 1}, {11, 12, 11, 12, 11}, {1, 2, 1, 2, 1}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(NumberAt(target, x, y), expected[y][x]) << x << "," << y;
    // A unit larger than the target is clipped.
    TFastDIB small(1, 1, 24);
    small.Tile(Numbered(3, 3, 24));
    EXPECT_EQ(NumberAt(small, 0, 0), 1);
}

TEST(Bitmap, TurnsAndMirrorsMovePixelsExactly) {
    for (const int bpp : {8, 24, 32}) {
        SCOPED_TRACE(bpp);
        // 3 x 2:  1  2  3
        //        11 12 13
        const TFastDIB picture = Numbered(3, 2, bpp);
        const TFastDIB right = picture.TurnedRight();
        ASSERT_EQ(right.Size(), (TSize{2, 3}));
        // Turning right makes the left column, read from the bottom up, the new top row: 1 above
        // 11 becomes 11 1.
        const int clockwise[3][2] = {{11, 1}, {12, 2}, {13, 3}};
        const TFastDIB left = picture.TurnedLeft();
        const int anticlockwise[3][2] = {{3, 13}, {2, 12}, {1, 11}};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x) {
                EXPECT_EQ(NumberAt(right, x, y), clockwise[y][x]);
                EXPECT_EQ(NumberAt(left, x, y), anticlockwise[y][x]);
                // Target (x, y) comes from source (y, 1 - x), where 1 is the source height less
                // one.
                EXPECT_EQ(Pixel(right, x, y), Pixel(picture, y, 1 - x));  // all bytes move together
            }
        EXPECT_TRUE(right.TurnedLeft().SamePixels(picture));

        TFastDIB mirrored = picture.Clone();
        mirrored.MirrorHorizontal();
        EXPECT_EQ(NumberAt(mirrored, 0, 0), 3);
        EXPECT_EQ(NumberAt(mirrored, 1, 1), 12);
        EXPECT_EQ(NumberAt(mirrored, 2, 1), 11);
        // On top of the first mirroring this makes a half turn, so 13 from the far corner comes
        // first and 1 last.
        mirrored.MirrorVertical();
        EXPECT_EQ(NumberAt(mirrored, 0, 0), 13);
        EXPECT_EQ(NumberAt(mirrored, 2, 1), 1);
    }
}

TEST(Bitmap, BilinearResizeFollowsTheFixedPointRule) {
    // Two pixels 0 and 255 stretched to four: step 16384, weights 0, 64, 128, 192;
    // the last target pixel stops short of the last source pixel.
    TFastDIB pair(2, 1, 8);
    pair.ScanLine(0)[1] = 255;
    TFastDIB four(4, 1, 8);
    four.ResizeBilinear(pair);
    EXPECT_EQ(std::vector<int>(four.ScanLine(0), four.ScanLine(0) + 4), (std::vector<int>{0, 64, 128, 191}));

    struct Case { int sw, sh, tw, th; };
    // Odd widths such as 109 and 517 leave a remainder after whole vector steps, and sources one
    // pixel wide or high have no second neighbour to blend with.
    for (const CpuPath path : {CpuPath::Plain, CpuPath::Avx2, CpuPath::Avx512})
    for (const int bpp : {8, 24, 32})
        for (const Case c : {Case{7, 5, 12, 9}, {40, 30, 13, 7}, {1, 1, 5, 3}, {1, 6, 4, 11}, {9, 1, 3, 4},
                             {64, 48, 109, 81}, {5, 5, 1, 1}, {3, 3, 3, 8}, {300, 20, 517, 9}}) {
            // The paths are ordered by width, so one beyond what this machine offers is skipped.
            if (path > WidestCpuPath())
                continue;
            LimitCpuPath(path);
            SCOPED_TRACE(testing::Message() << "path " << int(path) << ", " << bpp << " bits " << c.sw << "x" << c.sh << " to " << c.tw << "x" << c.th);
            // The seed is computed from the case, so a failing case gets the same seed on the next
            // run.
            const TFastDIB source = RandomPicture(c.sw, c.sh, bpp, uint32_t(c.sw * 131 + c.th + bpp));
            TFastDIB target(c.tw, c.th, bpp);
            target.ResizeBilinear(source);
            EXPECT_TRUE(target.SamePixels(ReferenceBilinear(source, c.tw, c.th)));
        }
    // The limit outlasts the loop, so it is raised again for the tests that follow.
    LimitCpuPath(CpuPath::Avx512);

    // The same size is a copy; mixed depths and empty sources are refused.
    const TFastDIB source = RandomPicture(6, 4, 32, 5);
    TFastDIB same(6, 4, 32);
    same.ResizeBilinear(source);
    EXPECT_TRUE(same.SamePixels(source));
    EXPECT_THROW(same.ResizeBilinear(TFastDIB(2, 2, 24)), EAssertionFailed);
    EXPECT_THROW(same.ResizeBilinear(TFastDIB(0, 0, 32)), EAssertionFailed);
}

TEST(Bitmap, NearestNeighbourTakesThePixelUnderEachCentre) {
    // 1..4 shrunk to two reads source columns 1 and 3; 1 2 stretched to five
    // reads 0 0 1 1 1 (centres at 0.2, 0.6, 1.0, 1.4, 1.8).
    const TFastDIB row = Numbered(4, 1, 32);
    // The centre of target column x lies at (x + 0.5) * 4 / 2 in the source, which is 1 and 3, and
    // those columns hold 2 and 4.
    TFastDIB half(2, 1, 32);
    half.ResizeNearest(row);
    EXPECT_EQ(NumberAt(half, 0, 0), 2);
    EXPECT_EQ(NumberAt(half, 1, 0), 4);
    TFastDIB wide(5, 2, 24);
    wide.ResizeNearest(Numbered(2, 1, 24));
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(NumberAt(wide, x, 0), x < 2 ? 1 : 2) << x;
        // The source has a single row, so both target rows must be equal.
        EXPECT_EQ(Pixel(wide, x, 1), Pixel(wide, x, 0));
    }
}

TEST(Bitmap, QImageCarriesAlphaAsTheInverseOfTransparency) {
    TFastDIB picture(2, 1, 32);
    uint8_t* p = picture.ScanLine(0);
    const uint8_t bytes[8] = {10, 20, 30, 0, 40, 50, 60, 255};
    std::copy(bytes, bytes + 8, p);
    const QImage image = picture.ToQImage();
    // The fourth byte counts transparency, so 0 turns into alpha 255 and 255 into alpha 0.
    EXPECT_EQ(image.pixel(0, 0), qRgba(30, 20, 10, 255));
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0);
    // The colour 40, 50, 60 under full transparency must survive the round trip, which
    // premultiplied pixels would lose.
    EXPECT_TRUE(TFastDIB::FromQImage(image).SamePixels(picture));

    TFastDIB colour(3, 1, 24);
    colour.FillColor(RGBColor(1, 2, 3));
    EXPECT_EQ(colour.ToQImage().pixel(2, 0), qRgb(1, 2, 3));
    TFastDIB grey(1, 1, 8);
    grey.ScanLine(0)[0] = 9;
    EXPECT_EQ(grey.ToQImage().pixel(0, 0), qRgb(9, 9, 9));
    EXPECT_TRUE(TFastDIB::FromQImage(QImage()).IsEmpty());
}

TEST(Bitmap, ResamplingGivesTheSamePixelsWhateverTheStripes) {
    struct Case { int sw, sh, tw, th; };
    for (const int bpp : {8, 24, 32})
        for (const Case c : {Case{1, 1, 1, 1}, {1, 1, 7, 5}, {37, 23, 1, 1}, {101, 67, 53, 131}, {3, 200, 9, 3},
                             {64, 48, 109, 81}}) {
            const TFastDIB source = RandomPicture(c.sw, c.sh, bpp, uint32_t(c.sw * 17 + c.th + bpp));
            TFastDIB bilinear(c.tw, c.th, bpp), nearest(c.tw, c.th, bpp);
            {
                // One stripe gives the yardstick. A row may depend only on its own number, not on
                // the row before it, or the first row of a later stripe would differ.
                const Workers::ScopedStripeCount oneStripe(1);
                bilinear.ResizeBilinear(source);
                nearest.ResizeNearest(source);
            }
            // More stripes than rows too.
            for (const int stripes : {2, 3, 7, 1000}) {
                SCOPED_TRACE(testing::Message() << bpp << " bits " << c.sw << "x" << c.sh << " to " << c.tw << "x"
                                                << c.th << " in " << stripes << " stripes");
                const Workers::ScopedStripeCount split(stripes);
                TFastDIB striped(c.tw, c.th, bpp);
                striped.ResizeBilinear(source);
                EXPECT_TRUE(striped.SamePixels(bilinear));
                // The target still holds the bilinear result, so this also shows that resizing
                // overwrites what was there.
                striped.ResizeNearest(source);
                EXPECT_TRUE(striped.SamePixels(nearest));
            }
        }
}
