#pragma once
// The pages of a PDF document as pictures, rendered by pdftoppm (poppler-utils);
// none when pdftoppm is not installed, so the test can skip saying why.
//
// pdftoppm is started with posix_spawn, not QProcess: Qt starts its children in
// a way that leaves ThreadSanitizer blind to the test thread from then on, so
// the printing tests could not run under it.

#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QStandardPaths>

#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

inline std::optional<QList<QImage>> RenderPdfPages(const QString& pdf, int dpi) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        return std::nullopt;
    const TestFolder folder;
    const QByteArray program = QFile::encodeName(pdftoppm);
    const QByteArray resolution = QByteArray::number(dpi);
    const QByteArray input = QFile::encodeName(pdf);
    const QByteArray output = QFile::encodeName(folder.file(QStringLiteral("page")));
    char* arguments[] = {const_cast<char*>(program.constData()),
                         const_cast<char*>("-r"),
                         const_cast<char*>(resolution.constData()),
                         const_cast<char*>("-png"),
                         const_cast<char*>(input.constData()),
                         const_cast<char*>(output.constData()),
                         nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.constData(), nullptr, nullptr, arguments, environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    QList<QImage> pages;
    for (const QString& name : QDir(folder.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name))
        pages.append(QImage(folder.file(name)).convertToFormat(QImage::Format_RGB32));
    return pages;
}
