/*
 * Packs a folder name into length-prefixed bytes for the clipboard and unpacks it again, answering
 * inconsistent data with an empty name.
 */
#include "ElementClipboard.h"

#include "foundation/files/lib_Files.h"

#include <QtEndian>

QString ElementClipboardMimeType() {
    return QStringLiteral("application/x-brindle-") + kElementClipboardFormat;
}

QByteArray EncodeElementClipboardName(const QString& name) {
    const QByteArray bytes = name.toUtf8();
    QByteArray data(4, Qt::Uninitialized);
    // The count is in bytes, not characters: "01.picture" gives 0A 00 00 00 and then its 10 bytes.
    qToLittleEndian<quint32>(quint32(bytes.size()), data.data());
    return data + bytes;
}

QString DecodeElementClipboardName(const QByteArray& data) {
    if (data.size() < 4)
        return {};
    const quint32 count = qFromLittleEndian<quint32>(data.constData());
    if (count != quint32(data.size() - 4))
        return {};
    const QString name = QString::fromUtf8(data.constData() + 4, qsizetype(count));
    return IsPlainFileName(name) ? name : QString();
}
