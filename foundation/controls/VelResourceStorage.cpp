/*
 * Finds pictures and cursors embedded in the program by name and decodes them. An index per
 * folder, built on first use, maps upper-case base names to resource paths, and ReadImage looks
 * names up in it. TResourceStorage::Get keeps each result for sharing, while LoadResourcePicture
 * decodes again at each call and leaves that cache alone.
 */
#include "VelResourceStorage.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPixmap>

// The embedded skin lives in a static library: make sure its resources are
// registered before the first look-up.
static void InitSkinResources() { Q_INIT_RESOURCE(skin); }

namespace {

// Upper-case base name -> resource path, for one resource folder.
using ResourceIndex = QHash<QString, QString>;

// The returned reference is for immediate use: indexing another folder later may move the entries
// of the static hash.
const ResourceIndex& Index(const QString& folder) {
    static QHash<QString, ResourceIndex> indexes;
    auto found = indexes.find(folder);
    if (found != indexes.end())
        return *found;
    static bool initialised = false;
    if (!initialised) {
        InitSkinResources();
        initialised = true;
    }
    ResourceIndex index;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files))
        index.insert(info.completeBaseName().toUpper(), info.filePath());
    return *indexes.insert(folder, index);
}

const QString kSkinFolder = QStringLiteral(":/skin");
const QString kCursorFolder = QStringLiteral(":/cursors");

QImage ReadImage(const QString& folder, const QString& name) {
    const QString path = Index(folder).value(name.toUpper());
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    return reader.read(); // a picture that cannot be read is a null image
}

} // namespace

TResourceStorage& TResourceStorage::Instance() {
    static TResourceStorage storage;
    return storage;
}

const TPicture& TResourceStorage::Get(const QString& name) {
    const QString key = name.toUpper();
    const auto found = m_byUpperName.constFind(key);
    if (found != m_byUpperName.constEnd())
        return *m_pictures[size_t(*found)];
    // The index is read before the append, so it is the slot that both the name and the picture
    // get next. The unique_ptr keeps references already handed out valid when the vector grows.
    m_byUpperName.insert(key, int(m_names.size()));
    m_names.append(name);
    m_pictures.push_back(std::make_unique<TPicture>(ReadImage(kSkinFolder, name)));
    return *m_pictures.back();
}

const TPicture& GetResourcePicture(const QString& name) { return TResourceStorage::Instance().Get(name); }

TPicture LoadResourcePicture(const QString& name) { return TPicture(ReadImage(kSkinFolder, name)); }

bool HasResourcePicture(const QString& name) { return Index(kSkinFolder).contains(name.toUpper()); }

QStringList ResourcePictureNames() {
    QStringList names = Index(kSkinFolder).keys();
    names.sort();
    return names;
}

QCursor LoadSkinCursor(const QString& name) {
    const QImage image = ReadImage(kCursorFolder, name);
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    // The image's own text holds the hot spot: "5,7" gives x 5 and y 7. Without exactly two parts
    // it is the top left corner.
    const QStringList hot = image.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
    const int x = hot.size() == 2 ? hot[0].toInt() : 0;
    const int y = hot.size() == 2 ? hot[1].toInt() : 0;
    return QCursor(QPixmap::fromImage(image), x, y);
}
