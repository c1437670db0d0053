#pragma once
// The installer's run: the checks at start, the pages in their order, the
// installation on its worker with the progress timer, and the roll-back of a
// failed or broken-off installation.
//
// Welcome -> licence -> style -> installation -> finish; an error page
// replaces the wizard when the user has no administrator rights, the archive
// or the extraction module is missing, or the installation fails, also when
// the installed programs would not find the libraries they need.
//
// The wizard's thread runs with the invoking user's file rights (its caller
// holds a TAsInvokingUser): the pages, the user's settings and the desktop
// entry are the user's; the installation's worker, the staging, the machine
// keys and the menu entries take the program's own rights back. Every path
// that does not finish the installation leaves the machine as it was: nothing
// installed, or the earlier installation with its keys and entries.

#include "InstallStaging.h"
#include "InstallThread.h"
#include "SetupPackage.h"
#include "storage/RarExtraction.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class TBasePanel;
class TSetupMainPanel;
class TStep7_InstallPanel;

// What the wizard installs: where, and in which style.
struct TInstallData {
    QString installFolder;
    TUnitStyle style = TUnitStyle::Metric;
};

class TSetupWizard : public QObject {
    Q_OBJECT
public:
    // archivePath: the archive to install from; setupFolder: the installer's
    // own folder, which holds the extraction module. The package is opened
    // here, once (TSetupPackage).
    TSetupWizard(QString archivePath, QString setupFolder);
    ~TSetupWizard() override;

    // The checks, then the first page (the welcome page or an error page).
    void Start();

    // What ending the program does; by default it quits the event loop.
    void SetEndAction(std::function<void()> end) { m_end = std::move(end); }

    TSetupMainPanel* Host() const { return m_host.get(); }
    const TSetupPackage& Package() const { return m_package; }
    // The page shown now, or none.
    TBasePanel* Page() const { return m_page.data(); }
    // The installation's worker while it runs.
    InstallThread* Thread() const { return m_thread.get(); }
    const TInstallData* InstallData() const { return m_data.get(); }
    // Whether the installation completed (the finish page was shown).
    bool Completed() const { return m_completed; }
    bool Ended() const { return m_ended; }

    void ShowHelloPage();
    void ShowLicensePage();
    void ShowStylePage();
    void ShowInstallPage();
    void ShowFinishPage();
    void ShowErrorPage(const QString& html);

private:
    void ShowPage(TBasePanel* page);
    void AcceptStyle(TUnitStyle style);
    void CreateProgramShortcuts(const TInstallJob& job);
    void InstallProgressTick();
    void CancelInstall();
    void InstallFinished();
    void RollBack();
    void End();

    QString m_setupFolder;
    TSetupPackage m_package;
    std::unique_ptr<TSetupMainPanel> m_host;
    std::unique_ptr<TInstallData> m_data;
    QPointer<TBasePanel> m_page;
    QPointer<TStep7_InstallPanel> m_installPage;
    std::unique_ptr<InstallThread> m_thread;
    // What the running installation can take back (its files and the machine
    // keys), and the entries it made new.
    std::unique_ptr<TInstallStaging> m_staging;
    QStringList m_newShortcuts;
    QTimer m_timer;
    std::function<void()> m_end;
    bool m_completed = false;
    bool m_ended = false;
};

// The error page's text for an extraction module that did not bind: the
// library the loader missed, with the Debian package to install when it is one
// of the system's, else the support mailbox to write to.
QString ModuleErrorText(const TUnrarLoadError& error);
// The error page's text for installed programs that miss these libraries
// (sonames): each with its Debian package, and how to install them.
QString MissingLibrariesText(const QStringList& sonames);
// The libraries the installed card program, uninstaller and extraction module
// of the job miss; empty when they find them all.
QStringList InstalledProgramsMissingLibraries(const TInstallJob& job);

// Formats text 65310 for a failed step (1 the scan, 2 the extraction) and the
// archive's code.
QString UnpackErrorText(int step, int code);
// The error page's text for an installation that ended with the result (of
// InstallThread) and the archive's last code.
QString InstallErrorText(TInstallResult result, int code);
