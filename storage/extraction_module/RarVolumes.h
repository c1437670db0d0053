#pragma once
// What the module reads of a RAR archive itself: the flags of its main header
// (libarchive does not report them) and the names of its volumes.

#include <string>

namespace extraction {

struct RarMainHeader {
    bool isRar = false;
    bool rar5 = false;
    unsigned flags = 0;  // ROADF_ flags
};

// The main header of the RAR archive in the file; isRar is false for any other
// file (and for self-extracting archives, whose header is not at the start).
RarMainHeader ReadRarMainHeader(const std::string& path);

// The name of the volume after `volume`: "x.part1.rar" -> "x.part2.rar" with
// the new numbering, "x.rar" -> "x.r00" -> "x.r01" ... with the old one. Empty
// when the name follows neither pattern.
std::string NextVolumeName(const std::string& volume, bool newNumbering);

} // namespace extraction
