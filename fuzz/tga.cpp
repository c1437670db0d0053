// The TGA reader.
#include "FuzzSupport.h"
#include "foundation/pictures/VelFastFilesTGA.h"

#include <QBuffer>

// Decodes the input through an in-memory stream, accepting a thrown Exception.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = fuzz::Bytes(data, size);
    // QBuffer refers to the array without copying it, so bytes must outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        TFastDIB dib;
        ReadTgaStream(dib, buffer);
    } catch (const Exception&) {
    }
    return 0;
}
