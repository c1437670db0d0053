// The gallery grid's thumbnail reader on a file of each picture kind: the
// first byte of the input names the kind (its extension), the rest is the file.
#include "FuzzSupport.h"
#include "storage/gallery/GridThumbnailReader.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::array<const char*, 6> kExtensions = {"jpg", "png", "gif", "bmp", "tga", "fdib"};
    if (size == 0)
        return 0;
    const QString name = QStringLiteral("cell.") + QLatin1String(kExtensions[data[0] % kExtensions.size()]);
    const QString path = fuzz::WriteInput(data + 1, size - 1, name);
    QSize fullSize;
    (void)ReadGridThumbnail(path, 1 + data[0] / kExtensions.size() % 128, fullSize);
    return 0;
}
