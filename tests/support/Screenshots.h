#pragma once
// Where tests save the pictures that are to be looked at: the build folder's
// "screenshots" folder beside the test programs' folder, made when missing.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QWidget>

inline QString ScreenshotPath(const QString& name) {
    const QString folder =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../screenshots"));
    QDir().mkpath(folder);
    return QDir::cleanPath(folder) + QLatin1Char('/') + name;
}

// Saves what the widget shows as the named screenshot, replacing an older
// one; true when the picture is there afterwards.
inline bool SaveScreenshot(QWidget* widget, const QString& name) {
    const QString path = ScreenshotPath(name);
    QFile::remove(path);
    return widget->grab().toImage().save(path) && QFile::exists(path);
}
