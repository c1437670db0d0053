#pragma once
// The installation's worker: measures the archive, unpacks it into the
// staging folder, copies the extraction module beside the program, keeps the
// template archive of the chosen style, removes pre-rendered help pictures,
// moves the whole into the install folder, replaces the machine keys (the
// style, the uninstall entry and the install path) in one write of the hive,
// has the menu and desktop entries made on the GUI thread, checks that the
// installed programs find their libraries, and then makes the installation
// final. A cancel (requestInterruption) is noticed between the
// steps and during the unpacking, which it stops; the installation is then
// left for the caller to undo.
//
// The counters are shared with the GUI thread's progress timer and are atomic;
// the result and the last archive code are read once the thread has finished.

#include "SetupPackage.h"
#include "UnitStyle.h"

#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class RegistryKey;
class TInstallStaging;

// What an installation needs to know. The package's files are read from
// what was opened when the installer started.
struct TInstallJob {
    std::shared_ptr<const TPackageFile> archive; // none when it was missing
    QString installFolder;
    TUnitStyle style;
    std::shared_ptr<const TPackageFile> module; // the extraction module beside the installer
};

// How an installation ended.
enum class TInstallResult {
    Installed = 0,
    Cancelled = 1,
    ArchiveMissing = 4,
    ScanFailed = 5,
    ExtractionFailed = 6,
    // A step after the unpacking failed (the module's copy, a missing
    // regional template archive): the installation is not complete.
    LaterStepFailed = 7,
    // The unpacked files could not be put into the install folder; the last
    // code is the system's error.
    PlacingFailed = 8,
    // The installed programs could not start: libraries they need are
    // missing (MissingLibraries). The installation is not made final.
    ProgramsCannotStart = 9,
};

class InstallThread : public QThread {
    Q_OBJECT
public:
    // Makes the menu and desktop entries; run on the GUI thread while the
    // worker waits.
    using TShortcutMaker = std::function<void(const TInstallJob&)>;

    // The staging outlives the thread; the caller commits nothing itself.
    InstallThread(TInstallJob job, TInstallStaging& staging, TShortcutMaker makeShortcuts, QObject* parent = nullptr);
    ~InstallThread() override;

    int32_t BytesDone() const { return m_bytesDone.load(); }
    int32_t BytesTotal() const { return m_bytesTotal.load(); }
    // Asked, once everything is in place and before the installation is made
    // final, which libraries the installed programs cannot find; any makes
    // the result ProgramsCannotStart. Set before the thread starts.
    using TInstalledCheck = std::function<QStringList(const TInstallJob&)>;
    void SetInstalledCheck(TInstalledCheck check) { m_check = std::move(check); }

    // Valid once the thread has finished.
    TInstallResult Result() const { return m_result; }
    // What the installed check found missing (ProgramsCannotStart).
    const QStringList& MissingLibraries() const { return m_missing; }
    // The last code of the scan or the extraction; for PlacingFailed the
    // system's error (errno).
    int LastRarCode() const { return m_lastRarCode; }

    // The extraction's callback: records the bytes so far, and answers
    // whether to go on.
    bool Progress(const QString& fileName, int32_t bytesSoFar);

protected:
    void run() override;

private:
    bool GoingOn() const { return !isInterruptionRequested() && m_result == TInstallResult::Installed; }
    TInstallResult ExtractProgram();
    bool SelectTemplates();
    void ClearHelpThumbnails();
    void PlacingFailedBy(const TInstallStaging& staging);
    void WriteMachineKeys();
    void WriteUninstallEntry(RegistryKey& root) const;
    void WriteInstallPath(RegistryKey& root) const;

    TInstallJob m_job;
    TInstallStaging& m_staging;
    QString m_target; // the staging folder the archive unpacks into
    TShortcutMaker m_makeShortcuts;
    TInstalledCheck m_check;
    QStringList m_missing;
    std::atomic<int32_t> m_bytesDone{0};
    std::atomic<int32_t> m_bytesTotal{0};
    TInstallResult m_result = TInstallResult::Installed;
    int m_lastRarCode = 0;
};

// Deletes the files of the folder that match the mask (wildcards * and ?),
// never folders; silent.
void DeleteFilesByMask(const QString& folder, const QString& mask);
// The same in the folder and every sub-folder whose name does not begin with
// "."; links to folders are not followed.
void DeleteFilesByMaskRecursive(const QString& folder, const QString& mask);
