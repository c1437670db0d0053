// Entry point of every test program: an application object on Qt's offscreen
// platform (unless the run asks for another), and every outside place the
// program could touch moved into a private folder of this run.

#include "TestFolder.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);

    // One sandbox for the whole run; tests that need a clean one make their own.
    TestFolder sandbox;
    const QString root = sandbox.path();
    const auto place = [&](const char* variable, const QString& sub) {
        QDir().mkpath(root + sub);
        qputenv(variable, (root + sub).toUtf8());
    };
    place("HOME", QStringLiteral("/home"));
    place("XDG_CONFIG_HOME", QStringLiteral("/home/.config"));
    place("XDG_DATA_HOME", QStringLiteral("/home/.local/share"));
    place("BRINDLE_TEMP_DIR", QStringLiteral("/tmp"));
    place("BRINDLE_USER_REGISTRY", QStringLiteral("/registry/user"));
    place("BRINDLE_MACHINE_REGISTRY", QStringLiteral("/registry/machine"));
    place("BRINDLE_DESKTOP_DIR", QStringLiteral("/home/Desktop"));
    place("BRINDLE_DOCUMENTS_DIR", QStringLiteral("/home/Documents"));
    place("BRINDLE_PROGRAM_FILES_DIR", QStringLiteral("/opt"));
    place("BRINDLE_APPDATA_DIR", QStringLiteral("/home/.local/share"));
    qputenv("BRINDLE_SCREEN_PPI", "96");
    qputenv("BRINDLE_ADMIN", "0");

    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
