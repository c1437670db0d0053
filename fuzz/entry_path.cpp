// The extraction module's rules for entry names and link targets: whatever
// they let through stays inside the destination.
#include "storage/extraction_module/EntryPath.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The lowest level a link target reaches, counted from the destination, for
// a link placed `depth` folders below it. The system resolves link targets at
// "/" alone: a "\" is part of a name there.
int LowestLevel(std::string_view target, int depth) {
    int level = depth, lowest = depth;
    size_t start = 0;
    for (size_t i = 0; i <= target.size(); ++i) {
        if (i < target.size() && target[i] != '/')
            continue;
        const std::string_view part = target.substr(start, i - start);
        if (part == "..")
            --level;
        else if (!part.empty() && part != ".")
            ++level;
        lowest = std::min(lowest, level);
        start = i + 1;
    }
    return lowest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto parts = extraction::SplitEntryPath(text)) {
        for (const std::string& part : *parts)
            if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos ||
                std::any_of(part.begin(), part.end(), [](char c) { return (c >= 0 && c < 0x20) || c == 0x7F; }))
                std::abort();
    }
    if (size == 0)
        return 0;
    const int depth = data[0] % 8;
    const std::string_view target = text.substr(1);
    if (extraction::LinkTargetStaysInside(target, size_t(depth)) &&
        ((!target.empty() && target.front() == '/') || LowestLevel(target, depth) < 0))
        std::abort();
    return 0;
}
