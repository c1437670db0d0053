// Regions from key-colour runs, child cut-outs, corner regions and the
// nine-part frame.

#include "tests/support/ControlTestSupport.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/lib_Draws.h"
#include "foundation/controls/lib_RGN.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace testing_controls;

TEST(KeyColorRuns, CutsRunsOfThePictureAtItsPlace) {
    const TPicture picture = Pic({
        "RR..",
        ".RR.",
        "..RR", // a row ending in key pixels is cut up to the picture's width
    });
    // The picture lies at (1, 1), so its row 0, "RR..", removes x 1 and 2 from region row 1. Its
    // last row removes x 3 and 4 from region row 3, and column 5 stays because the picture ends at
    // x 4.
    QRegion region(0, 0, 6, 4); // larger than the picture: only its area is cut
    CutKeyColorRuns(picture, kKeyColor, 1, 1, region);
    EXPECT_EQ(RegionRows(region, 6, 4), "XXXXXX\n"
                                        "X..XXX\n"
                                        "XX..XX\n"
                                        "XXX..X\n");
}

TEST(KeyColorRuns, EmptyPictureOrOtherKeyCutsNothing) {
    QRegion region(0, 0, 3, 3);
    CutKeyColorRuns(TPicture(), kKeyColor, 0, 0, region);
    // The picture is all red while the key is green, so no pixel matches and no run is cut.
    CutKeyColorRuns(Pic({"RRR"}), RGBColor(0, 255, 0), 0, 0, region);
    EXPECT_EQ(region, QRegion(0, 0, 3, 3));
}

TEST(SubtractChildCutouts, SubtractsWhatTheChildCutsAway) {
    QWidget parent;
    parent.resize(20, 20);
    TVelCImage child(&parent);
    child.SetBounds(5, 6, 3, 2);
    child.SetPicture(Pic({"R..", "..R"}));

    QRegion region(0, 0, 20, 20);
    // A picture with key pixels is not enough: until the child is cropped, the parent's region
    // must come back whole.
    SubtractChildCutouts(&parent, region, &child); // no region yet: nothing
    EXPECT_EQ(region, QRegion(0, 0, 20, 20));

    child.SetCropped(true);
    child.ApplyCrop();
    SubtractChildCutouts(&parent, region, &child);
    // The child sits at (5, 6), so the key pixel of its first row falls on (5, 6) and that of its
    // second row, two to the right, on (7, 7). The final comparison proves that nothing else went.
    EXPECT_FALSE(region.contains(QPoint(5, 6)));
    EXPECT_FALSE(region.contains(QPoint(7, 7)));
    EXPECT_TRUE(region.contains(QPoint(6, 6)));
    EXPECT_TRUE(region.contains(QPoint(4, 6)));
    EXPECT_EQ(region, QRegion(0, 0, 20, 20) - QRegion(5, 6, 1, 1) - QRegion(7, 7, 1, 1));
}

TEST(SetCornerWindowRegion, CutsTheFourCornersWhereTheyLie) {
    QWidget window;
    const TPicture lt = Pic({"RR", "R."}), rt = Pic({"RR", ".R"});
    const TPicture lb = Pic({"R.", "RR"}), rb = Pic({".R", "RR"});
    // Each 2 x 2 corner is laid against its own corner of the 5 x 4 area: the right ones start at
    // x 3, the lower ones at y 2. Column 2 lies under no corner and stays whole. The size comes
    // from the arguments, as the window is never resized here.
    SetCornerWindowRegion(&window, 5, 4, lt, rt, lb, rb, kKeyColor);
    EXPECT_EQ(RegionRows(window.mask(), 5, 4), "..X..\n"
                                               ".XXX.\n"
                                               ".XXX.\n"
                                               "..X..\n");
}

namespace {

QImage Frame(int w, int h, const TPicture& lt, const TPicture& t, const TPicture& rt, const TPicture& l,
             const TPicture& c, const TPicture& r, const TPicture& lb, const TPicture& b, const TPicture& rb) {
    QImage image(w, h, QImage::Format_RGB32);
    // Black marks what no part has covered; the tests look for it to find holes, so the parts must
    // not be black themselves.
    image.fill(Qt::black);
    QPainter p(&image);
    DrawNinePartFrame(p, w, h, lt, t, rt, l, c, r, lb, b, rb);
    return image;
}

} // namespace

TEST(DrawNinePartFrame, CentreReachesTheRightPartsWhateverTheCorners) {
    // Wide left corners and narrow right ones: the centre must still fill
    // everything up to the right-hand edge pieces.
    const TPicture lt = Solid(6, 2, '#'), t = Solid(3, 2, '#'), rt = Solid(1, 2, '#');
    // The left edge is 2 wide under a corner 6 wide. With corners 2 high, the middle band runs
    // from y 2 to 8, and row 5 samples it. A centre placed by the corner's width would leave x 2
    // to 5 unfilled.
    const TPicture l = Solid(2, 3, '#'), c = Solid(3, 3, 'a'), r = Solid(1, 3, '#');
    const TPicture lb = Solid(6, 2, '#'), b = Solid(3, 2, '#'), rb = Solid(1, 2, '#');
    const QImage image = Frame(23, 11, lt, t, rt, l, c, r, lb, b, rb);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 23; ++x)
            ASSERT_NE(At(image, x, y), qRgb(0, 0, 0)) << "hole at " << x << "," << y;
    EXPECT_EQ(At(image, 21, 5), ColorOf('a')); // next to the one-pixel right edge
    EXPECT_EQ(At(image, 22, 5), ColorOf('#'));
    EXPECT_EQ(At(image, 3, 5), ColorOf('a')); // beside the narrow left edge, under the wide corner
}

// The centre must not show over the border: (4, 0) and (8, 4) lie on the top and right edges, (0,
// 0) and (8, 7) in corners, and (4, 4) inside them all.
TEST(DrawNinePartFrame, CornersAndEdgesLieOnTop) {
    const TPicture lt = Solid(2, 2, 'b'), rt = Solid(2, 2, 'b'), lb = Solid(2, 2, 'b'), rb = Solid(2, 2, 'b');
    const TPicture t = Solid(3, 2, 'c'), b = Solid(3, 2, 'c'), l = Solid(2, 3, 'c'), r = Solid(2, 3, 'c');
    const TPicture c = Solid(4, 4, 'a');
    const QImage image = Frame(9, 8, lt, t, rt, l, c, r, lb, b, rb);
    EXPECT_EQ(At(image, 0, 0), ColorOf('b'));
    EXPECT_EQ(At(image, 8, 7), ColorOf('b'));
    EXPECT_EQ(At(image, 4, 0), ColorOf('c'));
    EXPECT_EQ(At(image, 8, 4), ColorOf('c'));
    EXPECT_EQ(At(image, 4, 4), ColorOf('a'));
    // A missing piece draws nothing at all.
    const QImage none = Frame(9, 8, lt, t, rt, l, c, r, lb, b, TPicture());
    // Just the lower right corner is missing, yet the centre pixel stays black too: the frame is
    // drawn whole or not at all.
    EXPECT_EQ(At(none, 4, 4), qRgb(0, 0, 0));
}
