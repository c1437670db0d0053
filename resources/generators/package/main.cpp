// Makes what the packages carry beyond the programs:
//
//   brindle_package_generator pack <folder> <archive>
//       packs the folder's whole tree into the installer's archive, as the seed
//       archives are packed (ZIP, AES-256, under the archive password);
//   brindle_package_generator icon <png file>
//       writes the program's icon with a transparent background.

#include "resources/generators/seed/SeedArchive.h"
#include "setup/ProgramIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <exception>

#ifndef BRINDLE_ARCHIVE_PASSWORD
#error "The archive password is a build setting: define BRINDLE_ARCHIVE_PASSWORD"
#endif

namespace {

int Usage() {
    std::fprintf(stderr, "usage: brindle_package_generator pack <folder> <archive>\n"
                         "       brindle_package_generator icon <png file>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    try {
        if (arguments.size() == 3 && arguments[0] == QLatin1String("pack")) {
            QDir().mkpath(QFileInfo(arguments[2]).absolutePath());
            PackFolder(arguments[1], arguments[2], QStringLiteral(BRINDLE_ARCHIVE_PASSWORD));
            return 0;
        }
        if (arguments.size() == 2 && arguments[0] == QLatin1String("icon")) {
            QDir().mkpath(QFileInfo(arguments[1]).absolutePath());
            const QImage icon = ProgramIconImage();
            if (icon.isNull() || !icon.save(arguments[1], "PNG")) {
                std::fprintf(stderr, "Cannot write the icon %s\n", qPrintable(arguments[1]));
                return 1;
            }
            return 0;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return Usage();
}
