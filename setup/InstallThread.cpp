/*
 * Runs the installation as a chain of steps on a worker thread, with m_result as the state that
 * links them: a step starts only while it still reads Installed and no cancel was asked.
 * Everything up to the commit works inside the staging folder, so a failure there leaves the
 * install folder as it was. After the commit the files and machine keys are live but can still be
 * taken back through the staging object, until its completion at the very end. Progress reaches
 * the GUI through atomic counters, while the other results are plain members to be read after the
 * thread has ended.
 */
#include "InstallThread.h"

#include "InstallStaging.h"
#include "InvokingUser.h"
#include "SetupRemoval.h"
#include "SetupSettings.h"
#include "foundation/files/lib_Files.h"
#include "platform/Errors.h"
#include "platform/RegistryHive.h"
#include "storage/RarExtraction.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

QString InFolder(const QString& folder, const QString& name) {
    return AddTrailingBackslash(folder) + name;
}

} // namespace

InstallThread::InstallThread(TInstallJob job, TInstallStaging& staging, TShortcutMaker makeShortcuts, QObject* parent)
    : QThread(parent), m_job(std::move(job)), m_staging(staging), m_target(staging.Folder()),
      m_makeShortcuts(std::move(makeShortcuts)) {}

// The worker uses this object's members, so they must not go before it has ended; asking first
// keeps the wait from lasting a whole unpacking.
InstallThread::~InstallThread() {
    requestInterruption();
    wait();
}

// Returning false is what stops the unpacking, so a cancel takes effect at the next callback.
bool InstallThread::Progress(const QString&, int32_t bytesSoFar) {
    m_bytesDone.store(bytesSoFar);
    return !isInterruptionRequested();
}

void InstallThread::run() {
    // Begun by the wizard's thread, the worker would have the user's rights.
    const TWithOwnRights own;
    // GoingOn() tests this value, so it has to be set before the first step.
    m_result = TInstallResult::Installed;
    if (GoingOn())
        m_result = ExtractProgram();
    if (GoingOn() && !SelectTemplates())
        m_result = TInstallResult::LaterStepFailed;
    if (GoingOn())
        ClearHelpThumbnails();
    // The commit comes before the machine keys are written: by then the journal holds the old
    // keys, so an undo or a later run can restore them.
    if (GoingOn() && !m_staging.Commit())
        PlacingFailedBy(m_staging);
    if (GoingOn())
        WriteMachineKeys();
    // The call returns only after the GUI thread has run the lambda, so that thread must be
    // processing events at this point.
    if (GoingOn() && m_makeShortcuts) {
        // The entries are made on the GUI thread; the worker waits for them.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { m_makeShortcuts(m_job); }, Qt::BlockingQueuedConnection);
    }
    if (GoingOn() && m_check) {
        // A program that cannot start is no installation to make final.
        m_missing = m_check(m_job);
        if (!m_missing.isEmpty())
            m_result = TInstallResult::ProgramsCannotStart;
    }
    // A cancel outranks any other result and keeps Complete() from being called. For example, one
    // asked while the shortcuts are made finds m_result still Installed and turns it into
    // Cancelled here. One that comes after this test no longer changes the outcome.
    if (isInterruptionRequested())
        m_result = TInstallResult::Cancelled;
    else if (m_result == TInstallResult::Installed && !m_staging.Complete())
        PlacingFailedBy(m_staging);
}

void InstallThread::PlacingFailedBy(const TInstallStaging& staging) {
    m_result = TInstallResult::PlacingFailed;
    m_lastRarCode = staging.Failure();
}

TInstallResult InstallThread::ExtractProgram() {
    if (!m_job.archive)
        return TInstallResult::ArchiveMissing;
    const QString archive = m_job.archive->ReadPath();
    int32_t total = 0;
    m_lastRarCode = ScanArchive(archive, total, ArchivePassword());
    // Stored before the unpacking starts, so that the progress timer has a total to measure the
    // bytes against.
    m_bytesTotal.store(total);
    if (isInterruptionRequested())
        return TInstallResult::Cancelled;
    // Codes 0 and 10 both let the installation go on; 3, for instance, would end it as ScanFailed.
    if (m_lastRarCode != 0 && m_lastRarCode != 10)
        return TInstallResult::ScanFailed;
    if (m_target.isEmpty()) {
        m_lastRarCode = m_staging.Failure();
        return TInstallResult::PlacingFailed;
    }
    m_lastRarCode = ExtractArchive(archive, m_target, ArchivePassword(),
                                   [this](const QString& name, int32_t bytes) { return Progress(name, bytes); });
    // Tested before the code, since an unpacking stopped by a cancel would otherwise be reported
    // as ExtractionFailed if it returned an error.
    if (isInterruptionRequested())
        return TInstallResult::Cancelled;
    if (m_lastRarCode != 0 && m_lastRarCode != 10)
        return TInstallResult::ExtractionFailed;
    if (!m_job.module)
        return TInstallResult::LaterStepFailed;
    // The module goes into the staging folder, so the commit places it together with the unpacked
    // files.
    try {
        const QString module = InFolder(m_target, ModuleFileName());
        CopyFileForced(m_job.module->ReadPath(), module);
        if (!QFileInfo(module).isFile())
            return TInstallResult::LaterStepFailed;
    } catch (const EStreamError&) {
        return TInstallResult::LaterStepFailed;
    }
    return TInstallResult::Installed;
}

// Metric takes the EU archive and any other style the US one, which is copied to the fixed name
// Templates.rar. The originals are deleted only after the copy, because one of them is its source.
bool InstallThread::SelectTemplates() {
    const QString storage = InFolder(m_target, QStringLiteral("Storage"));
    const QString european = InFolder(storage, QStringLiteral("Templates EU.rar"));
    const QString american = InFolder(storage, QStringLiteral("Templates US.rar"));
    const QString source = m_job.style == TUnitStyle::Metric ? european : american;
    if (!QFileInfo(source).isFile())
        return false;
    try {
        CopyFileForced(source, InFolder(storage, QStringLiteral("Templates.rar")));
    } catch (const EStreamError&) {
        return false;
    }
    DeleteFileForced(european);
    DeleteFileForced(american);
    return true;
}

// A missing help folder is no failure. The tree is walked once for each mask; "b*rp.jpg" takes
// b12rp.jpg but leaves b12rp.png.
void InstallThread::ClearHelpThumbnails() {
    const QString site = InFolder(m_target, QStringLiteral("Storage/Help.site"));
    if (!QFileInfo(site).isDir())
        return;
    for (const char* mask :
         {"b*rp.jpg", "i*rp.jpg", "b*vp.jpg", "page_thumb*.jpg", "page_wp_rp.jpg", "site_thumb*.jpg"})
        DeleteFilesByMaskRecursive(site, QString::fromLatin1(mask));
}

// The keys of an earlier installation give way to this one's in one write
// of the hive, so that the machine never is without them.
void InstallThread::WriteMachineKeys() {
    RegistryHive(RegistryRoot::LocalMachine).update([this](RegistryKey& root) {
        // Must come first, or it would remove the values written below.
        RemoveProgramKeys(root);
        root.createPath(RegistryPath(kProgramKey))
            .setValue(QStringLiteral("Country"), RegistryValue::fromText(UnitStyleName(m_job.style)));
        WriteUninstallEntry(root);
        WriteInstallPath(root);
        return true;
    });
}

// The paths name the final install folder rather than m_target, because the files have left
// staging by now.
void InstallThread::WriteUninstallEntry(RegistryKey& root) const {
    const QString folder = RemoveTrailingBackslash(m_job.installFolder);
    RegistryKey& key = root.createPath(RegistryPath(kUninstallKey));
    key.setValue(QStringLiteral("DisplayIcon"), RegistryValue::fromText(InFolder(folder, kProgramFileName)));
    key.setValue(QStringLiteral("DisplayName"), RegistryValue::fromText(QStringLiteral("Quillon Brindle")));
    key.setValue(QStringLiteral("DisplayVersion"), RegistryValue::fromText(SetupDisplayVersion()));
    key.setValue(QStringLiteral("Publisher"), RegistryValue::fromText(QStringLiteral("Quillon Corp., Ferrowen Corp.")));
    key.setValue(QStringLiteral("UninstallString"), RegistryValue::fromText(InFolder(folder, kUninstallFileName)));
    key.setValue(QStringLiteral("URLInfoAbout"), RegistryValue::fromText(SetupMakerSite()));
}

void InstallThread::WriteInstallPath(RegistryKey& root) const {
    root.createPath(RegistryPath(kProgramKey))
        .setValue(kInstallPathValue, RegistryValue::fromText(RemoveTrailingBackslash(m_job.installFolder)));
}

void DeleteFilesByMask(const QString& folder, const QString& mask) {
    const QDir dir(folder);
    // The list is complete before the first deletion, so deleting does not disturb the loop. Qt
    // matches the mask without regard to case by default, so B1RP.JPG fits "b*rp.jpg" too.
    for (const QFileInfo& entry : dir.entryInfoList({mask}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.isSymLink() || !entry.isDir())
            DeleteFileForced(entry.filePath());
    }
}

void DeleteFilesByMaskRecursive(const QString& folder, const QString& mask) {
    DeleteFilesByMask(folder, mask);
    const QDir dir(folder);
    // Following a link could delete files outside the tree, or recurse without end when it points
    // back to a parent.
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!sub.isSymLink() && !sub.fileName().startsWith(QLatin1Char('.')))
            DeleteFilesByMaskRecursive(sub.filePath(), mask);
    }
}
