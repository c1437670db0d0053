/*
 * Checks that a folder holds a card and collects its name, size and page marks from two files. The
 * element file is required; the card file is optional.
 */
#include "MakeUpCardInfo.h"

#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_StrConvert.h"
#include "model/elements/ElementFiles.h"
#include "platform/Errors.h"

namespace {

const QString kCardClass = QStringLiteral("TCard");
const QString kCardFileName = QStringLiteral("card.lx");

} // namespace

std::optional<TMakeUpCardInfo> ReadMakeUpCardInfo(const QString& folder) {
    const QString path = RemoveTrailingBackslash(folder);
    if (path.isEmpty() || !IsExistingFolder(path))
        return std::nullopt;
    TStringList element;
    try {
        element.LoadFromFile(path + QLatin1Char('/') + kElementFileName);
    } catch (const EStreamError&) {
        return std::nullopt;
    }
    if (element.Value(QStringLiteral("class_name")).compare(kCardClass, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // A card file that cannot be read leaves the name and the page marks empty.
    const TStringList card = TStringList::LoadOrEmpty(path + QLatin1Char('/') + kCardFileName);
    TMakeUpCardInfo info;
    // The trimmed path is stored because jobs compare folders exactly, so a trailing slash would
    // make a second key for one card.
    info.Folder = path;
    info.Name = card.Value(QStringLiteral("name"));
    info.PageMarks = card.Value(QStringLiteral("pmk"));
    // The defaults an element file without a size reads with.
    info.Width = StoredLengthMm(TextToFloat(element.Value(QStringLiteral("widthmm")), 90), 0, 90);
    // Without a heightmm value the fallback is 50, so a card missing both sizes reads as 90 x 50.
    info.Height = StoredLengthMm(TextToFloat(element.Value(QStringLiteral("heightmm")), 50), 0, 50);
    return info;
}
