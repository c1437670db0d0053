// The GIF reader.
#include "FuzzSupport.h"
#include "platform/codecs/GifFile.h"

#include <QGuiApplication>

// Decodes the input straight from memory; a thrown Exception counts as an accepted outcome.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        (void)ReadGif(fuzz::Bytes(data, size));
    } catch (const Exception&) {
    }
    return 0;
}
