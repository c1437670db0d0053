/*
 * Takes an installation from the start checks through a chain of pages to a worker thread and
 * back. The pages before the installation get a lambda that leads to the next one, and ShowPage
 * swaps them inside one host panel. The install page starts the worker; a timer polls its byte
 * counts, and its finished signal leads to InstallFinished, which keeps the result or rolls it
 * back. m_staging and m_newShortcuts hold what a roll-back undoes, so both must outlive the
 * worker. The free functions turn codes and missing libraries into the error page's HTML.
 */
#include "SetupWizard.h"

#include "DesktopEntry.h"
#include "InvokingUser.h"
#include "LibraryCheck.h"
#include "SetupPages.h"
#include "SetupRemoval.h"
#include "SetupSettings.h"
#include "foundation/br_Measures.h"
#include "foundation/files/lib_Files.h"
#include "foundation/files/lib_WindowsOS.h"
#include "platform/Environment.h"
#include "platform/Errors.h"
#include "platform/RegistryHive.h"
#include "resources/strings/SetupStrings.h"
#include "storage/RarExtraction.h"
#include "storage/extraction_module/RarInterface.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include <utility>

namespace {

constexpr int kProgressTickMs = 100;

// Every "%s" in the text becomes the mailbox, escaped because the result is shown as HTML.
QString WithSupportMail(QString text) {
    return text.replace(QStringLiteral("%s"), SetupSupportMail().toHtmlEscaped());
}

// How to get the packages of the libraries; empty when none is known.
QString InstallPackagesText(const QStringList& sonames) {
    const QStringList packages = DebianPackagesOfLibraries(sonames);
    return packages.isEmpty() ? QString() : sInstallLibraryPackages().arg(packages.join(QLatin1Char(' ')));
}

// The menu's "Uninstall Brindle": the uninstaller needs administrator rights.
// pkexec asks for them in a window where it is installed (Debian ships it apart
// from polkit); otherwise sudo, and where there is no sudo su, asks in a
// terminal.
TDesktopEntry UninstallEntry(const QString& uninstaller, const QString& icon) {
    TDesktopEntry entry{sUninstallShortcutName(), QString(), QString(), {}, icon, QStringLiteral("Graphics;")};
    if (!QStandardPaths::findExecutable(QStringLiteral("pkexec")).isEmpty()) {
        entry.program = QStringLiteral("pkexec");
        entry.arguments = {uninstaller};
    } else if (!QStandardPaths::findExecutable(QStringLiteral("sudo")).isEmpty()) {
        entry.program = QStringLiteral("sudo");
        entry.arguments = {uninstaller};
        entry.terminal = true;
    } else {
        // su hands its command to the shell: the path goes in single quotes.
        entry.program = QStringLiteral("su");
        // A quote inside the path closes the quoted string, adds an escaped quote and opens the
        // string again: /opt/it's becomes '/opt/it'\''s'.
        entry.arguments = {QStringLiteral("-c"),
                           QLatin1Char('\'') +
                               QString(uninstaller).replace(QLatin1Char('\''), QStringLiteral("'\\''")) +
                               QLatin1Char('\'')};
        entry.terminal = true;
    }
    return entry;
}

// The stored machine-wide style, else the user's unit; the user's unit then
// follows a valid stored style.
TUnitStyle InitialStyle() {
    // The lambda bounds the program's own rights to reading the machine key; the user's unit below
    // is read and set with the rights the thread had before.
    const std::optional<RegistryValue> stored = [] {
        const TWithOwnRights own;
        return RegistryHive(RegistryRoot::LocalMachine).value(kProgramKey, QStringLiteral("Country"));
    }();
    // A stored text other than "mm" or "in" counts as nothing stored.
    const std::optional<TUnitStyle> style = stored ? UnitStyleOfName(stored->text()) : std::nullopt;
    if (!style)
        return UserUnitStyle();
    if (*style != UserUnitStyle())
        SetMeasureUnit(UnitStyleName(*style));
    return *style;
}

} // namespace

// An empty missingFile stands for the module itself: LoadUnrar leaves it empty when the loader's
// message names the module or an entry point is lacking. A library with no known Debian package
// gets the support text too.
QString ModuleErrorText(const TUnrarLoadError& error) {
    const QString missing = error.missingFile.isEmpty() ? ModuleFileName() : error.missingFile;
    // A library of the system's is the user's to install; the module itself is ours.
    if (missing != ModuleFileName() && !DebianPackageOfLibrary(missing).isEmpty())
        return sSetupLibraryNotInstalled().arg(missing.toHtmlEscaped()) + InstallPackagesText({missing});
    return WithSupportMail(sSetupLibraryMissing().arg(missing.toHtmlEscaped()));
}

QString MissingLibrariesText(const QStringList& sonames) {
    QStringList lines;
    for (const QString& soname : sonames) {
        const QString package = DebianPackageOfLibrary(soname);
        // Name and package are escaped together; the indentation stays outside, as it is markup
        // itself.
        lines << QStringLiteral("&nbsp;&nbsp;") +
                     (package.isEmpty() ? soname : sLibraryInPackage().arg(soname, package)).toHtmlEscaped();
    }
    return sInstalledProgramLacksLibraries().arg(lines.join(QStringLiteral("<br>"))) + InstallPackagesText(sonames);
}

// The two numbers are joined with a hyphen: an extraction that fails with code 12 shows as 2-12.
QString UnpackErrorText(int step, int code) {
    return WithSupportMail(sSetupUnpackFailed())
        .replace(QStringLiteral("%d-%d"), QStringLiteral("%1-%2").arg(step).arg(code));
}

// What the code means depends on the result: the archive's code for the scan and the extraction, a
// system errno for placing. That is why a full disk is tested against two different constants.
QString InstallErrorText(TInstallResult result, int code) {
    switch (result) {
    case TInstallResult::ArchiveMissing: return sSetupArchiveGone();
    case TInstallResult::ScanFailed: return UnpackErrorText(1, code);
    case TInstallResult::ExtractionFailed:
        // A full disk is the user's to mend, not the support's to hear of.
        return code == ERAR_NO_SPACE ? sSetupDiskFull() : UnpackErrorText(2, code);
    case TInstallResult::PlacingFailed:
        return code == ENOSPC ? sSetupDiskFull() : sSetupPlacingFailed(SystemErrorText(code));
    default: return sSetupInstallFailed();
    }
}

// m_package is built from the member m_setupFolder, as the parameter has been moved from by then.
// This relies on m_setupFolder being declared before m_package.
TSetupWizard::TSetupWizard(QString archivePath, QString setupFolder)
    : m_setupFolder(std::move(setupFolder)), m_package(archivePath, m_setupFolder),
      m_host(std::make_unique<TSetupMainPanel>()), m_end([] { QCoreApplication::quit(); }) {
    m_host->AttachHandlers();
    m_host->SetEndAction([this] { End(); });
    m_timer.setInterval(kProgressTickMs);
    connect(&m_timer, &QTimer::timeout, this, &TSetupWizard::InstallProgressTick);
}

// Members are destroyed in reverse order of declaration, which would free m_staging and
// m_newShortcuts before the thread that was given access to them. Resetting the thread here makes
// it go first.
TSetupWizard::~TSetupWizard() {
    m_timer.stop();
    m_thread.reset();
}

// The checks run in order (rights, archive, module) and the first that fails picks the error page.
// The window is placed and shown in either case.
void TSetupWizard::Start() {
    if (!IsAdministrator()) {
        ShowErrorPage(sSetupNeedsAdministrator());
    } else if (m_package.Archive()) {
        {
            // The package may lie where the invoking user cannot reach (root's home).
            const TWithOwnRights own;
            // This must precede the first UnrarLoaded, which tries the module in the program's
            // folder, once, when none is bound yet.
            LoadUnrar(AddTrailingBackslash(m_setupFolder) + ModuleFileName());
        }
        if (UnrarLoaded()) {
            // Created only after all checks pass; the style and install pages dereference it, so
            // they cannot be shown before that.
            m_data = std::make_unique<TInstallData>();
            m_data->style = InitialStyle();
            m_data->installFolder = DefaultInstallFolder();
            ShowHelloPage();
        } else {
            ShowErrorPage(ModuleErrorText(UnrarLoadError()));
        }
    } else {
        ShowErrorPage(sSetupArchiveMissing());
    }
    // The screen's own origin is added because a primary screen need not begin at 0,0. A host 600
    // wide on a screen 1920 wide starts 660 from its left edge.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        m_host->move(area.left() + (area.width() - m_host->width()) / 2,
                     area.top() + (area.height() - m_host->height()) / 2);
    }
    m_host->show();
    m_host->raise();
    m_host->activateWindow();
}

// The new page is up before the old one hides, so the host is not bare in between. The old page is
// freed later, not at once, because the call often comes from a handler of that page which is
// still running.
void TSetupWizard::ShowPage(TBasePanel* page) {
    page->AttachHandlers();
    page->show();
    page->raise();
    if (m_page) {
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = page;
    m_host->update();
}

void TSetupWizard::ShowHelloPage() {
    ShowPage(new TStep1_HelloPanel(*m_host, [this] { ShowLicensePage(); }));
}

void TSetupWizard::ShowLicensePage() {
    ShowPage(new TStep2_LicensePanel(*m_host, [this] { ShowStylePage(); }));
}

void TSetupWizard::ShowStylePage() {
    ShowPage(new TStep41_CountryPanel(*m_host, m_data->style, [this](TUnitStyle style) { AcceptStyle(style); }));
}

// The style goes two ways: to the user's measure unit, and into m_data, from which the install job
// takes it.
void TSetupWizard::AcceptStyle(TUnitStyle style) {
    SetMeasureUnit(UnitStyleName(style));
    m_data->style = style;
    ShowInstallPage();
}

void TSetupWizard::ShowInstallPage() {
    auto* page = new TStep7_InstallPanel(*m_host, [this] { CancelInstall(); });
    ShowPage(page);
    m_installPage = page;
    // An earlier installation's files and keys give way only once this one's
    // files are in place; until the end they can be put back.
    m_staging = std::make_unique<TInstallStaging>(m_data->installFolder);
    TInstallJob job{m_package.Archive(), m_data->installFolder, m_data->style, m_package.Module()};
    // The worker gets the staging by reference, so m_staging may be replaced or reset only when no
    // worker is left.
    m_thread = std::make_unique<InstallThread>(std::move(job), *m_staging,
                                               [this](const TInstallJob& done) { CreateProgramShortcuts(done); });
    m_thread->SetInstalledCheck([](const TInstallJob& done) { return InstalledProgramsMissingLibraries(done); });
    // The signal is emitted from the worker's thread; queuing brings the slot to the wizard's
    // thread, where it may touch widgets and destroy the worker.
    connect(m_thread.get(), &QThread::finished, this, &TSetupWizard::InstallFinished, Qt::QueuedConnection);
    m_thread->start();
    m_timer.start();
}

void TSetupWizard::CreateProgramShortcuts(const TInstallJob& job) {
    const QString folder = RemoveTrailingBackslash(job.installFolder);
    const QString icon = folder + QStringLiteral("/Info/brindle.png");
    const TDesktopEntry program{sProgramShortcutName(),
                                sProgramShortcutDescription(),
                                folder + QLatin1Char('/') + kProgramFileName,
                                {},
                                QFileInfo(icon).isFile() ? icon : QString(),
                                QStringLiteral("Graphics;")};
    const TDesktopEntry uninstall = UninstallEntry(folder + QLatin1Char('/') + kUninstallFileName, program.icon);
    // The entries an earlier installation made stay when this one is undone.
    const auto create = [this](const TDesktopEntry& entry, const QString& file) {
        // exists() follows links and is false for a dangling one, so the link itself is asked
        // about as well.
        const bool existed = QFileInfo::exists(file) || QFileInfo(file).isSymLink();
        if (CreateShortcut(entry, file) && !existed)
            m_newShortcuts << file;
    };
    // Without a menu folder the uninstall action is left out along with both entries.
    if (const QString menu = ProgramMenuEntriesFolder(); !menu.isEmpty()) {
        const TWithOwnRights own;
        if (ForceFolders(menu)) {
            create(program, MenuEntryPath(sProgramShortcutName()));
            create(uninstall, MenuEntryPath(sUninstallShortcutName()));
        }
        // pkexec passes the display on to the uninstaller only when its action
        // says so; without polkit there is no pkexec to tell.
        if (const QString action = UninstallActionPath(); IsExistingFolder(GetFolderOfPath(action))) {
            const bool existed = QFileInfo::exists(action);
            if (WriteTextFile(action, UninstallActionText(folder)) && !existed)
                m_newShortcuts << action;
        }
    }
    // The desktop is the user's: the entry is written with the user's rights.
    const TAsInvokingUser asUser;
    if (const QString desktop = DesktopEntryPath(sProgramShortcutName());
        !desktop.isEmpty() && ForceFolders(GetFolderOfPath(desktop)))
        create(program, desktop);
}

void TSetupWizard::InstallProgressTick() {
    // The worker exists only during an installation, and m_installPage turns null when its page is
    // deleted.
    if (m_thread && m_installPage)
        m_installPage->ShowProgress(m_thread->BytesDone(), m_thread->BytesTotal());
}

// Only asks the worker to stop. The roll-back waits for InstallFinished, which acts on the result
// the worker reports. The timer stops first so that no later tick draws progress over the
// breaking-off notice.
void TSetupWizard::CancelInstall() {
    if (!m_thread)
        return;
    m_timer.stop();
    if (m_installPage)
        m_installPage->ShowBreakingOff();
    m_thread->requestInterruption();
}

void TSetupWizard::InstallFinished() {
    m_timer.stop();
    if (!m_thread)
        return;
    // The finished signal comes shortly before the thread really ends; waiting makes it legal to
    // destroy it. The results are copied out before the reset, and the worker is gone before any
    // roll-back touches the staging.
    m_thread->wait();
    const TInstallResult result = m_thread->Result();
    const int code = m_thread->LastRarCode();
    const QStringList missing = m_thread->MissingLibraries();
    m_thread.reset();
    switch (result) {
    case TInstallResult::Installed:
        InstallProgressTick();
        // Unlike in RollBack, the staging is let go without Undo, so the new files stay.
        m_staging.reset();
        m_completed = true;
        ShowFinishPage();
        break;
    case TInstallResult::Cancelled:
        // The roll-back comes before End, whose action by default quits the program.
        RollBack();
        End();
        break;
    case TInstallResult::ProgramsCannotStart:
        // A program that cannot start is no installation to report.
        ShowErrorPage(MissingLibrariesText(missing));
        RollBack();
        break;
    default:
        ShowErrorPage(InstallErrorText(result, code));
        RollBack();
        break;
    }
}

// The paths lead into the installation folder, so the copies just put in place are examined, not
// those beside the installer.
QStringList InstalledProgramsMissingLibraries(const TInstallJob& job) {
    const QString folder = AddTrailingBackslash(job.installFolder);
    return MissingLibraries(
        QStringList{folder + kProgramFileName, folder + kUninstallFileName, folder + ModuleFileName()});
}

// Safe to repeat: the list is emptied as it is handed over and the staging is dropped after Undo,
// so a second call finds nothing to take back.
void TSetupWizard::RollBack() {
    RemoveNewShortcuts(std::exchange(m_newShortcuts, {}));
    if (m_staging)
        m_staging->Undo();
    m_staging.reset();
}

void TSetupWizard::ShowFinishPage() {
    ShowPage(new TStep7_FinishPanel(*m_host, [this] { End(); }));
}

// The text goes to the panel as HTML, so callers escape names and paths before they put them in.
void TSetupWizard::ShowErrorPage(const QString& html) {
    ShowPage(new TErrorPanel(*m_host, html, [this] { End(); }));
}

// Reached from the host, the finish and error pages and a cancelled installation; the flag lets
// the end action run once.
void TSetupWizard::End() {
    if (m_ended)
        return;
    m_ended = true;
    m_host->hide();
    m_end();
}
