#pragma once
// The element clipboard format "ZOVAZIZUVIVORI": it names a copy of an element's
// folder tree lying in the program's temp folder. The data is a 32-bit
// little-endian byte count followed by that many bytes of the folder name (UTF-8,
// no terminator); the copy is the temp folder + that name.

#include <QByteArray>
#include <QString>

inline const QString kElementClipboardFormat = QStringLiteral("ZOVAZIZUVIVORI");

// The MIME type that carries the format on this platform's clipboard.
QString ElementClipboardMimeType();

QByteArray EncodeElementClipboardName(const QString& name);
// The folder name carried by the data; empty when the data is damaged or does
// not name one plain folder.
QString DecodeElementClipboardName(const QByteArray& data);
