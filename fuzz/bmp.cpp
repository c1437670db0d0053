// The Windows bitmap reader (".bmp" and ".fdib").
#include "FuzzSupport.h"
#include "platform/codecs/BmpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const TFastDIB dib = ReadBmp(fuzz::Bytes(data, size));
        (void)WriteBmp(dib);
    } catch (const Exception&) {
    }
    return 0;
}
