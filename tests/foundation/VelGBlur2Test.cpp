/*
 * Checks the Gaussian blur for 8-bit pictures bit by bit against Reference, a slow version with
 * one table lookup per tap. The same input goes through both, and the results must agree for each
 * processor path, for different numbers of stripes and for a window inside a larger picture.
 * Kernel and tables are also compared directly. Both sides must round at the same steps, so a
 * change to the arithmetic on one side has to be made on the other too.
 */
#include "foundation/pictures/VelGBlur2.h"

#include "platform/CpuPath.h"
#include "platform/Workers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// The blur written out plainly: kernel, cut, tables and one table lookup per
// tap, as the rule states it.
struct Reference {
    // Taps run from -radius to radius, so there are 2 * radius + 1 tables, and tap i is found at
    // index i + radius.
    int radius = 0;
    std::vector<std::vector<int32_t>> tables;  // tap -radius first

    // Returns false for a sigma of 0 or NaN, and Blur then leaves the picture alone. A negative
    // sigma gives the same kernel as its positive value, because it is only used squared.
    bool Build(double sigma) {
        if (sigma == 0 || std::isnan(sigma))
            return false;
        float samples[201];
        double sum = 0;
        for (int i = 0; i <= 200; ++i) {
            const double x = (i - 100) / sigma;
            // Samples are kept as float while the sums are double; the rounding to float is part
            // of the result and shows in the table entries.
            samples[i] = float(std::exp(-x * x / 2));
            sum += samples[i];
        }
        for (float& s : samples)
            s = float(s / sum);
        int j = 100;
        double tail = 0;
        // Cuts taps in pairs from the outside until the weight cut reaches 1/510; the pair that
        // crosses the limit is cut as well. For sigma 2 the pairs beyond 6 add up to about 0.001
        // and pair 6 brings it to about 0.005, so the radius is 5. It never falls below 1, which
        // is where sigma 0.1 ends.
        while (tail < 1.0 / 510 && j > 1) {
            tail += 2.0 * samples[100 + j];
            j--;
        }
        radius = j;
        // The remaining weights are divided by their own sum, so they add up to 1 again and the
        // cut does not darken the picture.
        double kept = 0;
        for (int i = -j; i <= j; ++i)
            kept += samples[100 + i];
        tables.clear();
        for (int i = -j; i <= j; ++i) {
            const float w = float(samples[100 + i] / kept);
            std::vector<int32_t> table(256);
            // Products are fixed point with 16 fraction bits, cut towards zero. Each tap loses
            // less than one unit of 1/65536, so even 199 taps lose far less than half a level and
            // the final rounding makes up for it.
            for (int v = 0; v < 256; ++v)
                table[v] = int32_t(std::trunc(v * double(w) * 65536.0));
            tables.push_back(table);
        }
        return true;
    }

    void BlurLine(std::vector<uint8_t>& line) const {
        const int n = int(line.size());
        // Results go to a second line, because later pixels still need the unblurred values of
        // earlier ones.
        std::vector<uint8_t> out(line.size());
        for (int x = 0; x < n; ++x) {
            int64_t sum = 0;
            // Taps beyond an end read the end pixel: at x = 0, tap 2 asks for index -2 and gets 0.
            // This also covers lines shorter than the kernel.
            for (int i = -radius; i <= radius; ++i)
                sum += tables[size_t(i + radius)][line[size_t(std::clamp(x - i, 0, n - 1))]];
            out[size_t(x)] = uint8_t(std::clamp<int64_t>(std::llrint(std::nearbyint(double(sum) / 65536.0)), 0, 255));
        }
        line = out;
    }

    void Blur(TFastDIB& dib, double sigma) {
        if (!Build(sigma))
            return;
        // Rows come first, then columns. Each pass rounds to whole bytes, so the other order could
        // give slightly different pixels.
        for (int y = 0; y < dib.Height(); ++y) {
            std::vector<uint8_t> line(dib.ScanLine(y), dib.ScanLine(y) + dib.Width());
            BlurLine(line);
            std::copy(line.begin(), line.end(), dib.ScanLine(y));
        }
        for (int x = 0; x < dib.Width(); ++x) {
            std::vector<uint8_t> line(static_cast<size_t>(dib.Height()));
            for (int y = 0; y < dib.Height(); ++y)
                line[size_t(y)] = dib.ScanLine(y)[x];
            BlurLine(line);
            for (int y = 0; y < dib.Height(); ++y)
                dib.ScanLine(y)[x] = line[size_t(y)];
        }
    }
};

// The same seed gives the same picture on each run. The blocky form is a checkerboard of 5 x 3
// fields of 0 and 255, full of hard edges.
TFastDIB RandomMask(int w, int h, uint32_t seed, bool blocky) {
    TFastDIB dib(w, h, 8);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            dib.ScanLine(y)[x] = blocky ? (((x / 5) + (y / 3)) % 2 ? 255 : 0) : uint8_t(random());
    return dib;
}

} // namespace

TEST(GaussianBlur, IsBitExactToThePlainTableBlurOnRandomPictures) {
    struct Case { int w, h; double sigma; bool blocky; };
    for (const Case c : {Case{37, 23, 0.1, false}, {37, 23, 0.5, false}, {40, 31, 1, true}, {64, 48, 2, false},
                         {33, 65, 2.5, true}, {70, 50, 4, false}, {100, 60, 8, true}, {57, 41, 8, false},
                         {90, 33, 20, false}, {120, 45, 50, false}, {1, 40, 3, false}, {40, 1, 3, false},
                         {1, 1, 5, false}, {129, 7, 1.7, false}, {9, 130, 6.3, true}, {20, 20, -2, false}}) {
        // The reference blurs this picture in place, so an untouched clone is kept as the input
        // for each path.
        TFastDIB plain = RandomMask(c.w, c.h, uint32_t(c.w * 7 + c.h), c.blocky);
        const TFastDIB original = plain.Clone();
        Reference().Blur(plain, c.sigma);
        // Every form of the inner loop this processor runs.
        for (const CpuPath path : {CpuPath::Plain, CpuPath::Avx2, CpuPath::Avx512}) {
            if (path > WidestCpuPath())
                continue;
            SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " sigma " << c.sigma << " path " << int(path));
            LimitCpuPath(path);
            TFastDIB fast = original.Clone();
            GaussianBlur(fast, c.sigma);
            EXPECT_TRUE(fast.SamePixels(plain));
        }
        LimitCpuPath(CpuPath::Avx512);
    }
}

TEST(GaussianBlur, GivesTheSamePixelsWhateverTheStripes) {
    // Odd sizes, single pixels and rows, and more stripes than rows.
    struct Case { int w, h; double sigma; };
    for (const Case c : {Case{1, 1, 5}, {1, 97, 2}, {97, 1, 2}, {131, 77, 0.5}, {131, 77, 2}, {67, 131, 8},
                         {45, 40, 50}}) {
        TFastDIB expected = RandomMask(c.w, c.h, uint32_t(c.w + 3 * c.h), false);
        const TFastDIB original = expected.Clone();
        Reference().Blur(expected, c.sigma);
        for (const int stripes : {1, 2, 3, 7, 1000}) {
            SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " sigma " << c.sigma << " in " << stripes
                                            << " stripes");
            // This has to be a named object: a temporary would be destroyed at the end of its own
            // statement, before the blur runs.
            const Workers::ScopedStripeCount split(stripes);
            TFastDIB striped = original.Clone();
            GaussianBlur(striped, c.sigma);
            EXPECT_TRUE(striped.SamePixels(expected));
        }
    }
}

TEST(GaussianBlur, BuildsTheKernelAndTablesOfTheRule) {
    for (const double sigma : {0.1, 0.8, 2.0, 3.3, 8.0, 17.0, 50.0}) {
        TGaussianKernel kernel;
        ASSERT_TRUE(BuildGaussianKernel(kernel, sigma));
        BuildGaussianTables(kernel);
        Reference reference;
        reference.Build(sigma);
        EXPECT_EQ(kernel.Radius, reference.radius) << sigma;
        // Stops here if the counts differ, since the loop below indexes the reference's tables by
        // the kernel's count.
        ASSERT_EQ(kernel.Tables.size(), reference.tables.size());
        for (size_t i = 0; i < kernel.Tables.size(); ++i)
            EXPECT_TRUE(std::equal(kernel.Tables[i].begin(), kernel.Tables[i].end(), reference.tables[i].begin()))
                << sigma << " tap " << i;
    }
    TGaussianKernel kernel;
    BuildGaussianKernel(kernel, 0.1);
    EXPECT_EQ(kernel.Radius, 1);
    BuildGaussianKernel(kernel, 50);
    // At sigma 50 the outermost pair alone weighs about 0.0023, more than 1/510, so only tap 100
    // is cut on each side.
    EXPECT_EQ(kernel.Radius, 99);
    BuildGaussianKernel(kernel, 2);
    EXPECT_EQ(kernel.Radius, 5);
    EXPECT_FALSE(BuildGaussianKernel(kernel, 0));
    EXPECT_FALSE(BuildGaussianKernel(kernel, std::numeric_limits<double>::quiet_NaN()));
}

// The weights of a flat picture must add back to exactly its level, for all 256 levels; losses
// from the tables must not show.
TEST(GaussianBlur, KeepsUniformPicturesAndRefusesNothingElse) {
    for (const double sigma : {0.3, 1.0, 3.7, 12.0})
        for (int level = 0; level < 256; ++level) {
            TFastDIB flat(19, 11, 8);
            flat.Fill(uint8_t(level));
            const TFastDIB before = flat.Clone();
            GaussianBlur(flat, sigma);
            ASSERT_TRUE(flat.SamePixels(before)) << level << " sigma " << sigma;
        }
    // A sigma of 0 or NaN leaves the picture as it was; so does an empty one.
    TFastDIB picture = RandomMask(10, 10, 1, false);
    const TFastDIB before = picture.Clone();
    GaussianBlur(picture, 0);
    GaussianBlur(picture, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(picture.SamePixels(before));
    // An empty picture must pass without throwing, while one of 32 bits is refused.
    TFastDIB empty(0, 0, 8);
    GaussianBlur(empty, 2);
    TFastDIB colour(2, 2, 32);
    EXPECT_THROW(GaussianBlur(colour, 2), EAssertionFailed);
}

TEST(GaussianBlur, BlursAWindowWithoutTouchingTheRestOfItsPicture) {
    TFastDIB picture = RandomMask(30, 20, 9, false);
    const TFastDIB before = picture.Clone();
    TFastDIB window = picture.Window(TRect(5, 4, 25, 15));
    // The clone knows nothing of the pixels around the window, so a match shows that taps beyond
    // the window's edge repeat its border and do not read its neighbours.
    TFastDIB expected = window.Clone();
    GaussianBlur(window, 2);
    Reference().Blur(expected, 2);
    EXPECT_TRUE(window.SamePixels(expected));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            if (!TRect(5, 4, 25, 15).Contains({x, y})) {
                ASSERT_EQ(picture.ScanLine(y)[x], before.ScanLine(y)[x]);
            }
}
