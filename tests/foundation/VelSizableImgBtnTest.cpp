// Sizable picture buttons: caps and tiles, faces, margins, auto size, shape.

#include "tests/support/ControlTestSupport.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelVSizableImgBtn.h"

#include <QTransform>
#include <gtest/gtest.h>

using namespace testing_controls;

namespace {

// Caps "a" (left, 3 wide) and "c" (right, 2 wide), tile "b" (2 wide), all 2 high.
void GiveFaces(TVelSizableImgBtnBase* b) {
    // The normal face uses three different letters so a test can see which piece drew a pixel. The
    // hover face is all '#', so it can only be told from the normal one as a whole. The widths 3 +
    // 2 + 2 give the 7 that the auto size test expects.
    b->SetPicLeft(Solid(3, 2, 'a'));
    b->SetPicTile(Solid(2, 2, 'b'));
    b->SetPicRight(Solid(2, 2, 'c'));
    b->SetPicLeftUp(Solid(3, 2, '#'));
    b->SetPicRightUp(Solid(2, 2, '#'));
    b->SetPicTileUp(Solid(2, 2, '#'));
}

// Turns one row of pixels into letters so that a whole row compares as a string and a failure
// prints readably.
std::string Row(const QImage& image, int y) {
    std::string row;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb c = At(image, x, y);
        // A pixel in none of the four colours becomes '?', which is how the space around a centred
        // face shows up in the expected rows.
        row += c == ColorOf('a') ? 'a' : c == ColorOf('b') ? 'b' : c == ColorOf('c') ? 'c'
             : c == ColorOf('#') ? '#' : '?';
    }
    return row;
}

} // namespace

TEST(SizableBtn, CapsAtTheEndsAndTilesBetween) {
    // At width 10 the caps take columns 0 to 2 and 8 to 9. Tiles start at 3, 5 and 7, and the last
    // shows one column. At width 4 the right cap starts at column 2 and hides the left cap's third
    // column.
    const struct {
        int width;
        const char* row;
    } cases[] = {
        {10, "aaabbbbbcc"}, // the last tile stops at the right cap
        {5, "aaacc"},       // no room: no tile
        {4, "aacc"},        // narrower than both caps: the right cap drawn last
    };
    for (const auto& c : cases) {
        QWidget host;
        // The host is the button's Qt parent and deletes it, so each case starts with a fresh pair
        // and nothing is freed by hand.
        auto* b = new TVelHorzSizableImgBtn(&host);
        GiveFaces(b);
        b->SetBounds(0, 0, c.width, 2);
        ShowExposed(host);
        EXPECT_EQ(Row(Shot(b), 1), c.row) << c.width;
    }
}

TEST(SizableBtn, VerticalButtonRunsDownwards) {
    QWidget host;
    auto* b = new TVelVertSizableImgBtn(&host);
    // Left and right mean top and bottom here: the first cap is 3 high, the last 2 high, and all
    // pieces are 2 wide. In a height of 10 that leaves 5 rows for tiles.
    b->SetPicLeft(Solid(2, 3, 'a'));
    b->SetPicTile(Solid(2, 2, 'b'));
    b->SetPicRight(Solid(2, 2, 'c'));
    b->SetBounds(0, 0, 2, 10);
    ShowExposed(host);
    const QImage shot = Shot(b);
    std::string column;
    for (int y = 0; y < 10; ++y)
        column += Row(shot, y)[0];
    EXPECT_EQ(column, "aaabbbbbcc");
}

TEST(SizableBtn, ThickerButtonCentresItsFaceWithoutRepeatingItAcross) {
    // A repeated tile would show its first rows again by the rim, a stray
    // line along the button where the caps end.
    for (const bool vertical : {false, true}) {
        QWidget host;
        // The cast gives the conditional expression a common type, as the two button classes don't
        // convert to each other.
        TVelSizableImgBtnBase* b = vertical ? static_cast<TVelSizableImgBtnBase*>(new TVelVertSizableImgBtn(&host))
                                            : new TVelHorzSizableImgBtn(&host);
        b->SetPicLeft(Solid(vertical ? 2 : 3, vertical ? 3 : 2, 'a'));
        b->SetPicTile(Solid(2, 2, 'b'));
        b->SetPicRight(Solid(2, 2, 'c'));
        if (vertical)
            b->SetBounds(0, 0, 7, 10);
        else
            b->SetBounds(0, 0, 10, 7);
        ShowExposed(host);
        // The matrix swaps x and y, so the 7 x 10 vertical button becomes a 10 x 7 picture and
        // both directions can be held against the same expected rows.
        const QImage shot = vertical ? Shot(b).transformed(QTransform(0, 1, 1, 0, 0, 0)) : Shot(b);
        std::string rows;
        for (int y = 0; y < 7; ++y)
            rows += Row(shot, y) + '\n';
        // The face is 2 thick in a button of 7, and (7 - 2) / 2 rounds down to 2. Rows 2 and 3
        // therefore carry it, with two empty rows above and three below.
        EXPECT_EQ(rows, "??????????\n"
                        "??????????\n"
                        "aaabbbbbcc\n"
                        "aaabbbbbcc\n"
                        "??????????\n"
                        "??????????\n"
                        "??????????\n")
            << (vertical ? "vertical" : "horizontal");
    }
}

TEST(SizableBtn, FaceNeedsAllThreePictures) {
    QWidget host;
    auto* b = new TVelHorzSizableImgBtn(&host);
    GiveFaces(b);
    b->SetBounds(0, 0, 10, 2);
    ShowExposed(host);
    Enter(b);
    EXPECT_EQ(b->Face(), bfOver);
    // Leaving first makes the next Enter a new hover, judged with the tile already missing.
    Leave(b);
    b->SetPicTileUp(TPicture()); // "_LEFTUP" and "_RIGHTUP" alone are not a face
    Enter(b);
    EXPECT_EQ(b->Face(), bfNormal);
}

TEST(SizableBtn, CaptionCentresBetweenItsMargins) {
    QWidget host;
    auto* b = new TVelHorzSizableImgBtn(&host);
    b->SetPicLeft(Solid(2, 30, '.'));
    b->SetPicTile(Solid(2, 30, '.'));
    b->SetPicRight(Solid(2, 30, '.'));
    b->SetBounds(0, 0, 100, 30);
    b->SetCaption(QStringLiteral("II"));
    b->setFont(SkinFont(-16, true));
    b->SetFontColor(clBlack);
    ShowExposed(host);
    // Takes the middle between the leftmost and rightmost dark columns. The pictures are light and
    // the caption black, so a red value below 128 is enough to find the text.
    const auto inkCentre = [](const QImage& image) {
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(At(image, x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return (left + right) / 2.0;
    };
    const double centred = inkCentre(Shot(b));
    EXPECT_NEAR(centred, 50, 1.5);
    b->SetTextUseMargins(true);
    // A right margin of 20 leaves columns 0 to 79 for the caption, so its centre moves from 50 to
    // 40.
    b->SetTextMargins(0, 0, 20, 0);
    EXPECT_NEAR(inkCentre(Shot(b)), 40, 1.5);
}

TEST(SizableBtn, AutoSizeNeverShrinksBelowThePictures) {
    QWidget host;
    auto* b = new TVelHorzSizableImgBtn(&host);
    // The start size is too narrow and too high, so both sides have to change once the pictures
    // arrive: 4 grows to 7 and 5 drops to 2.
    b->SetBounds(0, 0, 4, 5);
    b->SetAutoSize(true);
    GiveFaces(b);
    EXPECT_EQ(b->size(), QSize(7, 2)); // 3 + 2 + 2 wide, as high as the pictures
    // A width above the minimum is the caller's choice and survives a change of pictures, while
    // the height is taken from the new tile.
    b->resize(50, 2);
    b->SetPicResource(QStringLiteral("SMALLBRBUTTON"));
    EXPECT_EQ(b->width(), 50);
    EXPECT_EQ(b->height(), GetResourcePicture(QStringLiteral("SMALLBRBUTTON_TILE")).Height());
}

TEST(SizableBtnShape, RightCapKeepsItsPixelsUnderTheLastTile) {
    QWidget host;
    auto* b = new TVelHorzSizableImgBtn(&host);
    b->SetPicLeft(Pic({"R.", ".."}));
    b->SetPicTile(Pic({"..R", "..."})); // 3 wide: its last copy reaches into the right cap
    b->SetPicRight(Pic({"R.", ".."}));
    b->SetBounds(0, 0, 8, 2);
    b->SetTransparentCrop(false);
    b->SetCropped(true);
    ShowExposed(host);
    // Tiles at 2 and 5; the one at 5 would cut column 7, which belongs to the
    // right cap and is not red there.
    EXPECT_EQ(RegionRows(b->mask(), 8, 2), ".XXX.X.X\n"
                                           "XXXXXXXX\n");
    // repaint() paints before it returns, while update() would only queue the work, so the mask
    // can be read right after it.
    b->resize(10, 2);
    b->repaint(); // the shape follows the new size
    // The caps now leave columns 2 to 7, room for exactly two tiles. Column 7 is cut by the second
    // tile and column 8 by the right cap.
    EXPECT_EQ(RegionRows(b->mask(), 10, 2), ".XXX.XX..X\n"
                                            "XXXXXXXXXX\n");
}

TEST(SizableBtnShape, ThickerButtonCutsItsCentredFace) {
    QWidget host;
    auto* b = new TVelHorzSizableImgBtn(&host);
    b->SetPicLeft(Pic({"R.", ".."}));
    b->SetPicTile(Pic({"..", ".."}));
    b->SetPicRight(Pic({"..", ".R"}));
    b->SetBounds(0, 0, 6, 4);
    b->SetTransparentCrop(false);
    b->SetCropped(true);
    ShowExposed(host);
    // The face is 2 high in a button of 4, so it starts at row 1. The left cap's red pixel cuts
    // (0, 1), the right cap's cuts (5, 2), and the rows outside the face stay whole.
    EXPECT_EQ(RegionRows(b->mask(), 6, 4), "XXXXXX\n.XXXXX\nXXXXX.\nXXXXXX\n");
}

TEST(SizableBtnShape, VerticalShapeRunsDownwards) {
    QWidget host;
    auto* b = new TVelVertSizableImgBtn(&host);
    b->SetPicLeft(Pic({"R.", ".."}));
    b->SetPicTile(Pic({"..", ".R"}));
    b->SetPicRight(Pic({"..", "R."}));
    b->SetBounds(0, 0, 2, 6);
    b->SetTransparentCrop(false);
    b->SetCropped(true);
    ShowExposed(host);
    // The pieces start at rows 0, 2 and 4. Their red pixels therefore cut column 0 of row 0,
    // column 1 of row 3 and column 0 of row 5.
    EXPECT_EQ(RegionRows(b->mask(), 2, 6), ".X\nXX\nXX\nX.\nXX\n.X\n");
}
