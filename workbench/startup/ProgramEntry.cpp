#include "ProgramEntry.h"

#include "CommandLineImport.h"
#include "StartPanel.h"
#include "CommandLineOptions.h"
#include "StartupChain.h"
#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/br_Hints.h"
#include "foundation/controls/lib_Hints.h"
#include "foundation/controls/MessageWindow.h"
#include "foundation/files/ProgramKey.h"
#include "foundation/files/lib_Files.h"
#include "foundation/files/lib_WindowsOS.h"
#include "foundation/lib_Sounds.h"
#include "foundation/Films.h"
#include "model/ElementClasses.h"
#include "model/ModelHooks.h"
#include "platform/BrindleApplication.h"
#include "platform/CrashReporter.h"
#include "platform/DisplayProbe.h"
#include "platform/Environment.h"
#include "platform/MemorySettings.h"
#include "platform/Numbers.h"
#include "platform/ProcessObjects.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "platform/codecs/JpegFile.h"
#include "resources/strings/StartupStrings.h"
#include "storage/RarExtraction.h"
#include "storage/RecentWorks.h"
#include "workbench/addressbook/AddressBookWiring.h"
#include "workbench/cardwindows/CardWindowsWiring.h"
#include "workbench/gallery/GalleryWiring.h"
#include "workbench/help/HelpWiring.h"
#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/makeup/PageMarks.h"
#include "workbench/pagesetup/PageSetupWiring.h"
#include "workbench/settings/CrashReportOffer.h"
#include "workbench/settings/SettingsWiring.h"
#include "workbench/steps/StepsWiring.h"
#include "workbench/steps/pictureeditor/PictureEditor.h"

#include <QApplication>
#include <QFont>
#include <QIcon>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#ifndef BRINDLE_SUPPORT_MAIL
#error "BRINDLE_SUPPORT_MAIL is set by the build"
#endif

namespace {

constexpr int kMinimumScreenWidth = 800;

// Environment variables set for the making of the application object alone,
// then put back, so that programs started from Brindle do not inherit them.
class TScopedEnvironment {
public:
    void Set(const char* name, const QByteArray& value) {
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name), qgetenv(name));
        qputenv(name, value);
    }
    void Unset(const char* name) {
        if (!qEnvironmentVariableIsSet(name))
            return;
        m_saved.emplace_back(name, true, qgetenv(name));
        qunsetenv(name);
    }
    ~TScopedEnvironment() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->wasSet)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

private:
    struct Saved {
        Saved(const char* n, bool set, QByteArray v) : name(n), wasSet(set), value(std::move(v)) {}
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    std::vector<Saved> m_saved;
};

// The windows run on X11 (on a Wayland desktop through XWayland): shaped
// borderless windows, windows placed by the program and mouse grabs need it.
// A run that asks for another platform (the tests ask for "offscreen") keeps
// it. Qt's high-DPI scaling is off: the program is pixel-exact.
void ChooseDisplay(TScopedEnvironment& environment) {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform.startsWith(QLatin1String("wayland")))
        environment.Set("QT_QPA_PLATFORM", "xcb");
    environment.Set("QT_ENABLE_HIGHDPI_SCALING", "0");
    environment.Unset("QT_SCALE_FACTOR");
    environment.Unset("QT_SCREEN_SCALE_FACTORS");
    environment.Unset("QT_AUTO_SCREEN_SCALE_FACTOR");
}

bool OnX11() {
    return qgetenv("QT_QPA_PLATFORM") == "xcb";
}

// The windows' class on X11 (WM_CLASS): its instance name comes from the
// command line's "-name", its class from the application's name.
const char* const kWindowClass = "brindle";

// The command line the application object is made with: on X11 the windows'
// instance name is added, which the platform takes off again.
class TApplicationArguments {
public:
    TApplicationArguments(int argc, char** argv, bool onX11) : m_arguments(argv, argv + argc) {
        if (onX11 && argc > 0) {
            m_arguments.insert(m_arguments.begin() + 1, {m_name, m_value});
        }
        m_arguments.push_back(nullptr);
        m_count = int(m_arguments.size()) - 1;
    }
    int& Count() { return m_count; }
    char** Values() { return m_arguments.data(); }

private:
    char m_name[6] = "-name";
    char m_value[8] = "brindle";
    std::vector<char*> m_arguments;
    int m_count = 0;
};

// Without a sound server the sound back end says so on the error output at
// every start; the sounds are then silent, which is harmless, so that report
// is left out. Everything else goes on as Qt writes it.
QtMessageHandler g_qtMessages = nullptr;
void LeaveOutSoundServerReports(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("PulseAudioService:")))
        return;
    if (g_qtMessages)
        g_qtMessages(type, context, text);
}

// A start-up error, in the message window; returns once the user closed it.
void ShowStartupError(const QString& text) {
    ShowMessageWindowAndWait(text, sErrorCaption());
}

// An error caught while the program runs: the message window tells the user
// where its report is and offers to mail it.
void TellUserOfError(const QString& text, const QString& reportPath) {
    try {
        ShowCrashNotice(text, reportPath);
    } catch (...) {
        // The message is on the error output already.
    }
}

// The private temp folder goes with the process when it is asked to end by a
// signal (Ctrl+C, SIGTERM, SIGHUP), which then ends it as usual.
void RemoveTempFolderAndEnd(int) {
    if (CreateTempFolder())
        DeleteTempTree(GetTempFolder());
}

// The process's own temp folder, made at start and removed, with its
// contents, however the run ends. It is private to this process.
class TTempFolderLifetime {
public:
    TTempFolderLifetime() : m_made(CreateTempFolder()) {}
    ~TTempFolderLifetime() {
        if (m_made)
            DeleteTempTree(GetTempFolder());
    }
    TTempFolderLifetime(const TTempFolderLifetime&) = delete;
    TTempFolderLifetime& operator=(const TTempFolderLifetime&) = delete;

private:
    bool m_made;
};

// 12 points at the screen's resolution for every font made from now on.
void SetDefaultFontHeight() {
    QFont font = QApplication::font();
    font.setPixelSize(MulDiv(12, Env::screenPixelsPerInch(), 72));
    QApplication::setFont(font);
}

// A later start asked this instance to come to the front: the start panel
// while it is shown, else the workbench, else whatever window is open (a
// storage dialog during the first start).
void BringBrindleToFront() {
    QWidget* target = nullptr;
    if (TBrindleStartPanel* panel = StartPanel(); panel && panel->isVisible())
        target = panel;
    else
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->inherits("TBrindleMainPanel") && window->isVisible())
                target = window;
    BringApplicationToFront(target);
}

// What the card model asks of the parts above it. The recent works connect
// themselves when they are loaded, the film list when the workbench gives it
// its holder.
void ConnectModelHooks() {
    TModelHooks& hooks = ModelHooks();
    hooks.messageWindow.show = [](const QString& text) { ShowMessageWindow(text); };
    hooks.workbench.startNewProject = [] {
        if (MainPanel())
            StartNewProject();
    };
    hooks.system.isWin9x = [] { return IsWin9x(); };
    ConnectCardWindows();
    ConnectHelp();
    ConnectPageSetupSteps();
    ConnectSteps();
    ConnectPictureEditor();
    ConnectGallery();
    ConnectSettings();
    ConnectAddressBook();
}

} // namespace

QString SupportMailAddress() {
    return QStringLiteral(BRINDLE_SUPPORT_MAIL);
}

void InitSoundsFolder() {
    TSoundPlayer& player = SoundPlayer();
    player.SetFolder(AddTrailingBackslash(Env::programFolder()) + QStringLiteral("Storage/Sounds/"));
    player.SetRegistryKey(kProgramKey);
}

int RunBrindle(int argc, char** argv) {
    if (const std::optional<int> status = AnswerCommandLineOptions(argc, argv))
        return *status;
    ApplyPictureMemorySettings();
    g_qtMessages = qInstallMessageHandler(LeaveOutSoundServerReports);
    std::unique_ptr<TBrindleApplication> app;
    std::unique_ptr<TApplicationArguments> arguments;
    {
        TScopedEnvironment environment;
        ChooseDisplay(environment);
        if (OnX11() && qEnvironmentVariableIsEmpty("DISPLAY")) {
            std::fprintf(stderr, "%s\n", qPrintable(sNoDisplay()));
            return 1;
        }
        if (OnX11() && !X11DisplayAnswers()) {
            std::fprintf(stderr, "%s\n", qPrintable(sDisplayUnreachable(qEnvironmentVariable("DISPLAY"))));
            return 1;
        }
        QCoreApplication::setApplicationName(QString::fromLatin1(kWindowClass));
        arguments = std::make_unique<TApplicationArguments>(argc, argv, OnX11());
        app = std::make_unique<TBrindleApplication>(arguments->Count(), arguments->Values());
    }
    return RunMainBlock(QCoreApplication::arguments().mid(1));
}

int RunMainBlock(const QStringList& parameters) {
    // Before anything writes the settings (reading the storage folders' names
    // writes back those that are missing), so that the user hears of it.
    const RegistryHive::SetAside damagedSettings = SetDamagedSettingsAside();
    const TTerminationSignals endSignals(RemoveTempFolderAndEnd);
    const TTempFolderLifetime temp;
    // What runs that ended without tidying up (a crash, a kill) left behind,
    // whatever this run is: a run of imports, or a start that hands over to
    // the running instance, may be all that comes for a long time.
    RemoveTempFoldersOfEndedRuns();
    CrashReporter::SetUserNotifier(TellUserOfError);
    RegisterMessageWindowClass<TMessageWindow>();
    RegisterElementClasses();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/skin/%1.png").arg(SkinFamilies::kProgramIcon)));
    InitSoundsFolder();

    // Only the width counts: 800 pixels of any height will do.
    if (Env::screenWidth() < kMinimumScreenWidth) {
        ShowStartupError(sScreenTooNarrow());
        return 1;
    }

    PlayWave(QStringLiteral("WAVE_INTRO"));

    // The picture codec is linked in; a codec that fails its check cannot
    // read or write a single thumbnail, so the program does not go on.
    if (!JpegCodecWorks()) {
        ShowStartupError(sJpegLibraryMissing(UnbrokenText(SupportMailAddress())));
        return 1;
    }

    // Without the module every extraction answers that it is missing; the
    // start goes on.
    LoadUnrar(UnrarModulePath());

    SetDefaultFontHeight();
    SetPageMarksFolder(ShippedPageMarksFolder());
    InstallHintsWindow();
    RegisterProgramHintDrawer();

    // Files given on the command line are imported, and that is all; each one
    // that was not is named on standard error, and the status says so.
    // Where no window of this run will say it, the error output does.
    const auto tellOfDamagedSettingsOnTheErrorOutput = [&damagedSettings] {
        if (const QString text = DamagedSettingsText(damagedSettings); !text.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(text));
    };
    if (!parameters.isEmpty()) {
        tellOfDamagedSettingsOnTheErrorOutput();
        const QStringList notImported = ProcessParameters(parameters);
        for (const QString& line : notImported)
            std::fprintf(stderr, "%s\n", qPrintable(line));
        return notImported.isEmpty() ? 0 : 1;
    }
    SweepStaleImports();

    TSingleInstance instance;
    if (instance.Start() == TSingleInstance::StartResult::OtherInstanceActivated) {
        tellOfDamagedSettingsOnTheErrorOutput();
        return 0;
    }
    instance.SetActivateHandler(BringBrindleToFront);
    OfferReportOfLastCrash();

    // Numbers are written with "." and no thousands separator whatever the
    // user's locale: the program's number conversions never consult it.
    QApplication::setApplicationDisplayName(sApplicationTitle());
    // The start panel's closing and the workbench's end the program; other
    // windows closing (a storage dialog handing on) do not.
    QApplication::setQuitOnLastWindowClosed(false);

    ConnectModelHooks();
    LoadRecentWorks();

    int result = 0;
    {
        TBrindleStartPanel startPanel;
        RunStartupChain(damagedSettings);
        result = QApplication::exec();
        FilmList().CloseAllFilms();
    }
    // The cards list, the printer, the cursors and the film list, the last
    // made first.
    EndProcessObjects();
    StopWave();
    return result;
}
