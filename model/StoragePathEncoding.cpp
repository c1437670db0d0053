/*
 * Marks a path as inside or outside the storage folder current at each call, and puts that folder
 * back when decoding.
 */
#include "StoragePathEncoding.h"

#include "foundation/files/br_StorageFolders.h"

namespace {

const QChar kInside = QLatin1Char('>');
const QChar kOutside = QLatin1Char('<');

QString storagePrefix() {
    const QString main = GetMainStorageFolder();
    // The slash keeps siblings out: with "D:/Store" as the folder, "D:/Store2/a" is outside.
    return main.endsWith(QLatin1Char('/')) ? main : main + QLatin1Char('/');
}

} // namespace

QString EncodeStoragePath(const QString& path) {
    // An empty folder would give the prefix "/", matching every path that starts so.
    if (!GetMainStorageFolder().isEmpty()) {
        const QString prefix = storagePrefix();
        if (path.startsWith(prefix, Qt::CaseSensitive))
            return kInside + path.mid(prefix.size());
    }
    return kOutside + path;
}

QString DecodeStoragePath(const QString& encoded) {
    if (encoded.isEmpty())
        return QString();
    QString rest = encoded.mid(1);
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return encoded[0] == kInside ? storagePrefix() + rest : rest;
}
