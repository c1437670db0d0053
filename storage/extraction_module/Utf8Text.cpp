/*
 * Checks UTF-8 and converts it to and from wide text, and fills fixed buffers for the interface's
 * records. SequenceLength is the one place that decides what is valid, and the other functions
 * step through text by its answer. Text that fails the check is converted as a whole from Latin-1,
 * so decoding to wide text always has valid input to work on.
 */
#include "Utf8Text.h"

#include <algorithm>

namespace extraction {

namespace {

// Length of the UTF-8 sequence that starts at `at`, or 0 when it is not valid.
std::size_t SequenceLength(std::string_view bytes, std::size_t at) {
    // Bytes are compared as unsigned values, because a plain char may be negative from 0x80 up.
    // The caller must pass an `at` inside the text.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    std::size_t length;
    char32_t minimum;
    char32_t code;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Refuses a character written longer than needed (0xC0 0x80 would decode to 0), values past
    // the Unicode range, and surrogates.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// Does not check the code; callers pass only valid ones. U+00E9 becomes 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string ToValidUtf8(std::string_view bytes) {
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    std::string out;
    // A single bad byte makes every byte count as Latin-1, including sequences that were valid by
    // themselves.
    for (const char c : bytes)
        AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

std::wstring Utf8ToWide(std::string_view utf8) {
    const std::string valid = ToValidUtf8(utf8);
    std::wstring out;
    for (std::size_t at = 0; at < valid.size();) {
        const std::size_t length = SequenceLength(valid, at);
        char32_t code = static_cast<unsigned char>(valid[at]);
        if (length > 1) {
            // Keeps the lead byte's payload: the mask is 0x1F for two bytes, 0x0F for three and
            // 0x07 for four.
            code &= 0x7F >> length;
            for (std::size_t i = 1; i < length; ++i)
                code = (code << 6) | (static_cast<unsigned char>(valid[at + i]) & 0x3F);
        }
        out += static_cast<wchar_t>(code);
        at += length;
    }
    return out;
}

std::string WideToUtf8(const wchar_t* text) {
    std::string out;
    for (; text && *text; ++text) {
        const auto code = static_cast<char32_t>(*text);
        // Values that are no Unicode character become U+FFFD, so the result is always valid UTF-8.
        // Null text gives an empty string.
        AppendUtf8(out, code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ? U'\uFFFD' : code);
    }
    return out;
}

void CopyUtf8(char* buffer, std::size_t capacity, std::string_view utf8) {
    if (capacity == 0)
        return;
    std::size_t end = 0;
    while (end < utf8.size()) {
        // An invalid byte counts as one, or the loop would never advance.
        const std::size_t length = std::max<std::size_t>(SequenceLength(utf8, end), 1);
        // One place is kept for the terminator: with capacity 4, "aéé" stores "aé" (3 bytes) and
        // drops the last letter whole.
        if (end + length > capacity - 1)
            break;
        end += length;
    }
    utf8.copy(buffer, end);
    buffer[end] = '\0';
}

void CopyWide(wchar_t* buffer, std::size_t capacity, std::wstring_view text) {
    if (capacity == 0)
        return;
    // With UTF-32 wide text each element is a whole character, so any cut is a clean boundary.
    const std::size_t end = std::min(text.size(), capacity - 1);
    text.copy(buffer, end);
    buffer[end] = L'\0';
}

} // namespace extraction
