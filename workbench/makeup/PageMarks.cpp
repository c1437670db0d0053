/*
 * Reads page-marks files into TPaperMark, judges whether the sheet they describe can exist, draws
 * it, and finds such files in the program's and the user's folders. LoadFromFile stores the
 * numbers unjudged; CardCount is the gate, giving 0 for an impossible sheet. Code that walks the
 * positions therefore loops up to CardCount and asks CardOrigin for each index, as DrawPreview
 * does. The program's folder is one shared string, set through SetPageMarksFolder and read by the
 * install, listing and lookup functions.
 */
#include "PageMarks.h"

#include "foundation/files/StringList.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/files/lib_WindowsFileSystem.h"
#include "foundation/lib_StrConvert.h"
#include "foundation/lib_Strings.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <cmath>

namespace {

const QString kFormatKey = QStringLiteral("PageMarksFormat");
const QString kFormat = QStringLiteral("1.0");
const QString kExtension = QStringLiteral(".pmk");

// Negative values pass, so a base or a gap may be below zero; NaN and infinity do not.
bool withinLimit(double value) {
    return std::isfinite(value) && std::abs(value) <= TPaperMark::kMaxLength;
}

bool isSize(double value) {
    return value > 0 && withinLimit(value);
}

// A pixel position, kept a little outside [low, high] at most, so that a length
// of a damaged sheet never overflows the conversion; what lies beyond the
// picture is not drawn either way.
int pixelWithin(double value, int low, int high) {
    // Clamping comes before rounding so that the number fits an int: 1e12 in a picture 200 wide
    // becomes 202. The margin is two pixels because outlines are one pixel thick; an edge clamped
    // to 200 would show its outline in column 199 as if the card ended there.
    return Round(std::clamp(value, double(low) - 2, double(high) + 2));
}

// Gives out a reference, so that SetPageMarksFolder can overwrite the string; it is created at the
// first call.
QString& pageMarksFolder() {
    static QString folder = kPageMarksFolderName + QLatin1Char('/');
    return folder;
}

} // namespace

bool TPaperMark::LoadFromFile(const QString& path) {
    const TStringList file = TStringList::LoadOrEmpty(path);
    if (file.Value(kFormatKey) != kFormat)
        return false;
    FileName = path;
    Name = file.Value(QStringLiteral("Name"));
    Producer = file.Value(QStringLiteral("Producer"));
    // The numbers are stored as read, even negative or huge ones; CardCount and DrawPreview judge
    // them when they are used.
    PaperSize = TextToInt(file.Value(QStringLiteral("PaperSize")), 0);
    Measure = file.Value(QStringLiteral("Measure"));
    PaperWidth = TextToFloat(file.Value(QStringLiteral("PaperWidth")), 0);
    PaperHeight = TextToFloat(file.Value(QStringLiteral("PaperHeight")), 0);
    CardWidth = TextToFloat(file.Value(QStringLiteral("CardWidth")), 0);
    CardHeight = TextToFloat(file.Value(QStringLiteral("CardHeight")), 0);
    Rows = TextToInt(file.Value(QStringLiteral("Rows")), 0);
    Cols = TextToInt(file.Value(QStringLiteral("Cols")), 0);
    SpaceRows = TextToFloat(file.Value(QStringLiteral("SpaceRows")), 0);
    SpaceCols = TextToFloat(file.Value(QStringLiteral("SpaceCols")), 0);
    BaseX = TextToFloat(file.Value(QStringLiteral("BaseX")), 0);
    BaseY = TextToFloat(file.Value(QStringLiteral("BaseY")), 0);
    // The Place names a folder the file is copied into: one plain name only.
    const QString place = file.Value(QStringLiteral("Place"));
    Place = IsPlainFileName(place) ? place : QString();
    return true;
}

bool TPaperMark::HasRealGeometry() const {
    if (!isSize(PaperWidth) || !isSize(PaperHeight) || !isSize(CardWidth) || !isSize(CardHeight))
        return false;
    if (!withinLimit(BaseX) || !withinLimit(BaseY) || !withinLimit(SpaceRows) || !withinLimit(SpaceCols))
        return false;
    // The last column and row, and the far edges of their cards.
    const double lastX = BaseX + (CardWidth + SpaceCols) * (Cols - 1);
    // Origins lie at equal steps, so when the first and the last are within the limit, those
    // between are too. With BaseX 10, CardWidth 85, SpaceCols 5 and 2 columns, lastX is 10 + 90 *
    // 1 = 100 and its far edge 185. CardCount has made sure of positive counts before this runs.
    const double lastY = BaseY + (CardHeight + SpaceRows) * (Rows - 1);
    return withinLimit(lastX) && withinLimit(lastX + CardWidth) && withinLimit(lastY) &&
           withinLimit(lastY + CardHeight);
}

int TPaperMark::CardCount() const {
    // The signs are tested first because -2 rows by -3 columns would multiply to a plausible 6.
    // The product is taken in 64 bits because 70000 x 70000 does not fit an int; past this test it
    // is at most kMaxCardCount, so the plain multiplication below fits.
    if (Rows <= 0 || Cols <= 0 || qint64(Rows) * Cols > kMaxCardCount)
        return 0;
    return HasRealGeometry() ? Rows * Cols : 0;
}

QPointF TPaperMark::CardOrigin(int i) const {
    Check(Cols > 0, "a sheet with card positions has columns");
    Check(i >= 0, "a card position is not negative");
    // The remainder gives the column and the quotient the row: with 3 columns, position 4 is
    // column 1 of row 1, both counted from 0. Rows is not consulted, so an index past the grid
    // gives a point on a further row.
    return {BaseX + (CardWidth + SpaceCols) * (i % Cols), BaseY + (CardHeight + SpaceRows) * (i / Cols)};
}

std::unique_ptr<TFastDIB> TPaperMark::DrawPreview(int maxWidth, int maxHeight) const {
    if (!isSize(PaperWidth) || !isSize(PaperHeight))
        return nullptr;
    // Fit the sheet into the box: the full height when the box is relatively
    // wider than the sheet, else the full width.
    int width = 0;
    int height = 0;
    // Compares the two proportions by cross-multiplying. A 210 x 297 sheet in a 200 x 100 box
    // gives 59400 against 21000, so the height is 100 and the width 100 / 297 * 210, about 71.
    if (double(maxWidth) * PaperHeight >= double(maxHeight) * PaperWidth) {
        height = maxHeight;
        width = pixelWithin(maxHeight / PaperHeight * PaperWidth, 0, std::max(maxWidth, 0));
    } else {
        width = maxWidth;
        height = pixelWithin(maxWidth / PaperWidth * PaperHeight, 0, std::max(maxHeight, 0));
    }
    // A very thin sheet can round to 0 pixels, and the box itself may be 0 or negative.
    width = std::max(width, 1);
    height = std::max(height, 1);

    std::unique_ptr<TFastDIB> picture;
    try {
        picture = std::make_unique<TFastDIB>(width, height, 32);
    } catch (const Exception&) {
        return nullptr; // a box too large for memory
    }
    picture->FillColor(clWhite);
    const TRect whole(0, 0, width, height);
    const auto fill = [&](const TRect& rect, TColor color) {
        // Positions may lie up to two pixels outside the picture, so each rectangle is clipped
        // before a window is opened on it. For a card two pixels wide the white inside has no
        // width, and the card stays black.
        const TRect visible = rect.Intersect(whole);
        if (!visible.IsEmpty())
            picture->Window(visible).FillColor(color);
    };
    // A sheet with a paper size but an impossible grid has a count of 0 and comes out plain white.
    // A count above 0 also guarantees the columns CardOrigin insists on.
    const int count = CardCount();
    for (int i = 0; i < count; ++i) {
        const QPointF origin = CardOrigin(i);
        const double x = origin.x() * width / PaperWidth;
        const double y = origin.y() * height / PaperHeight;
        const int left = pixelWithin(x, 0, width);
        const int top = pixelWithin(y, 0, height);
        // The far edges are worked out from the unrounded x and y, so the rounding of the near
        // edge is not carried into them.
        const int right = pixelWithin(x + width * CardWidth / PaperWidth, 0, width);
        const int bottom = pixelWithin(y + height * CardHeight / PaperHeight, 0, height);
        // A rectangle from (left, top) to (right, bottom), both exclusive: a
        // one-pixel black outline around a white inside.
        fill(TRect(left, top, right, bottom), clBlack);
        fill(TRect(left + 1, top + 1, right - 1, bottom - 1), clWhite);
    }
    return picture;
}

QString TPaperMark::InstallFolder() const {
    const QString root = AddTrailingBackslash(PageMarksFolder());
    // Place is joined as it stands. LoadFromFile has reduced it to one plain name; code that sets
    // the field itself must keep to that.
    return Place.isEmpty() ? root : root + Place + QLatin1Char('/');
}

bool IsPageMarksFile(const QString& path) {
    // The tests run from left to right, so the contents are read only for a regular file with the
    // right extension.
    return QFileInfo(path).isFile() && LowerCaseAscii(GetFileExtension(path)) == kExtension &&
           TStringList::LoadOrEmpty(path).Value(kFormatKey) == kFormat;
}

std::unique_ptr<TPaperMark> LoadPaperMark(const QString& path) {
    auto mark = std::make_unique<TPaperMark>();
    if (!mark->LoadFromFile(path))
        return nullptr;
    return mark;
}

QString PageMarksFolder() {
    return pageMarksFolder();
}

void SetPageMarksFolder(const QString& folder) {
    pageMarksFolder() = AddTrailingBackslash(folder);
}

QString ShippedPageMarksFolder() {
    return AddTrailingBackslash(GetShippedStorageRoot()) + kPageMarksFolderName + QLatin1Char('/');
}

QString UserPageMarksFolder() {
    return AddTrailingBackslash(GetSpecialFolderPath(SpecialFolderId::AppData)) + QStringLiteral("Quillon/Brindle/") +
           kPageMarksFolderName + QLatin1Char('/');
}

QStringList PageMarksFolders() {
    // The order matters: ListPageMarksFiles lets the later folder win, and FindPageMarksFile takes
    // the last entry as the user's.
    return {AddTrailingBackslash(PageMarksFolder()), UserPageMarksFolder()};
}

QStringList ListPageMarksFiles() {
    // Keyed by the path inside the folder, lower-cased: the later (user's) folder wins.
    QMap<QString, QString> files;
    const auto addFiles = [&](const QString& folder, const QString& place) {
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Readable, QDir::Name);
        for (const QString& name : names) {
            if (LowerCaseAscii(GetFileExtension(name)) == kExtension)
                files.insert(LowerCaseAscii(place + name), AddTrailingBackslash(folder) + name);
        }
    };
    // A second insert under the same key replaces the first, so with "A/Card.pmk" in both folders
    // the key "a/card.pmk" ends up with the user's path. A folder that does not exist lists no
    // names and adds nothing.
    for (const QString& root : PageMarksFolders()) {
        addFiles(root, QString());
        for (const QString& place : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            addFiles(root + place, place + QLatin1Char('/'));
    }
    // QMap hands out its values in key order, which is what sorts the result.
    return files.values();
}

QString FindPageMarksFile(const QString& relativePath) {
    // Cleaning comes first because it moves any climbing to the front: "a/../../b.pmk" becomes
    // "../b.pmk", which the prefix test then catches.
    const QString path = QDir::cleanPath(relativePath);
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path == QLatin1String("..") ||
        path.startsWith(QLatin1String("../")))
        return {};
    const QStringList roots = PageMarksFolders();
    const QString user = roots.last() + path;
    // Only the user's copy is checked for existence; the program's path is returned even when no
    // file is there.
    return IsExistingFile(user) ? user : roots.first() + path;
}
