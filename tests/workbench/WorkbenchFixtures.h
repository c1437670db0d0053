#pragma once
// Small helpers the page-layout tests share.

#include "tests/support/TestFolder.h"

#include <QPageSize>
#include <QStringList>

// Writes the lines, each ending in CR LF, to a file of the folder; returns its path.
inline QString WriteLines(const TestFolder& folder, const QString& relative, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return folder.write(relative, bytes);
}

struct SheetSize {
    double Width = 0;
    double Height = 0;
};

// The size in millimetres of the paper with a Windows paper number.
inline SheetSize PaperSizeMm(int paperNumber) {
    const QSizeF size = QPageSize(QPageSize::id(paperNumber)).size(QPageSize::Millimeter);
    return {size.width(), size.height()};
}
