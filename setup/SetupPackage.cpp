/*
 * Opens the archive and the extraction module once and keeps their descriptors, along with the
 * folder handle that their package neighbours are reached through. Reads then go through the
 * descriptor, by way of ReadPath.
 */
#include "SetupPackage.h"

#include "foundation/files/lib_Files.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

std::shared_ptr<const TPackageFile> TPackageFile::Open(const TFileInFolder& file) {
    // Not blocking on open: a pipe put where a file was is refused, not waited for.
    TDescriptor opened(file.Open(O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat info {};
    if (!opened.IsValid() || ::fstat(opened.Get(), &info) != 0 || !S_ISREG(info.st_mode))
        return nullptr;
    return std::shared_ptr<const TPackageFile>(new TPackageFile(std::move(opened), file.Path()));
}

QString TPackageFile::ReadPath() const {
    // With descriptor 7 this is "/proc/self/fd/7". It holds for this process only, as "self" means
    // another one elsewhere.
    return QStringLiteral("/proc/self/fd/%1").arg(m_file.Get());
}

TSetupPackage::TSetupPackage(const QString& archivePath, const QString& setupFolder) {
    const QString folder = RemoveTrailingBackslash(setupFolder);
    const std::shared_ptr<const TDescriptor> opened = OpenFolder(folder);
    const QString ownName = GetFileName(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    // The archive and the module are taken from positions 1 and 2 below, so this order must stay.
    m_files = {TFileInFolder(opened, folder, ownName), TFileInFolder(archivePath),
               TFileInFolder(opened, folder, ModuleFileName())};
    m_archive = TPackageFile::Open(m_files[1]);
    m_module = TPackageFile::Open(m_files[2]);
    if (ownName != kSetupLauncherName)
        m_files.emplace_back(opened, folder, kSetupLauncherName);
}
