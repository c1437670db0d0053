// Picture containers: plain, stretched and tiled pictures, three-part panels,
// their shapes and auto size.

#include "tests/support/ControlTestSupport.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelTripleCImage.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace testing_controls;

TEST(CImage, StretchedPanelIsShapedByThePictureAtItsOwnSize) {
    QWidget host;
    auto* image = new TVelCImage(&host);
    image->SetBounds(0, 0, 6, 4);
    image->SetPicture(Pic({"R.", ".R"}));
    image->SetStretch(true);
    image->SetCropped(true);
    ShowExposed(host);
    // The two R pixels are cut out at (0, 0) and (1, 1), unscaled. Outside the picture's own 2 x 2
    // the panel stays solid.
    EXPECT_EQ(RegionRows(image->mask(), 6, 4), ".XXXXX\n"
                                               "X.XXXX\n"
                                               "XXXXXX\n"
                                               "XXXXXX\n");
    // The stretched picture itself covers the panel.
    const QImage shot = Shot(image);
    // Stretched three times in width, column 5 shows the picture's column 1, which is '.' in the
    // first row.
    EXPECT_EQ(At(shot, 5, 0), ColorOf('.'));
}

TEST(CImage, PartOfATiledPanelJoinsTheTilesAround) {
    QWidget host;
    auto* image = new TVelCImage(&host);
    image->SetBounds(0, 0, 20, 14);
    image->SetPicture(Pic({"abc", "c.b", "#ab"}));
    image->SetTile(true);
    ShowExposed(host);
    const QImage whole = Shot(image);
    QImage part(20, 14, QImage::Format_RGB32);
    part.fill(Qt::black);
    // Neither 7 nor 5 is a multiple of the tile size 3, so the part begins inside a tile. Tiling
    // that started at the painted part instead of the panel's corner would show a shifted pattern.
    const QRect middle(7, 5, 8, 6);
    // The region's top left corner lands at (0, 0) of the target, hence the offsets taken off in
    // the comparison below.
    image->render(&part, QPoint(0, 0), QRegion(middle));
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x)
            ASSERT_EQ(At(part, x - middle.left(), y - middle.top()), At(whole, x, y)) << x << "," << y;
    // 4 mod 3 is 1 both ways, which is the middle pixel of the tile.
    EXPECT_EQ(At(whole, 4, 4), ColorOf('.')); // the grid starts at (0, 0)
}

TEST(CImage, FamilyPictureIsSharedAndLocked) {
    TVelCImage image;
    // The name is given in lower case and compared with the upper-case one: both must lead to the
    // same shared picture data.
    image.SetPicResource(QStringLiteral("message_holder"));
    EXPECT_TRUE(image.Picture().SharesDataWith(GetResourcePicture(QStringLiteral("MESSAGE_HOLDER"))));
    // While a resource name is set, a picture given directly is ignored.
    image.SetPicture(Solid(2, 2, 'a'));
    EXPECT_TRUE(image.Picture().SharesDataWith(GetResourcePicture(QStringLiteral("MESSAGE_HOLDER"))));
    // Clearing the name lifts the lock, so the next picture is taken.
    image.SetPicResource(QString());
    image.SetPicture(Solid(2, 2, 'a'));
    EXPECT_EQ(image.Picture().Size(), QSize(2, 2));
}

TEST(CImage, AutoSizeTakesThePictureSizeAndAnEmptyCroppedPanelKeepsItsRectangle) {
    QWidget host;
    auto* image = new TVelCImage(&host);
    image->SetAutoSize(true);
    image->SetPicture(Solid(7, 3, 'a'));
    EXPECT_EQ(image->size(), QSize(7, 3));
    auto* empty = new TVelCImage(&host);
    empty->SetBounds(0, 0, 5, 5);
    empty->SetCropped(true);
    // With no picture there is nothing to cut out, so the mask is the whole rectangle and not an
    // empty region, which would hide the panel.
    EXPECT_EQ(empty->mask(), QRegion(0, 0, 5, 5));
}

TEST(TripleCImage, TilesOnlyBetweenTheCaps) {
    const struct {
        int width;
        const char* row;
    } cases[] = {{9, "aabbbbbcc"}, {4, "aacc"}, {3, "acc"}};
    for (const auto& c : cases) {
        QWidget host;
        auto* triple = new TVelTripleCImage(&host);
        triple->SetPictureLeft(Solid(2, 1, 'a'));
        triple->SetPictureTile(Solid(2, 1, 'b'));
        triple->SetPictureRight(Solid(2, 1, 'c'));
        triple->SetBounds(0, 0, c.width, 1);
        ShowExposed(host);
        const QImage shot = Shot(triple);
        std::string row;
        for (int x = 0; x < c.width; ++x)
            row += At(shot, x, 0) == ColorOf('a') ? 'a' : At(shot, x, 0) == ColorOf('b') ? 'b' : 'c';
        EXPECT_EQ(row, c.row) << c.width;
    }
}

TEST(TripleCImage, AutoSizeKeepsAWiderPanel) {
    QWidget host;
    auto* film = new TVelTripleCImage(&host);
    film->SetBounds(0, 0, 687, 10);
    film->SetAutoSize(true);
    film->SetPicResource(QStringLiteral("FILM"));
    // The height follows the picture, from 10 to 114, but the width of 687 is kept because it is
    // more than the pictures need.
    EXPECT_EQ(film->size(), QSize(687, 114));
    film->resize(100, 114);
    film->SetPicResource(QString());
    film->SetPictureTile(Solid(8, 114, 'a'));
    // The end pieces of the resource stay after its name is cleared, and only the middle is
    // replaced. The panel's 100 is less than the 253 needed, so it grows.
    EXPECT_EQ(film->width(), 194 + 8 + 51);
}

TEST(TripleCImage, CroppedShapeFollowsEveryResize) {
    QWidget host;
    auto* header = new TVelTripleCImage(&host);
    header->SetPictureLeft(Pic({"R.", ".."}));
    header->SetPictureTile(Pic({".", "R"}));
    header->SetPictureRight(Pic({".R", ".."}));
    header->SetBounds(0, 0, 6, 2);
    header->SetCropped(true);
    ShowExposed(host);
    // The caps cut out the outer corners of the first row; the tile cuts out columns 2 and 3 of
    // the second.
    EXPECT_EQ(RegionRows(header->mask(), 6, 2), ".XXXX.\n"
                                                "XX..XX\n");
    // Width 4 leaves no room for the tile, so its cut-out disappears, and the right cap's corner
    // moves from column 5 to column 3.
    header->resize(4, 2);
    header->ApplyCrop(); // an owner asks before it combines the cut-outs
    EXPECT_EQ(RegionRows(header->mask(), 4, 2), ".XX.\n"
                                                "XXXX\n");
}
