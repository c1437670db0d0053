// The settings store's file: whatever parses is written and read back the same.
#include "FuzzSupport.h"
#include "platform/RegistryFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto root = ParseRegistryFile(fuzz::Bytes(data, size));
    if (!root)
        return 0;
    // What was read, written out, is read back whole.
    QStringList unread;
    const auto back = ParseRegistryFile(FormatRegistryFile(*root), &unread);
    if (!back || !(*back == *root) || !unread.isEmpty())
        std::abort();
    return 0;
}
