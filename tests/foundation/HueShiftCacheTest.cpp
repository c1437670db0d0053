#include "foundation/pictures/HueShiftCache.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using TBgr = std::array<uint8_t, 3>;

} // namespace

TEST(HueShiftCache, TurnsByTheShiftWrappedByWholeTurns) {
    struct Case {
        double shift;
        TBgr fromRed;
    } cases[] = {{120, {0, 255, 0}},
                 {-120, {255, 0, 0}},
                 {360 * 1000 + 240, {255, 0, 0}},
                 {360, {0, 0, 255}},
                 {-360 * 7, {0, 0, 255}}};
    for (const Case& c : cases) {
        THueShiftCache cache(c.shift);
        EXPECT_EQ(cache.Shifted(255, 0, 0), c.fromRed) << "shift " << c.shift;
        EXPECT_EQ(cache.Shifted(90, 90, 90), (TBgr{90, 90, 90})) << "grey has no hue; shift " << c.shift;
    }
    EXPECT_EQ(THueShiftCache(120).Shifted(255, 128, 0), (TBgr{128, 255, 0})) << "orange turns spring green";
}

// Far more colours than the cache has room for, met in two orders, twice
// over: colours that share a place in the cache push each other out and
// never answer for one another, so both orders give every colour alike.
TEST(HueShiftCache, GivesEachColorItsOwnAnswerHoweverFullItIs) {
    std::vector<uint32_t> colours;
    for (int r = 0; r < 256; r += 5)
        for (int g = 0; g < 256; g += 5)
            for (int b = 0; b < 256; b += 5)
                colours.push_back(uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b));
    const auto shifted = [](THueShiftCache& cache, uint32_t c) {
        return cache.Shifted(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
    };
    for (const double shift : {40.0, -179.0, 180.0}) {
        THueShiftCache forward(shift), backward(shift);
        std::vector<TBgr> first;
        for (const uint32_t c : colours)
            first.push_back(shifted(forward, c));
        for (int pass = 0; pass < 2; ++pass) {
            int differing = 0;
            for (size_t i = colours.size(); i-- > 0;)
                differing += shifted(backward, colours[i]) != first[i];
            for (size_t i = 0; i < colours.size(); ++i)
                differing += shifted(forward, colours[i]) != first[i];
            EXPECT_EQ(differing, 0) << "shift " << shift << ", pass " << pass;
        }
    }
}
