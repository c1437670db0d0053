// The PNG reader.
#include "FuzzSupport.h"
#include "platform/codecs/PngImage.h"

// Decodes the input from memory into a fresh image; a thrown Exception is an accepted outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        TPngImage png;
        png.LoadFromBytes(fuzz::Bytes(data, size));
    } catch (const Exception&) {
    }
    return 0;
}
