#pragma once
// A colour's hue turned by a fixed number of degrees, remembered for the
// colours met last: pictures repeat their colours (flat areas, logos, clip
// art), and the HSV round trip is the dearest part of a colour pass. Every
// answer is the one a fresh round trip gives; the memory only saves work.
//
// One cache serves one thread: workers that split a picture take one each.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class THueShiftCache {
public:
    // Turns hues by shift degrees, any finite value (wrapped by its remainder).
    explicit THueShiftCache(double shift);

    // Blue, green and red of the colour red, green, blue with its hue turned.
    std::array<uint8_t, 3> Shifted(uint8_t red, uint8_t green, uint8_t blue) {
        const uint32_t key = uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
        uint64_t& slot = m_slots[(key * 2654435761u) >> (32 - kBits)];
        if (uint32_t(slot >> 32) != key)
            slot = uint64_t(key) << 32 | Turn(red, green, blue);
        return {uint8_t(slot), uint8_t(slot >> 8), uint8_t(slot >> 16)};
    }

private:
    // Blue, green, red of the turned colour in the low three bytes.
    uint32_t Turn(uint8_t red, uint8_t green, uint8_t blue) const;

    static constexpr int kBits = 14;
    static constexpr std::size_t kSlots = std::size_t(1) << kBits;
    static constexpr uint64_t kFree = uint64_t(0xFFFFFFFF) << 32; // no colour has this key
    double m_shift;
    std::vector<uint64_t> m_slots;
};
