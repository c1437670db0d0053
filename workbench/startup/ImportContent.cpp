#include "ImportContent.h"

#include "foundation/files/lib_Files.h"
#include "foundation/lib_Strings.h"
#include "model/Card.h"
#include "resources/strings/ImportStrings.h"

#include <QFileInfo>

namespace {

// A card folder holds its card file in "Source", or (a card of the old layout) at its top.
bool HoldsCard(const QString& folder) {
    const QString top = AddTrailingBackslash(folder);
    return QFileInfo(top + kCardSourceFolderName + QLatin1Char('/') + kCardFileName).isFile() ||
           QFileInfo(top + kCardFileName).isFile();
}

} // namespace

QString ImportContentMismatch(const QString& path) {
    const QString extension = LowerCaseAscii(GetFileExtension(path));
    if (extension == QLatin1String(".card") && QFileInfo(path).isDir() && !HoldsCard(path))
        return sImportReasonNotACard();
    return {};
}
