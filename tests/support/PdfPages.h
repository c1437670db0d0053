#pragma once
// The pages of a PDF document as pictures, rendered by pdftoppm (poppler-utils);
// none when pdftoppm is not installed, so the test can skip saying why.

#include "tests/support/TestFolder.h"

#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QStandardPaths>

#include <optional>

inline std::optional<QList<QImage>> RenderPdfPages(const QString& pdf, int dpi) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        return std::nullopt;
    const TestFolder folder;
    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf,
                             folder.file(QStringLiteral("page"))});
    process.waitForFinished(60000);
    QList<QImage> pages;
    for (const QString& name : QDir(folder.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name))
        pages.append(QImage(folder.file(name)).convertToFormat(QImage::Format_RGB32));
    return pages;
}
