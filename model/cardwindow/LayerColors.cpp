/*
 * Counts how many of the owner's other layers use each table colour, then picks a colour with a
 * count of zero, searching from the start of the table or onwards from the layer's own colour.
 */
#include "LayerColors.h"

#include "model/elements/Element.h"

#include <algorithm>

namespace {

constexpr int kCount = int(kLayerColors.size());

// How many layers of the owner other than this one use each colour.
std::array<int, kLayerColors.size()> UseCounts(const TElement& owner, const TElementLayer* layer) {
    // A colour outside the table is counted at index 0, so it makes red taken.
    std::array<int, kLayerColors.size()> counts{};
    for (int i = 0; i < owner.LayerCount(); ++i)
        if (const TElementLayer* other = owner.GetLayer(i); other != layer)
            ++counts[size_t(LayerColorIndex(other->Color()))];
    return counts;
}

} // namespace

int LayerColorIndex(TColor color) {
    const auto it = std::find(kLayerColors.begin(), kLayerColors.end(), color);
    return it == kLayerColors.end() ? 0 : int(it - kLayerColors.begin());
}

TColor TakeLayerColor(const TElement& owner, const TElementLayer* layer) {
    const auto counts = UseCounts(owner, layer);
    const auto free = std::find(counts.begin(), counts.end(), 0);
    return free == counts.end() ? kLayerColors[0] : kLayerColors[size_t(free - counts.begin())];
}

TColor NextLayerColor(const TElement& owner, const TElementLayer* layer) {
    const auto counts = UseCounts(owner, layer);
    const int own = layer ? LayerColorIndex(layer->Color()) : 0;
    // The last step wraps round to the layer's own colour: from index 10 the search tries 11, 0, 1
    // and so on up to 10.
    for (int step = 1; step <= kCount; ++step) {
        const int i = (own + step) % kCount;
        if (counts[size_t(i)] == 0)
            return kLayerColors[size_t(i)];
    }
    return kLayerColors[size_t((own + 1) % kCount)];
}
