#pragma once
// Where tests save the pictures that are to be looked at: the build folder's
// "screenshots" folder beside the test programs' folder, made when missing.

#include <QCoreApplication>
#include <QDir>
#include <QString>

inline QString ScreenshotPath(const QString& name) {
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(folder);
    return QDir::cleanPath(folder) + QLatin1Char('/') + name;
}
