#pragma once
// The rules that keep extraction inside its destination folder.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace extraction {

using PathComponents = std::vector<std::string>;

// The UTF-8 text with each control character (U+0000 to U+001F, U+007F to
// U+009F) replaced by "_": a name from an archive never carries a line break
// or a terminal's escape into a file name.
std::string WithoutControlCharacters(std::string_view text);

// The components of a name stored in an archive, relative to the destination:
// control characters become "_" (WithoutControlCharacters), "\" separates like
// "/", empty and "." components are dropped. None when the name would leave
// the destination: an absolute name ("/x", "C:x") or one with a ".."
// component. An empty result names the destination itself.
std::optional<PathComponents> SplitEntryPath(std::string_view name);

// Whether a symbolic link placed `depth` folders below the destination, with
// this target, points inside it. The target may climb with leading ".." no
// higher than the destination and then only descend; an absolute target, or a
// ".." after a folder name (whose meaning a link could change), is refused.
bool LinkTargetStaysInside(std::string_view target, std::size_t depth);

} // namespace extraction
