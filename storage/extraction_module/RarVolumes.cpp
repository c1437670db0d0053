/*
 * Finds out from the first 64 bytes of a file whether it is a RAR4 or RAR5 archive, and translates
 * the flags of its main header into the interface's ROADF_ bits. Separately, it works out the next
 * volume's name from the current one by text alone, without looking at the disk. Both header
 * readers keep what they have learnt so far when the data ends early, so a damaged header still
 * counts as RAR but with fewer flags.
 */
#include "RarVolumes.h"

#include "RarInterface.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

namespace extraction {

namespace {

// The two signatures differ in their seventh byte, so neither can match a file of the other kind
// and the order of the checks does not matter.
constexpr char kRar4Signature[] = {'R', 'a', 'r', '!', 0x1A, 0x07, 0x00};
constexpr char kRar5Signature[] = {'R', 'a', 'r', '!', 0x1A, 0x07, 0x01, 0x00};

// Reads the RAR5 variable-length integers of a header.
class VintReader {
public:
    VintReader(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}
    // Each byte carries seven bits, lowest group first, and its high bit says that more follow:
    // 0x85 0x01 gives 5 + (1 << 7) = 133. Returns nothing when the data ends inside a number or
    // ten bytes pass without a last one.
    std::optional<uint64_t> next() {
        uint64_t value = 0;
        for (int shift = 0; m_at < m_size && shift < 64; shift += 7) {
            const unsigned char byte = m_data[m_at++];
            value |= uint64_t(byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return value;
        }
        return std::nullopt;
    }
    // May step beyond the end; next() then finds no data and returns nothing.
    void skip(std::size_t count) { m_at += count; }

private:
    // Points into the caller's buffer, which must outlive the reader.
    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

RarMainHeader ReadRar5(const unsigned char* header, std::size_t size) {
    RarMainHeader result{true, true, ROADF_NEWNUMBERING};
    VintReader reader(header, size);
    reader.skip(4);  // header CRC
    // The size is read only to move past it; the fields are found by their order.
    const auto headerSize = reader.next();
    const auto type = reader.next();
    if (!headerSize || !type)
        return result;
    if (*type == 4) {  // archive encryption header: the rest is unreadable without the key
        result.flags |= ROADF_ENCHEADERS;
        return result;
    }
    const auto headerFlags = reader.next();
    if (*type != 1 || !headerFlags)
        return result;
    // This field and the next exist only when their header flag is set. Each must be consumed
    // then, or the archive flags would be read from the wrong place.
    if (*headerFlags & 0x0001 && !reader.next())  // extra area size
        return result;
    if (*headerFlags & 0x0002 && !reader.next())  // data size
        return result;
    const auto archiveFlags = reader.next();
    if (!archiveFlags)
        return result;
    // The file's bits are not those of the interface: solid is 0x0004 here but ROADF_SOLID is
    // 0x0008.
    if (*archiveFlags & 0x0001)
        result.flags |= ROADF_VOLUME;
    // Archive flags of 0x0001 mean the first volume, 0x0003 a later one.
    if ((*archiveFlags & 0x0001) && !(*archiveFlags & 0x0002))  // no volume number: the first
        result.flags |= ROADF_FIRSTVOLUME;
    if (*archiveFlags & 0x0004)
        result.flags |= ROADF_SOLID;
    if (*archiveFlags & 0x0008)
        result.flags |= ROADF_RECOVERY;
    if (*archiveFlags & 0x0010)
        result.flags |= ROADF_LOCK;
    return result;
}

RarMainHeader ReadRar4(const unsigned char* header, std::size_t size) {
    RarMainHeader result{true, false, 0};
    // CRC (2 bytes), type (1 byte, 0x73 for the main header), flags (2 bytes).
    if (size < 5 || header[2] != 0x73)
        return result;
    // Stored low byte first: the bytes 0x01 0x01 make 0x0101, a volume that is also the first.
    const unsigned flags = header[3] | (header[4] << 8);
    // Both columns hold equal values, but the table keeps the file format apart from the interface
    // and drops bits that have no ROADF_ meaning.
    const struct {
        unsigned rar4;
        unsigned roadf;
    } map[] = {{0x0001, ROADF_VOLUME},    {0x0002, ROADF_COMMENT},     {0x0004, ROADF_LOCK},
               {0x0008, ROADF_SOLID},     {0x0010, ROADF_NEWNUMBERING}, {0x0020, ROADF_SIGNED},
               {0x0040, ROADF_RECOVERY},  {0x0080, ROADF_ENCHEADERS},  {0x0100, ROADF_FIRSTVOLUME}};
    for (const auto& m : map)
        if (flags & m.rar4)
            result.flags |= m.roadf;
    return result;
}

// Looks at the text before position `end`, so it can also test the middle of a name. Only the text
// is lowered: the suffix must be given in lower case.
bool EndsWithNoCase(const std::string& text, std::size_t end, const char* suffix) {
    const std::size_t length = std::strlen(suffix);
    if (end < length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(text[end - length + i])) != suffix[i])
            return false;
    return true;
}

// "x.part7.rar" -> "x.part8.rar", keeping the width of the number.
std::string NextNewStyle(const std::string& volume) {
    if (!EndsWithNoCase(volume, volume.size(), ".rar"))
        return {};
    const std::size_t digitsEnd = volume.size() - 4;
    std::size_t digitsStart = digitsEnd;
    while (digitsStart > 0 && std::isdigit(static_cast<unsigned char>(volume[digitsStart - 1])))
        --digitsStart;
    if (digitsStart == digitsEnd || !EndsWithNoCase(volume, digitsStart, ".part"))
        return {};
    std::string digits = volume.substr(digitsStart, digitsEnd - digitsStart);
    // Adds one in decimal from the right: trailing nines become zeros and the digit before them
    // grows, so "09" gives "10". When all were nines a digit is added, "99" giving "100".
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9')
        digits[--i] = '0';
    if (i == 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[i - 1];
    return volume.substr(0, digitsStart) + digits + volume.substr(digitsEnd);
}

// "x.rar" -> "x.r00", "x.r99" -> "x.s00".
std::string NextOldStyle(const std::string& volume) {
    const std::size_t dot = volume.rfind('.');
    // Needs a dot and exactly three characters after it. The slash test rejects a dot in a folder
    // name, as in "a.b/c".
    if (dot == std::string::npos || volume.size() - dot != 4 || volume.find('/', dot) != std::string::npos)
        return {};
    std::string extension = volume.substr(dot + 1);
    const bool upper = std::isupper(static_cast<unsigned char>(extension[0]));
    if (EndsWithNoCase(extension, 3, "rar")) {
        extension = upper ? "R00" : "r00";
    } else if (std::isalpha(static_cast<unsigned char>(extension[0])) &&
               std::isdigit(static_cast<unsigned char>(extension[1])) &&
               std::isdigit(static_cast<unsigned char>(extension[2]))) {
        int number = (extension[1] - '0') * 10 + (extension[2] - '0') + 1;
        // After 99 the number starts again and the letter moves on, so "r99" is followed by "s00".
        if (number == 100) {
            number = 0;
            ++extension[0];
        }
        extension[1] = static_cast<char>('0' + number / 10);
        extension[2] = static_cast<char>('0' + number % 10);
    } else {
        return {};
    }
    return volume.substr(0, dot + 1) + extension;
}

} // namespace

RarMainHeader ReadRarMainHeader(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char bytes[64] = {};
    file.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    // A missing or unreadable file gives 0 bytes here and ends as "not RAR"; a file shorter than
    // the buffer is judged by what was read.
    const auto size = static_cast<std::size_t>(file.gcount());
    if (size >= sizeof kRar5Signature && std::memcmp(bytes, kRar5Signature, sizeof kRar5Signature) == 0)
        return ReadRar5(bytes + sizeof kRar5Signature, size - sizeof kRar5Signature);
    if (size >= sizeof kRar4Signature && std::memcmp(bytes, kRar4Signature, sizeof kRar4Signature) == 0)
        return ReadRar4(bytes + sizeof kRar4Signature, size - sizeof kRar4Signature);
    return {};
}

std::string NextVolumeName(const std::string& volume, bool newNumbering) {
    if (newNumbering) {
        // An archive can claim the new numbering and still be named "x.rar"; the old pattern then
        // gives "x.r00".
        const std::string next = NextNewStyle(volume);
        if (!next.empty())
            return next;
    }
    return NextOldStyle(volume);
}

} // namespace extraction
