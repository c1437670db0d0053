#pragma once
// What the fuzz targets share: the input as bytes, and a private file to hand
// to readers that take a path.

#include "platform/Errors.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace fuzz {

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A folder of this process's own in the temp folder, made on first use.
inline const QString& Folder() {
    static const QString folder = [] {
        const QString path = QDir::tempPath() + QStringLiteral("/brindle-fuzz-%1").arg(::getpid());
        QDir().mkpath(path);
        return path;
    }();
    return folder;
}

// The input written to a file of the given name in the private folder.
inline QString WriteInput(const uint8_t* data, size_t size, const QString& name) {
    const QString path = Folder() + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

} // namespace fuzz
