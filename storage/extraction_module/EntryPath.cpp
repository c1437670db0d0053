#include "EntryPath.h"

namespace extraction {

namespace {

std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

bool HasDrive(std::string_view name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

} // namespace

std::string WithoutControlCharacters(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            plain += '_';
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            plain += '_'; // U+0080 to U+009F
            ++i;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

std::optional<PathComponents> SplitEntryPath(std::string_view name) {
    std::string slashed = WithoutControlCharacters(name);
    for (char& c : slashed)
        if (c == '\\')
            c = '/';
    if ((!slashed.empty() && slashed.front() == '/') || HasDrive(slashed))
        return std::nullopt;
    PathComponents components;
    for (const std::string_view part : SplitOn(slashed, '/')) {
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            return std::nullopt;
        components.emplace_back(part);
    }
    return components;
}

bool LinkTargetStaysInside(std::string_view target, std::size_t depth) {
    if (target.empty() || target.front() == '/')
        return false;
    std::size_t climbs = 0;
    bool descended = false;
    for (const std::string_view part : SplitOn(target, '/')) {
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (descended || ++climbs > depth)
                return false;
        } else {
            descended = true;
        }
    }
    return true;
}

} // namespace extraction
