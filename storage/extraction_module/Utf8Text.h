#pragma once
// Text conversions of the extraction module. The module works in UTF-8; names
// that are not valid UTF-8 (old archives written in a single-byte code page)
// are read byte by byte as Latin-1 so that they stay readable and unique.

#include <cstddef>
#include <string>
#include <string_view>

namespace extraction {

bool IsValidUtf8(std::string_view bytes);

// The text itself when it is valid UTF-8, else its bytes read as Latin-1.
std::string ToValidUtf8(std::string_view bytes);

std::wstring Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(const wchar_t* text);

// Copies text into a fixed buffer of `capacity` characters, always terminated,
// cutting it short at a character boundary when it does not fit.
void CopyUtf8(char* buffer, std::size_t capacity, std::string_view utf8);
void CopyWide(wchar_t* buffer, std::size_t capacity, std::wstring_view text);

} // namespace extraction
