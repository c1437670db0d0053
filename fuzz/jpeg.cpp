// The JPEG reader, at full size and within a thumbnail's pixel budget.
#include "FuzzSupport.h"
#include "platform/codecs/JpegFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    for (const int64_t budget : {int64_t(0), int64_t(64 * 64)}) {
        try {
            (void)ReadJpeg(bytes, budget);
        } catch (const Exception&) {
        }
    }
    return 0;
}
