/*
 * Answers where the special folders are, what an environment variable holds and which icon belongs
 * to a path. Most folder questions end in GetSpecialFolderPath, which maps a number to a folder;
 * GetProgramFilesFolder asks the registry first. Icons take two steps: GetSystemIconIndex finds or
 * renders a picture in a shared list and returns its position, and GetSystemIcon fetches it by
 * that number. The list is created on first use and belongs to the application object.
 */
#include "lib_WindowsFileSystem.h"

#include "lib_Registry.h"
#include "platform/Environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStandardPaths>

namespace {

QString applicationsMenuOfAllUsers() {
    const QStringList dataFolders =
        qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // The first absolute entry wins and relative ones are skipped: "share:/usr/share/" gives
    // "/usr/share/applications".
    for (const QString& folder : dataFolders)
        if (QDir::isAbsolutePath(folder))
            return QDir::cleanPath(folder + QStringLiteral("/applications"));
    return QStringLiteral("/usr/local/share/applications");
}

// The icons handed out by GetSystemIconIndex. It belongs to the application
// object, so its pixmaps go before the GUI does.
class SystemIconList : public QObject {
public:
    explicit SystemIconList(QObject* parent) : QObject(parent) {
        m_provider.setOptions(QFileIconProvider::DontUseCustomDirectoryIcons);
    }

    int indexOf(const QString& path, bool large, bool open) {
        const QIcon icon = m_provider.icon(QFileInfo(path));
        // A named theme icon is recognised by its name even when the provider returns separate
        // QIcon objects; an unnamed one only by the cache key of its data.
        const QString iconKey = icon.name().isEmpty() ? QString::number(icon.cacheKey()) : icon.name();
        // Size and state are part of the key, as each combination is a picture of its own: a large
        // closed icon "text-plain" gets "text-plain|1|0".
        const QString key = QStringLiteral("%1|%2|%3").arg(iconKey).arg(large).arg(open);
        if (const auto found = m_indexes.constFind(key); found != m_indexes.constEnd())
            return *found;
        const int side = large ? 32 : 16;
        // Pictures are only appended, so an index stays valid for as long as the list lives.
        m_pixmaps.append(icon.pixmap(side, side, QIcon::Normal, open ? QIcon::On : QIcon::Off));
        const int index = int(m_pixmaps.size() - 1);
        m_indexes.insert(key, index);
        return index;
    }

    QPixmap pixmap(int index) const { return index >= 0 && index < m_pixmaps.size() ? m_pixmaps[index] : QPixmap(); }

private:
    QFileIconProvider m_provider;
    QHash<QString, int> m_indexes;
    QList<QPixmap> m_pixmaps;
};

SystemIconList* systemIcons() {
    // The QPointer becomes null when the application object deletes the list, so no later call
    // uses a dangling pointer. Without a GUI application no list is made, and callers get -1 or a
    // null pixmap.
    static QPointer<SystemIconList> list;
    if (!list && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        list = new SystemIconList(QCoreApplication::instance());
    return list;
}

} // namespace

QString GetSpecialFolderPath(int folderId) {
    switch (folderId) {
    case SpecialFolderId::Desktop:
    case SpecialFolderId::DesktopDirectory:
        return Env::specialFolder(Env::SpecialFolder::Desktop);
    case SpecialFolderId::Documents:
        return Env::specialFolder(Env::SpecialFolder::Documents);
    case SpecialFolderId::Programs:
        return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    case SpecialFolderId::CommonPrograms:
        return applicationsMenuOfAllUsers();
    case SpecialFolderId::AppData:
        return Env::specialFolder(Env::SpecialFolder::AppData);
    case SpecialFolderId::Windows:
        return Env::specialFolder(Env::SpecialFolder::Windows);
    case SpecialFolderId::ProgramFiles:
        return Env::specialFolder(Env::SpecialFolder::ProgramFiles);
    default:
        return {};
    }
}

QString GetDesktopFolderPath() {
    return GetSpecialFolderPath(SpecialFolderId::DesktopDirectory);
}

QString GetDocumentsFolderPath() {
    return GetSpecialFolderPath(SpecialFolderId::Documents);
}

QString GetWindowsFolder() {
    return GetSpecialFolderPath(SpecialFolderId::Windows);
}

QString GetEnvironmentValue(const QString& name) {
    if (name.isEmpty() || name.contains(QLatin1Char('=')))
        return {};
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString GetSystemDrive() {
    return QStringLiteral("/");
}

QString GetProgramFilesFolder() {
    QString stored = ReadRegistryString(RegistryRoot::CurrentUser,
                                        QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion"),
                                        QStringLiteral("ProgramFilesDir"), QString());
    // "\opt\apps" becomes "/opt/apps" and is accepted; "C:\Apps" becomes "C:/Apps", which is not
    // absolute here, so the special folder is used, as it is for empty text.
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(stored))
        return QDir::cleanPath(stored);
    return GetSpecialFolderPath(SpecialFolderId::ProgramFiles);
}

int GetSystemIconIndex(const QString& path, bool large, bool open) {
    SystemIconList* icons = systemIcons();
    return icons ? icons->indexOf(path, large, open) : -1;
}

QPixmap GetSystemIcon(int index) {
    const SystemIconList* icons = systemIcons();
    return icons ? icons->pixmap(index) : QPixmap();
}
