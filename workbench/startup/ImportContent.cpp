#include "ImportContent.h"

#include "foundation/files/lib_Files.h"
#include "foundation/lib_Strings.h"
#include "model/Card.h"
#include "resources/strings/ImportStrings.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The longest signature looked at.
constexpr qint64 kHeadBytes = 18;

QByteArray Head(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(kHeadBytes) : QByteArray();
}

unsigned Byte(const QByteArray& bytes, int at) {
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u;
}

// A TGA file has no signature: its header must describe a picture.
bool LooksLikeTga(const QByteArray& head) {
    if (head.size() < kHeadBytes)
        return false;
    const unsigned colorMapType = Byte(head, 1);
    const unsigned imageType = Byte(head, 2);
    const unsigned width = Byte(head, 12) | Byte(head, 13) << 8;
    const unsigned height = Byte(head, 14) | Byte(head, 15) << 8;
    const unsigned depth = Byte(head, 16);
    const bool knownType = imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9 ||
                           imageType == 10 || imageType == 11;
    const bool knownDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    return colorMapType <= 1 && knownType && knownDepth && width > 0 && height > 0;
}

bool HoldsPicture(const QString& path, const QString& extension) {
    const QByteArray head = Head(path);
    if (extension == QLatin1String(".jpg"))
        return head.startsWith("\xFF\xD8\xFF");
    if (extension == QLatin1String(".png"))
        return head.startsWith("\x89PNG\r\n\x1A\n");
    if (extension == QLatin1String(".gif"))
        return head.startsWith("GIF87a") || head.startsWith("GIF89a");
    if (extension == QLatin1String(".bmp") || extension == QLatin1String(".fdib"))
        return head.startsWith("BM");
    return extension == QLatin1String(".tga") && LooksLikeTga(head);
}

bool IsPictureExtension(const QString& extension) {
    static const QStringList pictures = {QStringLiteral(".jpg"), QStringLiteral(".gif"), QStringLiteral(".bmp"),
                                         QStringLiteral(".tga"), QStringLiteral(".fdib"), QStringLiteral(".png")};
    return pictures.contains(extension);
}

// A card folder holds its card file in "Source", or (a card of the old layout) at its top.
bool HoldsCard(const QString& folder) {
    const QString top = AddTrailingBackslash(folder);
    return QFileInfo(top + kCardSourceFolderName + QLatin1Char('/') + kCardFileName).isFile() ||
           QFileInfo(top + kCardFileName).isFile();
}

} // namespace

QString ImportContentMismatch(const QString& path) {
    const QString extension = LowerCaseAscii(GetFileExtension(path));
    const QFileInfo info(path);
    if (IsPictureExtension(extension)) {
        if (info.isDir())
            return sImportReasonFolderNamedAsPicture();
        return HoldsPicture(path, extension) ? QString() : sImportReasonNotAPicture();
    }
    if (extension == QLatin1String(".card") && info.isDir() && !HoldsCard(path))
        return sImportReasonNotACard();
    return {};
}
