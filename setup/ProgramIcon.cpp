/*
 * Loads the skin's icon and clears its pure red pixels, giving a null image when the skin has no
 * such picture.
 */
#include "ProgramIcon.h"

#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/VelResourceStorage.h"

QImage ProgramIconImage() {
    // Asking for it first brings the embedded skin in.
    if (!HasResourcePicture(SkinFamilies::kProgramIcon))
        return {};
    QImage icon =
        QImage(QStringLiteral(":/skin/%1.png").arg(SkinFamilies::kProgramIcon)).convertToFormat(QImage::Format_ARGB32);
    // The mask leaves alpha out, so 0xFFFF0000 and 0x80FF0000 are both cleared, while 0xFFFE0000
    // stays.
    for (int y = 0; y < icon.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(icon.scanLine(y));
        for (int x = 0; x < icon.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFF0000)
                line[x] = 0;
    }
    return icon;
}
