/*
 * Moves the process into a private folder tree by pointing environment variables at subfolders of
 * one root, and moves it back on destruction. Both constructors settle the root and then run the
 * same entering step, which keeps each old value before replacing it. The storage folders are
 * loaded again after each switch.
 */
#include "JourneyWorld.h"

#include "foundation/files/br_StorageFolders.h"

#include <QDir>

namespace {

// Each variable and the folder of the world it points to.
constexpr std::pair<const char*, const char*> kPlaces[] = {
    {"HOME", "home"},
    {"XDG_CONFIG_HOME", "home/.config"},
    {"XDG_DATA_HOME", "home/.local/share"},
    {"XDG_RUNTIME_DIR", "run"},
    {"BRINDLE_TEMP_DIR", "tmp"},
    {"BRINDLE_USER_REGISTRY", "registry/user"},
    {"BRINDLE_MACHINE_REGISTRY", "registry/machine"},
    {"BRINDLE_DESKTOP_DIR", "home/Desktop"},
    {"BRINDLE_DOCUMENTS_DIR", "home/Documents"},
    {"BRINDLE_APPDATA_DIR", "home/.local/share"},
    {"BRINDLE_PROGRAM_FILES_DIR", "opt"},
};

} // namespace

// The root is read from the folder just made, so m_folder has to stay declared before m_root.
JourneyWorld::JourneyWorld() : m_folder(std::in_place), m_root(m_folder->path()) {
    Enter();
}

JourneyWorld::JourneyWorld(const QString& root) : m_root(root) {
    Enter();
}

void JourneyWorld::Enter() {
    for (const auto& [variable, relative] : kPlaces) {
        m_saved.emplace_back(variable, qgetenv(variable));
        const QString folder = m_root + QLatin1Char('/') + QString::fromLatin1(relative);
        QDir().mkpath(folder);
        // The XDG rules want a runtime folder that only its owner can reach.
        if (qstrcmp(variable, "XDG_RUNTIME_DIR") == 0)
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, folder.toUtf8());
    }
    LoadStorageFolders();
}

JourneyWorld::~JourneyWorld() {
    // This runs before the members go, so the variables point elsewhere by the time an owned
    // folder is destroyed.
    for (const auto& [variable, value] : m_saved)
        qputenv(variable.constData(), value);
    LoadStorageFolders();
}

QString JourneyWorld::Storage() const {
    return Documents() + QStringLiteral("/Brindle Workshop");
}

QString JourneyWorld::Outside(const QString& relative) const {
    const QString folder =
        m_root + (relative.isEmpty() ? QStringLiteral("/outside") : QStringLiteral("/outside/") + relative);
    QDir().mkpath(folder);
    return folder;
}
