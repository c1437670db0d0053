// Page wallpapers: the tile's size and mirroring, its recolouring towards the
// page colour, the source kinds, and the tile cache, written only when the
// tile was calculated.

#include "HelpSiteFixture.h"
#include "storage/help/HelpWallpaper.h"

#include "foundation/pictures/lib_ColorLib.h"
#include "platform/codecs/BmpFile.h"
#include "platform/codecs/JpegFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// PixelAt gives the bytes in the order blue, green, red, so index 2 goes first into RGBColor.
// Comparing whole colours lets a failed check print one value a pixel.
TColor PixelOf(const TFastDIB& dib, int x, int y) {
    const uint8_t* p = dib.PixelAt(x, y);
    return RGBColor(p[2], p[1], p[0]);
}

// Blue rises with x, green with y and red with their sum, so a tile that is mirrored, turned or
// shifted differs from the source. With w = 120, column 60 gets blue 60 * 255 / 120 = 127. Red
// starts again at 0 once x + y reaches 256.
TFastDIB Gradient(int w, int h) {
    TFastDIB dib(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = dib.PixelAt(x, y);
            p[0] = uint8_t(x * 255 / w);
            p[1] = uint8_t(y * 255 / h);
            p[2] = uint8_t((x + y) % 256);
        }
    return dib;
}

class HelpWallpaperTest : public testing::Test {
protected:
    // The fill is off so that the page colour does not enter the pixel comparisons; the test of
    // the blue page switches it on. The extension makes "page_wp_op.bmp" the source that Load
    // looks for.
    HelpWallpaperTest() {
        TLPage& page = site.Page();
        page.FillBackground = false;
        page.ShowWallpaper = true;
        page.WallpaperExt = QStringLiteral(".bmp");
    }
    HelpSiteFixture site;
};

TEST_F(HelpWallpaperTest, SeamlessTilesAreTwiceAsLargeAndSymmetric) {
    TLPage& page = site.Page();
    page.TileWidth = 50;
    page.TileHeight = 40;
    page.Seamless = true;
    TFastDIB tile;
    CalculateWallpaperTile(page, Gradient(120, 90), tile);
    ASSERT_EQ(tile.Size(), (TSize{100, 80}));
    EXPECT_EQ(tile.Bpp(), 24);
    // The steps of 3 and 7 only thin out the samples. In the doubled tile column 0 must equal
    // column 99 and row 0 row 79, which lets copies laid side by side meet without a seam.
    for (int y = 0; y < 80; y += 7)
        for (int x = 0; x < 100; x += 3) {
            EXPECT_EQ(PixelOf(tile, x, y), PixelOf(tile, 99 - x, y));
            EXPECT_EQ(PixelOf(tile, x, y), PixelOf(tile, x, 79 - y));
        }
    page.Seamless = false;
    CalculateWallpaperTile(page, Gradient(120, 90), tile);
    EXPECT_EQ(tile.Size(), (TSize{50, 40}));
    // A hostile tile size stays within bounds.
    page.TileWidth = 0;
    page.TileHeight = -9;
    CalculateWallpaperTile(page, Gradient(4, 4), tile);
    // Width 0 and height -9 are both raised to 1, so a tile has at least one pixel.
    EXPECT_EQ(tile.Size(), (TSize{1, 1}));
}

TEST_F(HelpWallpaperTest, ABluePageTurnsBlackAndWhiteIntoBlueShades) {
    TLPage& page = site.Page();
    page.FillBackground = true;
    page.Color = RGBColor(0, 0, 255);
    page.TileWidth = 2;
    page.TileHeight = 1;
    // The source has the size of the tile, so no scaling mixes the black pixel with the grey one.
    TFastDIB source(2, 1, 24);
    source.PixelAt(0, 0)[0] = source.PixelAt(0, 0)[1] = source.PixelAt(0, 0)[2] = 0;
    source.PixelAt(1, 0)[0] = source.PixelAt(1, 0)[1] = source.PixelAt(1, 0)[2] = 128;
    TFastDIB tile;
    CalculateWallpaperTile(page, source, tile);
    EXPECT_EQ(PixelOf(tile, 0, 0), RGBColor(0, 0, 0));
    const TColor shade = PixelOf(tile, 1, 0);
    double h = 0, s = 0, v = 0;
    RgbToHsv(GetRValue(shade) / 255.0, GetGValue(shade) / 255.0, GetBValue(shade) / 255.0, h, s, v);
    EXPECT_DOUBLE_EQ(v, 1.0);
    // The grey's brightness is 128 / 255, about 0.502; (0.502 - 0.185) / 0.815 is about 0.389,
    // which leaves a saturation of about 0.611. The tolerance covers the rounding to whole bytes.
    EXPECT_NEAR(s, 1 - (128 / 255.0 - 0.185) / 0.815, 0.01);
    EXPECT_NEAR(h, 240, 1);
}

TEST_F(HelpWallpaperTest, BothHueShiftsAddUpByTheirRemainder) {
    TLPage& page = site.Page();
    page.TileWidth = 30;
    page.TileHeight = 20;
    const TFastDIB source = Gradient(30, 20);
    // 200 + 200 = 400, and the remainder by 360 is 40, the single shift compared with below.
    page.WallpaperHue = 200;
    page.Hue = 200;
    TFastDIB both, once;
    CalculateWallpaperTile(page, source, both);
    page.WallpaperHue = 40;
    page.Hue = 0;
    CalculateWallpaperTile(page, source, once);
    EXPECT_TRUE(both.SamePixels(once));
    page.WallpaperHue = 0;
    CalculateWallpaperTile(page, source, once);
    EXPECT_TRUE(once.SamePixels(source)) << "no shift, no fill: the colours stay";
}

TEST_F(HelpWallpaperTest, AMissingSourceShowsThePageColorAndWritesNoTile) {
    // The fixture's site has no source file here. Load reports that through the page itself, by
    // clearing ShowWallpaper.
    TLPageWallpaper wallpaper;
    wallpaper.Load(site.Page());
    EXPECT_FALSE(site.Page().ShowWallpaper);
    EXPECT_FALSE(wallpaper.TileCalculated());
    EXPECT_FALSE(wallpaper.SaveTile(site.Page()));
    EXPECT_FALSE(QFile::exists(site.PagePath(QStringLiteral("page_wp_rp.jpg"))));

    for (const char* ext : {".png", ".xyz", "/../x.bmp", ""}) {
        // The Load before cleared the flag, so it is set again; otherwise the check would pass on
        // the old result.
        site.Page().ShowWallpaper = true;
        site.Page().WallpaperExt = QString::fromUtf8(ext);
        TLPageWallpaper other;
        other.Load(site.Page());
        EXPECT_FALSE(site.Page().ShowWallpaper) << ext;
    }
}

TEST_F(HelpWallpaperTest, ACalculatedTileIsCachedAndTheCacheIsShownNextTime) {
    TLPage& page = site.Page();
    page.TileWidth = 16;
    page.TileHeight = 8;
    // The source is "page_wp_op" with the page's extension, and the cache is "page_wp_rp.jpg" in
    // the same folder.
    SaveBmpFile(Gradient(40, 20), site.PagePath(QStringLiteral("page_wp_op.bmp")));
    TLPageWallpaper first;
    first.Load(page);
    EXPECT_EQ(first.Source().Size(), (TSize{40, 20}));
    EXPECT_TRUE(first.TileCalculated());
    EXPECT_EQ(first.Tile().Size(), (TSize{16, 8}));
    EXPECT_TRUE(first.SaveTile(page));

    // A stale cache is shown as it is, and not written again.
    SaveJpegFile(TFastDIB(3, 3, 24), site.PagePath(QStringLiteral("page_wp_rp.jpg")), 100);
    TLPageWallpaper second;
    second.Load(page);
    EXPECT_FALSE(second.TileCalculated());
    EXPECT_EQ(second.Tile().Size(), (TSize{3, 3}));
    EXPECT_FALSE(second.SaveTile(page));

    // A cache that cannot be decoded is calculated again.
    site.WriteRaw(QStringLiteral("page_wp_rp.jpg"), "broken");
    TLPageWallpaper third;
    third.Load(page);
    EXPECT_TRUE(third.TileCalculated());
    EXPECT_EQ(third.Tile().Size(), (TSize{16, 8}));
}

TEST_F(HelpWallpaperTest, AReadOnlySiteKeepsTheTileInMemory) {
    TLPage& page = site.Page();
    SaveBmpFile(Gradient(8, 8), site.PagePath(QStringLiteral("page_wp_op.bmp")));
    // A folder under the cache's name cannot be opened as a file, so neither reading nor writing
    // the cache succeeds, whatever rights the test runs with.
    QDir().mkpath(site.PagePath(QStringLiteral("page_wp_rp.jpg"))); // in the way of the cache
    TLPageWallpaper wallpaper;
    wallpaper.Load(page);
    EXPECT_TRUE(wallpaper.TileCalculated());
    EXPECT_FALSE(wallpaper.SaveTile(page));
    EXPECT_TRUE(page.ShowWallpaper);
}

} // namespace
