// The program's start: the chain of start-up steps, the screen check, and the
// built program run with file arguments or beside a running instance.

#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/MessageWindow.h"
#include "foundation/files/lib_Files.h"
#include "foundation/files/lib_Registry.h"
#include "platform/Environment.h"
#include "platform/FolderInUse.h"
#include "platform/RegistryHive.h"
#include "platform/SingleInstance.h"
#include "resources/strings/StartupStrings.h"
#include "storage/RecentWorks.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/StorageSandbox.h"
#include "tests/support/ChildTest.h"
#include "workbench/makeup/PageMarks.h"
#include "workbench/startup/ProgramEntry.h"
#include "workbench/startup/StartPanel.h"
#include "workbench/startup/StartupChain.h"
#ifdef BRINDLE_TEST_XCB
#include "tests/support/X11Client.h"
#endif

#include <QDirIterator>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QtTest/QTest>

#include <csignal>

#include <memory>
#include <vector>

namespace {

// Every file below a folder (relative path -> content).
QMap<QString, QByteArray> Files(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files[QDir(folder).relativeFilePath(path)] = file.open(QIODevice::ReadOnly) ? file.readAll() : "unreadable";
    }
    return files;
}

QStringList Contents(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

QByteArray PageMarks(const char* place) {
    return QByteArray("PageMarksFormat=1.0\r\nName=Test sheet\r\nPlace=") + place +
           "\r\nMeasure=mm\r\nPaperWidth=210\r\nPaperHeight=297\r\n";
}

class ProgramEntry : public StorageSandbox {
protected:
    void SetUp() override {
        StorageSandbox::SetUp();
        // Temp folders (and, without a runtime folder, the instance socket) of
        // this test's processes.
        m_savedTemp = qgetenv("BRINDLE_TEMP_DIR");
        qputenv("BRINDLE_TEMP_DIR", m_root.mkdir(QStringLiteral("tmp")).toUtf8());
    }
    void TearDown() override {
        qputenv("BRINDLE_TEMP_DIR", m_savedTemp);
        StorageSandbox::TearDown();
    }

    // A main storage folder with its nine kind folders.
    QString MakeCompleteStorage() {
        const QString main = m_root.mkdir(QStringLiteral("Workshop"));
        SetMainStorageFolder(main);
        for (int kind = 0; kind < StorageKindCount; ++kind)
            QDir().mkpath(GetStorageFolder(kind));
        return main;
    }

    // The settings file with one value that cannot be read: the gallery's zoom
    // stored as a word where a number belongs.
    static void DamageTheGalleryZoomSetting() {
        RegistryHive settings(RegistryRoot::CurrentUser);
        ASSERT_TRUE(settings.setValue(u"\\Software\\Quillon\\Brindle\\Gallery", QStringLiteral("Zoom"),
                                      RegistryValue::fromInteger(3)));
        QFile file(settings.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray text = file.readAll();
        ASSERT_TRUE(text.contains("\"integer\": 3}"));
        text.replace("\"integer\": 3}", "\"integer\": \"three\"}");
        file.resize(0);
        file.write(text);
    }

    static QProcessEnvironment ChildEnvironment() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("BRINDLE_SCREEN_WIDTH"), QStringLiteral("1024"));
        return environment;
    }

    // The temp folder of a running instance: one named with this test's own id.
    static QString RunningFolder() {
        return QStringLiteral("BRTMP-%1-running").arg(QCoreApplication::applicationPid());
    }
    // What a running instance has: its private temp folder with a file in it
    // and its recent works, one of which is gone (a start that loads the list
    // would drop it from the registry).
    void PretendAnInstanceRuns() {
        m_root.write(QStringLiteral("tmp/") + RunningFolder() + QStringLiteral("/clipboard.png"),
                     "the running instance's");
        LoadRecentWorks();
        AddRecentWork(m_root.mkdir(QStringLiteral("works/Kept.card/Source")), QStringLiteral("Kept"));
        AddRecentWork(m_root.file(QStringLiteral("works/Gone.card/Source")), QStringLiteral("Gone"));
    }
    // The id of a process that has ended.
    static qint64 EndedProcessId() {
        QProcess ended;
        ended.start(QStringLiteral("true"), {});
        EXPECT_TRUE(ended.waitForStarted());
        const qint64 pid = ended.processId();
        EXPECT_TRUE(ended.waitForFinished());
        return pid;
    }
    // The temp folder a run that ended left behind (a kill during an import).
    void PretendARunEnded() {
        m_root.write(QStringLiteral("tmp/BRTMP-%1-killed/picture.png").arg(EndedProcessId()), "left behind");
    }
    // The temp folders in the temp folder of this test's processes.
    QStringList TempFolders() const {
        return QDir(m_root.file(QStringLiteral("tmp"))).entryList({QStringLiteral("BRTMP-*")}, QDir::Dirs);
    }

    // What a desktop session has, its runtime folder, and no sound server
    // that answers: the sound back end, started by the program's sounds
    // (those of the built program), finds none.
    QProcessEnvironment SessionWithoutSound(QProcessEnvironment environment) {
        const QString sounds = QStringLiteral("/Storage/Sounds");
        EXPECT_TRUE(QFile::link(QFileInfo(QStringLiteral(BRINDLE_BR_PROGRAM)).absolutePath() + sounds,
                                ProgramFolder() + sounds));
        const QString runtime = m_root.mkdir(QStringLiteral("runtime"));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + runtime + QStringLiteral("/none"));
        return environment;
    }

    // Runs the program up to its start panel, then as its exit button ends
    // it; returns the lines of its error output.
    static QStringList StartToTheStartPanel(QProcessEnvironment environment) {
        environment.insert(QStringLiteral("BRINDLE_QUIT_AFTER_START_PANEL"), QStringLiteral("1"));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(BRINDLE_BR_PROGRAM), {});
        EXPECT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0);
        EXPECT_EQ(QString::fromLocal8Bit(child.readAllStandardOutput()), "start panel shown\n");
        return QString::fromLocal8Bit(child.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    }

#ifdef BRINDLE_TEST_XCB
    // The program on the display of the test run.
    static QProcessEnvironment X11ChildEnvironment() {
        QProcessEnvironment environment = ChildEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }
#endif

    QByteArray m_savedTemp;
};

} // namespace

TEST_F(ProgramEntry, TheStartPanelIsShownWhenTheStorageCheckHandsOn) {
    int calls = 0;
    StartupStorageUpdate([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    StartupStorageUpdate({});

    // Nothing missing: the whole chain runs at once.
    MakeCompleteStorage();
    {
        TBrindleStartPanel panel;
        RunStartupChain();
        EXPECT_TRUE(panel.isVisible());
    }

    // No storage yet: its first dialog waits for the user, the panel stays hidden.
    SetMainStorageFolder(QString());
    TBrindleStartPanel panel;
    RunStartupChain();
    EXPECT_TRUE(panel.isHidden());
    std::vector<QWidget*> dialogs;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("TStorageFirstCreationPanel") && window->isVisible())
            dialogs.push_back(window);
    EXPECT_EQ(dialogs.size(), 1u);
    for (QWidget* dialog : dialogs)
        delete dialog;
}

// One mistyped value costs that value alone: the start goes on with the
// storage it knows, and the user is told what was left out and where the file
// as it was is kept.
TEST_F(ProgramEntry, SettingsDamagedInPartKeepTheRestAndTheUserIsToldWhatWasLeftOut) {
    RegisterMessageWindowClass<TMessageWindow>();
    const QString storage = MakeCompleteStorage();
    RegistryHive settings(RegistryRoot::CurrentUser);
    DamageTheGalleryZoomSetting();

    TBrindleStartPanel panel;
    RunStartupChain();
    TMessageWindow* window = qobject_cast<TMessageWindow*>(OpenMessageWindow());
    ASSERT_NE(window, nullptr);
    const QString caption = window->TextLabel()->Caption();
    const QStringList kept = QDir(QFileInfo(settings.filePath()).absolutePath())
                                 .entryList({QFileInfo(settings.filePath()).fileName() + ".damaged-*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(caption.contains(kept.first())) << caption.toStdString();
    EXPECT_TRUE(caption.contains(QStringLiteral("\\Software\\Quillon\\Brindle\\Gallery\\Zoom")))
        << caption.toStdString();
    delete window;
    EXPECT_EQ(ReadRegistryString(RegistryRoot::CurrentUser, QStringLiteral("\\Software\\Quillon\\Brindle\\Folders"),
                                 QStringLiteral("MainStorageFolder"), QString()),
              storage);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->inherits("TStorageFirstCreationPanel")) << "no first start";

    // The readable settings were written back: the next start says nothing.
    RunStartupChain();
    EXPECT_EQ(OpenMessageWindow(), nullptr);
}

// A settings file that cannot be read is no first start without a word: the
// user is told, in the message window, where the damaged file was kept.
TEST_F(ProgramEntry, DamagedSettingsAreSetAsideAndTheUserIsToldWhere) {
    RegisterMessageWindowClass<TMessageWindow>();
    const QString hive = RegistryHive(RegistryRoot::CurrentUser).filePath();
    QDir().mkpath(QFileInfo(hive).absolutePath());
    {
        QFile file(hive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x13\x88 random bytes, no settings");
    }
    TBrindleStartPanel panel;
    RunStartupChain();
    TMessageWindow* window = qobject_cast<TMessageWindow*>(OpenMessageWindow());
    ASSERT_NE(window, nullptr);
    const QStringList kept =
        QDir(QFileInfo(hive).absolutePath()).entryList({QFileInfo(hive).fileName() + ".damaged-*"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(window->TextLabel()->Caption().contains(kept.first())) << window->TextLabel()->Caption().toStdString();
    EXPECT_TRUE(window->TextLabel()->Caption().contains(QStringLiteral("damaged")));
    EXPECT_FALSE(QFileInfo::exists(hive));
    delete window;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("TStorageFirstCreationPanel"))
            delete widget;

    // A sound settings file says nothing.
    RunStartupChain();
    EXPECT_EQ(OpenMessageWindow(), nullptr);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("TStorageFirstCreationPanel"))
            delete widget;
    RegisterMessageWindowClass(TMessageWindowFactory());
}

// The main block runs in a process of its own: this test program again, for
// this test alone, with the screen width to test.
TEST_F(ProgramEntry, ScreensNarrowerThan800PixelsAreRefused) {
    static const char* kChild = "BRINDLE_TEST_MAIN_BLOCK";
    if (qEnvironmentVariableIsSet(kChild)) {
        MakeCompleteStorage();
        MessageBoxCatcher boxes;
        const int result = RunMainBlock({});
        if (Env::screenWidth() < 800) {
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().title, "Error");
            EXPECT_EQ(boxes.Last().text,
                      "For Brindle to work, the screen resolution must be no less than 800x600 pixels.");
            EXPECT_NE(result, 0);
        } else {
            EXPECT_EQ(boxes.Count(), 0u);
            EXPECT_EQ(result, 0);
        }
        return;
    }
    for (const int width : {799, 800}) {
        SCOPED_TRACE(width);
        QProcessEnvironment environment = ChildEnvironment();
        environment.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
        environment.insert(QStringLiteral("BRINDLE_SCREEN_WIDTH"), QString::number(width));
        environment.insert(QStringLiteral("BRINDLE_QUIT_AFTER_START_PANEL"), QStringLiteral("1"));
        const ChildTestRun run = RerunThisTest(environment);
        EXPECT_TRUE(run.endedNormally()) << run.output.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << run.output.toStdString();
        EXPECT_EQ(run.output.contains("start panel shown"), width >= 800) << run.output.toStdString();
    }
}

// A start writes its settings before the start chain runs (a storage
// folder's name that is missing is written back as it is read): settings
// damaged in part are set aside, and the user told, before that first write
// keeps them aside without a word.
TEST_F(ProgramEntry, DamagedSettingsAreToldOfEvenWhenTheStartWritesTheSettingsFirst) {
    static const char* kChild = "BRINDLE_TEST_DAMAGED_SETTINGS";
    if (qEnvironmentVariableIsSet(kChild)) {
        MakeCompleteStorage();
        RegistryHive settings(RegistryRoot::CurrentUser);
        ASSERT_TRUE(settings.deleteValue(u"\\Software\\Quillon\\Brindle\\Folders", u"NEW"));
        DamageTheGalleryZoomSetting();

        EXPECT_EQ(RunMainBlock({}), 0);
        const TMessageWindow* window = qobject_cast<TMessageWindow*>(OpenMessageWindow());
        ASSERT_NE(window, nullptr) << "the user is told";
        EXPECT_TRUE(window->TextLabel()->Caption().contains(QStringLiteral("\\Gallery\\Zoom")))
            << window->TextLabel()->Caption().toStdString();
        return;
    }
    QProcessEnvironment environment = ChildEnvironment();
    environment.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
    environment.insert(QStringLiteral("BRINDLE_QUIT_AFTER_START_PANEL"), QStringLiteral("1"));
    const ChildTestRun run = RerunThisTest(environment);
    EXPECT_TRUE(run.endedNormally()) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << run.output.toStdString();
}

#ifdef BRINDLE_BR_PROGRAM

// An option is no file name: "--help" and "--version" answer and end the
// program, without a display and without importing anything; an option the
// program does not know is refused.
TEST_F(ProgramEntry, OptionsAreAnsweredAndNeverImported) {
    const QString storage = MakeCompleteStorage();
    QProcessEnvironment environment = ChildEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    const struct {
        QStringList arguments;
        int status;
        QString says;
    } cases[] = {
        {{"--help"}, 0, "Usage: br [file...]"},
        {{"photo.png", "-h"}, 0, "--version   show the version and end"},
        {{"--version"}, 0, "Brindle " BRINDLE_TEST_DISPLAY_VERSION},
        {{"--frobnicate"}, 2, "br: unknown option \"--frobnicate\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ChildTestRun run = RunChildProgram(QStringLiteral(BRINDLE_BR_PROGRAM), c.arguments, environment);
        ASSERT_TRUE(run.endedNormally()) << run.output.toStdString();
        EXPECT_EQ(run.exitCode, c.status) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(c.says)) << run.output.toStdString();
        EXPECT_FALSE(run.output.contains("was not imported")) << run.output.toStdString();
    }
    EXPECT_EQ(Contents(storage + QStringLiteral("/New")), QStringList());
}

TEST_F(ProgramEntry, WithFileArgumentsTheProgramImportsThemAndEndsWithoutAWindow) {
    const QString storage = MakeCompleteStorage();
    PretendAnInstanceRuns();
    PretendARunEnded();
    int activations = 0;
    TSingleInstance running;
    running.SetActivateHandler([&] { ++activations; });
    ASSERT_EQ(running.Start(), TSingleInstance::StartResult::FirstInstance);
    ASSERT_TRUE(running.IsListening());

    const QString in = m_root.mkdir(QStringLiteral("in"));
    m_root.write(QStringLiteral("in/photo.JPG"), "\xFF\xD8\xFF\xE0 a picture");
    m_root.write(QStringLiteral("in/Visit.card/Source/card.lx"), "name=Visit\r\n");
    WriteZip(in + QStringLiteral("/pack.rar"),
             {TestEntry::folder(QStringLiteral("Party.card/")),
              {QStringLiteral("Party.card/card.lx"), QByteArray("name=Party\r\n")}},
             ArchivePassword());
    m_root.write(QStringLiteral("in/sheet.pmk"), PageMarks("Avery"));
    m_root.write(QStringLiteral("in/notes.txt"), "not for the storage");
    const QMap<QString, QByteArray> registry = Files(m_root.file(QStringLiteral("registry")));

    const ChildTestRun run = RunChildProgram(QStringLiteral(BRINDLE_BR_PROGRAM),
                             {in + QStringLiteral("/photo.JPG"), in + QStringLiteral("/Visit.card"),
                              in + QStringLiteral("/pack.rar"), in + QStringLiteral("/sheet.pmk"),
                              in + QStringLiteral("/notes.txt"), in + QStringLiteral("/missing.png")},
                             ChildEnvironment());

    // It ended by itself: no window waited for the user, no message box either.
    // The two files it did not take are named, and the status says so.
    ASSERT_TRUE(run.endedNormally()) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_EQ(run.output.count(QStringLiteral("was not imported")), 2) << run.output.toStdString();
    EXPECT_EQ(Contents(storage + QStringLiteral("/New")),
              QStringList({"Visit.card", "Visit.card/Source", "Visit.card/Source/card.lx", "pack", "pack/Party.card",
                           "pack/Party.card/card.lx", "photo.JPG"}));
    EXPECT_EQ(m_root.read(QStringLiteral("program/Storage/PageMarks/Avery/sheet.pmk")), PageMarks("Avery"));

    // It did not look for the running instance, and left it alone.
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(TempFolders(), QStringList{RunningFolder()}) << "its own temp folder is gone, and an ended run's";
    EXPECT_EQ(m_root.read(QStringLiteral("tmp/") + RunningFolder() + QStringLiteral("/clipboard.png")),
              "the running instance's");
    EXPECT_EQ(Files(m_root.file(QStringLiteral("registry"))), registry);
}

TEST_F(ProgramEntry, AnImportNamesOnStandardErrorWhatItDidNotTakeAndEndsWithAStatus) {
    const QString storage = MakeCompleteStorage();
    const QString in = m_root.mkdir(QStringLiteral("in"));
    m_root.write(QStringLiteral("in/notes.txt"), "not for the storage");
    m_root.write(QStringLiteral("in/good.png"), "\x89PNG\r\n\x1A\n a picture");

    const QStringList failing = {in + QStringLiteral("/missing.png"), in + QStringLiteral("/notes.txt")};
    QProcess child;
    child.setProcessEnvironment(ChildEnvironment());
    child.start(QStringLiteral(BRINDLE_BR_PROGRAM), QStringList(failing) << in + QStringLiteral("/good.png"));
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    EXPECT_EQ(child.exitCode(), 1) << errors.toStdString();
    for (const QString& file : failing)
        EXPECT_TRUE(errors.contains("\"" + file + "\" was not imported: ")) << errors.toStdString();
    EXPECT_EQ(Contents(storage + QStringLiteral("/New")), QStringList{"good.png"});

    // All taken: no file named, status 0.
    child.start(QStringLiteral(BRINDLE_BR_PROGRAM), {in + QStringLiteral("/good.png")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_FALSE(child.readAllStandardError().contains("was not imported"));
}

// Imports started together with files of one name each keep their file.
TEST_F(ProgramEntry, ImportsStartedTogetherNeverReplaceEachOthersFiles) {
    const QString storage = MakeCompleteStorage();
    constexpr int kRuns = 6;
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < kRuns; ++i) {
        // Large enough that the copies overlap in time.
        const QByteArray picture = "\x89PNG\r\n\x1A\n" + QByteArray(4 << 20, char('a' + i));
        const QString file = m_root.write(QStringLiteral("in/%1/photo.png").arg(i), picture);
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->setProcessEnvironment(ChildEnvironment());
        runs.back()->start(QStringLiteral(BRINDLE_BR_PROGRAM), {file});
    }
    for (auto& run : runs) {
        ASSERT_TRUE(run->waitForFinished(60000));
        EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
    }
    QSet<char> arrived;
    const QDir newFolder(storage + QStringLiteral("/New"));
    for (const QString& name : newFolder.entryList(QDir::Files)) {
        QFile file(newFolder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        arrived << file.readAll().back();
    }
    EXPECT_EQ(arrived.size(), kRuns) << newFolder.entryList(QDir::Files).join(", ").toStdString();
}

TEST_F(ProgramEntry, ASecondStartBringsTheRunningInstanceToTheFrontAndEnds) {
    // No storage: a start that went on would wait in the storage's first dialog.
    PretendAnInstanceRuns();
    PretendARunEnded();
    int activations = 0;
    TSingleInstance running;
    running.SetActivateHandler([&] { ++activations; });
    ASSERT_EQ(running.Start(), TSingleInstance::StartResult::FirstInstance);
    const QMap<QString, QByteArray> registry = Files(m_root.file(QStringLiteral("registry")));

    const ChildTestRun run = RunChildProgram(QStringLiteral(BRINDLE_BR_PROGRAM), {}, ChildEnvironment());

    ASSERT_TRUE(run.endedNormally()) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(TempFolders(), QStringList{RunningFolder()}) << "an ended run's temp folder is gone";
    EXPECT_EQ(m_root.read(QStringLiteral("tmp/") + RunningFolder() + QStringLiteral("/clipboard.png")),
              "the running instance's");
    EXPECT_EQ(Files(m_root.file(QStringLiteral("registry"))), registry) << "recent works and storage untouched";
}

TEST_F(ProgramEntry, AStartWithItsStorageShowsTheStartPanelAndLeavesNoTempFolderBehind) {
    MakeCompleteStorage();
    QProcessEnvironment environment = ChildEnvironment();
    environment.insert(QStringLiteral("BRINDLE_QUIT_AFTER_START_PANEL"), QStringLiteral("1"));

    const ChildTestRun run = RunChildProgram(QStringLiteral(BRINDLE_BR_PROGRAM), {}, environment);

    ASSERT_TRUE(run.endedNormally()) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("start panel shown")) << run.output.toStdString();
    EXPECT_EQ(TempFolders(), QStringList()) << "the temp folder goes with the program";
}

TEST_F(ProgramEntry, WithoutADisplayTheProgramSaysSoAndEnds) {
    QProcessEnvironment environment = ChildEnvironment();
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(variable));
    const ChildTestRun run = RunChildProgram(QStringLiteral(BRINDLE_BR_PROGRAM), {}, environment);
    ASSERT_TRUE(run.endedNormally()) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.contains("Brindle needs a graphical display (X11) to run")) << run.output.toStdString();
}

TEST_F(ProgramEntry, ADisplayThatDoesNotAnswerIsNamedAndTheProgramEnds) {
    QProcessEnvironment environment = ChildEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4711"));
    const ChildTestRun run = RunChildProgram(QStringLiteral(BRINDLE_BR_PROGRAM), {}, environment);
    ASSERT_TRUE(run.endedNormally()) << "no abort: " << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.output.trimmed(), sDisplayUnreachable(QStringLiteral(":4711"))) << run.output.toStdString();
}

// A normal start says nothing on the error output (the sound back end's
// complaints without a sound server included).
TEST_F(ProgramEntry, ANormalStartPrintsNothingOnTheErrorOutput) {
    MakeCompleteStorage();
    QStringList errors = StartToTheStartPanel(SessionWithoutSound(ChildEnvironment()));
    // The offscreen platform of the tests has its own complaints, which no
    // display of a user's makes.
    errors.removeIf([](const QString& line) { return line.startsWith("This plugin does not support"); });
    EXPECT_EQ(errors.join('\n').toStdString(), "");
}

#ifdef BRINDLE_TEST_XCB
// The same on an X11 display, as a user starts it: not a word.
TEST_F(ProgramEntry, ANormalStartOnX11WithoutASoundServerPrintsNothingOnTheErrorOutput) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X11 display (xvfb-run with QT_QPA_PLATFORM=xcb)";
    MakeCompleteStorage();
    EXPECT_EQ(StartToTheStartPanel(SessionWithoutSound(X11ChildEnvironment())).join('\n').toStdString(), "");
}

// Every window of the program has its class ("brindle", for the desktop's
// window list and task bar) and the program's icon; the start panel is named
// after the program.
TEST_F(ProgramEntry, TheProgramsWindowsOnX11CarryItsClassIconAndName) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X11 display (xvfb-run with QT_QPA_PLATFORM=xcb)";
    MakeCompleteStorage();
    X11Client x11;
    ASSERT_TRUE(x11.Connected());
    QProcess child;
    child.setProcessEnvironment(SessionWithoutSound(X11ChildEnvironment()));
    child.start(QStringLiteral(BRINDLE_BR_PROGRAM), {});
    ASSERT_TRUE(child.waitForStarted());
    const auto shown = [&] {
        std::vector<uint32_t> windows;
        for (uint32_t window : x11.WindowsOf(child.processId()))
            if (x11.IsViewable(window))
                windows.push_back(window);
        return windows;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown().empty(); }, 30000)) << "no window";
    // The windows are looked at while the program runs (a failed check below
    // ends it with the process object).
    for (uint32_t window : x11.WindowsOf(child.processId()))
        EXPECT_EQ(x11.Bytes(window, "WM_CLASS"), QByteArray("brindle\0brindle\0", 16)) << window;
    const std::vector<uint32_t> panels = shown();
    ASSERT_EQ(panels.size(), 1u) << "the start panel";
    EXPECT_EQ(QString::fromUtf8(x11.Bytes(panels.front(), "_NET_WM_NAME")), sApplicationTitle());
    // The icon: width, height and the pixels of the program's icon.
    const QImage icon(QStringLiteral(":/skin/%1.png").arg(SkinFamilies::kProgramIcon));
    ASSERT_FALSE(icon.isNull());
    const std::vector<uint32_t> netIcon = x11.Values(panels.front(), "_NET_WM_ICON");
    ASSERT_GE(netIcon.size(), 2u) << "no icon";
    EXPECT_EQ(int(netIcon[0]), icon.width());
    EXPECT_EQ(int(netIcon[1]), icon.height());
    EXPECT_EQ(netIcon.size(), 2u + size_t(icon.width()) * size_t(icon.height()));

    ::kill(pid_t(child.processId()), SIGTERM);
    EXPECT_TRUE(child.waitForFinished(30000));
}
#endif

// The temp folders that ended runs left behind (a crash, a kill) go at the next
// start; a running program's stays, as does anything not named as one.
TEST_F(ProgramEntry, AStartRemovesTheTempFoldersOfRunsThatEnded) {
    MakeCompleteStorage();
    const qint64 endedPid = EndedProcessId();
    const QString endedFolder = QStringLiteral("BRTMP-%1-crashed").arg(endedPid);
    const QString runningFolder = QStringLiteral("BRTMP-%1-running").arg(QCoreApplication::applicationPid());
    m_root.write(QStringLiteral("tmp/") + endedFolder + QStringLiteral("/.hidden/clipboard.png"), "left behind");
    m_root.write(QStringLiteral("tmp/") + runningFolder + QStringLiteral("/clipboard.png"), "in use");
    m_root.write(QStringLiteral("tmp/BRTMP-notes/keep.txt"), "not a temp folder");
    // A run of another process-id namespace whose id is of an ended process
    // here: it holds its folder's lock.
    const QString sandboxedFolder = QStringLiteral("BRTMP-%1-sandboxed").arg(endedPid);
    m_root.write(QStringLiteral("tmp/") + sandboxedFolder + QStringLiteral("/clipboard.png"), "in use elsewhere");
    TFolderInUse sandboxedRun;
    ASSERT_TRUE(sandboxedRun.Hold(m_root.file(QStringLiteral("tmp/") + sandboxedFolder)));
    QProcessEnvironment environment = ChildEnvironment();
    environment.insert(QStringLiteral("BRINDLE_QUIT_AFTER_START_PANEL"), QStringLiteral("1"));

    const ChildTestRun run = RunChildProgram(QStringLiteral(BRINDLE_BR_PROGRAM), {}, environment);

    ASSERT_TRUE(run.endedNormally()) << run.output.toStdString();
    QStringList kept = {runningFolder, sandboxedFolder, QStringLiteral("BRTMP-notes")};
    kept.sort();
    EXPECT_EQ(TempFolders(), kept);
    EXPECT_EQ(m_root.read(QStringLiteral("tmp/") + runningFolder + QStringLiteral("/clipboard.png")), "in use");
}

// Process ids come round again (a container's first process always has the
// same one): a temp folder with this run's id that is not its own was left by
// an earlier run, and goes.
TEST_F(ProgramEntry, ATempFolderWithThisRunsIdThatIsNotItsOwnGoes) {
    const QString earlier = QStringLiteral("BRTMP-%1-earlier").arg(QCoreApplication::applicationPid());
    m_root.write(QStringLiteral("tmp/") + earlier + QStringLiteral("/clipboard.png"), "left behind");
    ASSERT_EQ(TempFolders(), QStringList{earlier});
    RemoveTempFoldersOfEndedRuns();
    EXPECT_EQ(TempFolders(), QStringList());
}

// Ctrl+C, SIGTERM and SIGHUP end the program as they always do, and its temp
// folder goes with it.
TEST_F(ProgramEntry, TheTempFolderGoesWhenASignalEndsTheProgram) {
    MakeCompleteStorage();
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        QProcess child;
        child.setProcessEnvironment(ChildEnvironment());
        child.start(QStringLiteral(BRINDLE_BR_PROGRAM), {});
        ASSERT_TRUE(child.waitForStarted());
        const QString own = QStringLiteral("BRTMP-%1-*").arg(child.processId());
        const auto made = [&] {
            return !QDir(m_root.file(QStringLiteral("tmp"))).entryList({own}, QDir::Dirs).isEmpty();
        };
        ASSERT_TRUE(QTest::qWaitFor(made, 30000));
        ::kill(pid_t(child.processId()), signalNumber);
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "ended by the signal";
        EXPECT_FALSE(made());
    }
}

#endif
