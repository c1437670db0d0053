// The command-line import: files and folders named on the command line are
// brought into the storage's New folder or the page-marks folders.

#include "CommandLineImport.h"
#include "br02_0_23__PageMarks.h"
#include "lib_StrConvert.h"
#include "storage/MessageBoxCatcher.h"
#include "controls/MessageWindows.h"
#include "foundation/lib_Files.h"
#include "storage/StorageSandbox.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <sys/stat.h>

namespace {

// Every file and folder below a folder, relative to it, sorted.
QStringList Contents(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

QByteArray PageMarks(const char* format, const char* place) {
    return QByteArray("PageMarksFormat=") + format + "\r\nName=Test sheet\r\nPlace=" + place +
           "\r\nMeasure=mm\r\nPaperWidth=210\r\nPaperHeight=297\r\n";
}

class CommandLineImport : public StorageSandbox {
protected:
    void SetUp() override {
        StorageSandbox::SetUp();
        m_savedPageMarks = PageMarksFolder();
        SetPageMarksFolder(ShippedPageMarksFolder());
        m_storage = m_root.mkdir(QStringLiteral("Workshop"));
        SetMainStorageFolder(m_storage);
    }
    void TearDown() override {
        SetPageMarksFolder(m_savedPageMarks);
        StorageSandbox::TearDown();
    }

    QString NewFolder() const { return GetStorageFolder(skNew); }
    QString In(const QString& relative) const { return m_root.file(QStringLiteral("in/") + relative); }
    QString Write(const QString& relative, const QByteArray& bytes = "bytes") const {
        return m_root.write(QStringLiteral("in/") + relative, bytes);
    }
    QString Archive(const QString& relative) const {
        QDir().mkpath(QFileInfo(In(relative)).path());
        return WriteZip(In(relative),
                        {TestEntry::folder(QStringLiteral("Party.card/")),
                         {QStringLiteral("Party.card/card.lx"), QByteArray("name=Party\r\n")}},
                        ArchivePassword());
    }

    QString m_storage;
    QString m_savedPageMarks;
};

} // namespace

TEST_F(CommandLineImport, PicturesAndStoredItemsAreCopiedIntoTheNewFolder) {
    for (const char* file : {"photo.JPG", "photo.jpeg", "a.gif", "b.bmp", "c.tga", "d.fdib", "e.png", "fake.card",
                             "notes.txt", "Visit.card/Source/card.lx", "Jane.adr/slip.dat", "logo.picture/element.lx",
                             "hello.inscription/inscription.txt", "A4.makeup/makeup.lx", "holiday.jpg/inside.txt"})
        Write(QString::fromLatin1(file));
    QStringList parameters;
    for (const char* name : {
             "photo.JPG",         // the extension in capitals counts
             "photo.jpeg",        // ".jpeg" is not one
             "a.gif", "b.bmp", "c.tga", "d.fdib", "e.png",
             "Visit.card", "Jane.adr", "logo.picture", "hello.inscription", "A4.makeup",
             "holiday.jpg",       // a folder named as a picture: its tree is copied
             "fake.card",         // a file named as a stored item is none
             "notes.txt",
             "missing.png",       // names nothing
         })
        parameters << In(QString::fromLatin1(name));
    MessageBoxCatcher boxes;
    ProcessParameters(parameters);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Contents(NewFolder()),
              QStringList({"A4.makeup", "A4.makeup/makeup.lx", "Jane.adr", "Jane.adr/slip.dat", "Visit.card",
                           "Visit.card/Source", "Visit.card/Source/card.lx", "a.gif", "b.bmp", "c.tga", "d.fdib",
                           "e.png", "hello.inscription", "hello.inscription/inscription.txt", "holiday.jpg",
                           "holiday.jpg/inside.txt", "logo.picture", "logo.picture/element.lx", "photo.JPG"}));
    EXPECT_EQ(m_root.read("Workshop/New/Visit.card/Source/card.lx"), "bytes");
    EXPECT_TRUE(QFileInfo::exists(In("photo.JPG"))) << "the original stays";
}

TEST_F(CommandLineImport, ArchivesAreUnpackedIntoAFolderNamedAfterThem) {
    Archive("pack.RAR");
    MessageBoxCatcher boxes;
    ProcessParameters({In("pack.RAR"), Write("folder.rar/inside.txt").chopped(11)});
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Contents(NewFolder()), QStringList({"pack", "pack/Party.card", "pack/Party.card/card.lx"}))
        << "a folder named as an archive is skipped";
}

TEST_F(CommandLineImport, RepeatedNamesTakeTheNextFreeNameInCommandLineOrder) {
    Write("photo.jpg", "first");
    Write("other/photo.jpg", "second");
    Write("Visit.card/card.lx");
    Archive("pack.rar");
    Archive("later/pack.rar");
    ProcessParameters({In("photo.jpg"), In("other/photo.jpg"), In("photo.jpg"), In("Visit.card"),
                       In("Visit.card/"), In("pack.rar"), In("later/pack.rar")});
    EXPECT_EQ(QDir(NewFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"Visit 01.card", "Visit.card", "pack", "pack 01", "photo 01.jpg", "photo 02.jpg",
                           "photo.jpg"}));
    EXPECT_EQ(m_root.read("Workshop/New/photo.jpg"), "first");
    EXPECT_EQ(m_root.read("Workshop/New/photo 01.jpg"), "second");

    // A relative parameter is taken from the current folder.
    const QString current = QDir::currentPath();
    QDir::setCurrent(In(QString()));
    ImportCommandLineFile(QStringLiteral("photo.jpg"));
    QDir::setCurrent(current);
    EXPECT_TRUE(QFileInfo::exists(NewFolder() + "/photo 03.jpg"));
}

TEST_F(CommandLineImport, WhatCannotBeBroughtInIsReportedAndTheNextFileGoesOn) {
    m_root.write("in/damaged.rar", "Rar!\x1a\x07 damaged");
    // A pipe cannot be copied, neither alone nor inside a folder.
    m_root.mkdir("in/Broken.card");
    ASSERT_EQ(::mkfifo(QFile::encodeName(In("pipe.png")).constData(), 0644), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(In("Broken.card/pipe")).constData(), 0644), 0);
    Write("Broken.card/card.lx");
    Write("after.png");

    MessageBoxCatcher boxes;
    ProcessParameters({In("damaged.rar"), In("pipe.png"), In("Broken.card"), In("after.png")});
    ASSERT_EQ(boxes.Count(), 3u);
    for (const auto& box : boxes.Boxes())
        EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(boxes.Boxes()[0].text,
              "File \"" + In("damaged.rar") +
                  "\" is not available or damaged. It can't be copied to Storage. Try to throw it at the icon later "
                  "or turn to the Brindle Support Site:\r\n" +
                  UnbrokenText(SupportSiteAddress()))
        << "the address on a line of its own, unbroken, with no full stop after it";
    EXPECT_TRUE(boxes.Boxes()[1].text.startsWith("File \"" + In("pipe.png") + "\" can't be copied to Storage."));
    EXPECT_TRUE(boxes.Boxes()[2].text.startsWith("File \"" + In("Broken.card") + "\" can't be copied to Storage."));
    EXPECT_EQ(Contents(NewFolder()), QStringList({"after.png"})) << "nothing half-done stays behind";
}

TEST_F(CommandLineImport, WithoutAStorageTheUserIsToldOnceToStartBrindleFirst) {
    SetMainStorageFolder(QString());
    Write("a.png");
    Write("b.png");
    Archive("pack.rar");
    const QString marks = Write("sheet.pmk", PageMarks("1.0", "Avery"));
    MessageBoxCatcher boxes;
    ProcessParameters({In("a.png"), In("pack.rar"), In("b.png"), marks});
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().text.startsWith("Brindle Workshop, where the files you give Brindle are placed, does not "
                                             "exist yet."));
    EXPECT_FALSE(QFileInfo::exists(GetStorageFolder(skNew) + "/a.png")) << "nothing lands in the current folder";
    EXPECT_TRUE(QFileInfo::exists(ShippedPageMarksFolder() + "Avery/sheet.pmk")) << "page marks need no storage";
}

TEST_F(CommandLineImport, PageMarksAreInstalledInTheFolderTheirPlaceNames) {
    m_root.write("program/Storage/PageMarks/Avery/sheet.pmk", "an earlier copy");
    const struct {
        const char* file;
        const char* format;
        const char* place;
        const char* installedAs; // inside the page-marks folder; empty: skipped
    } cases[] = {
        {"avery/sheet.pmk", "1.0", "Avery", "Avery/sheet.pmk"},  // replaces the earlier copy
        {"plain.PMK", "1.0", "", "plain.PMK"},                    // no Place: the folder itself
        {"climb.pmk", "1.0", "../../outside", "climb.pmk"},       // a Place that climbs out counts as none
        {"nested.pmk", "1.0", "Avery/Deep", "nested.pmk"},
        {"future.pmk", "1.1", "Avery", ""},                       // another format is no page-marks file
    };
    QStringList parameters;
    for (const auto& c : cases)
        parameters << Write(c.file, PageMarks(c.format, c.place));
    MessageBoxCatcher boxes;
    ProcessParameters(parameters);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(Contents(ShippedPageMarksFolder()),
              QStringList({"Avery", "Avery/sheet.pmk", "climb.pmk", "nested.pmk", "plain.PMK"}));
    EXPECT_EQ(m_root.read("program/Storage/PageMarks/Avery/sheet.pmk"), PageMarks("1.0", "Avery"));
    EXPECT_FALSE(QFileInfo::exists(m_root.file("program/outside")));
    EXPECT_FALSE(QFileInfo::exists(UserPageMarksFolder()));
    EXPECT_TRUE(Contents(NewFolder()).isEmpty());

    // Installing a file that is already in place leaves it as it is.
    ProcessParameters({ShippedPageMarksFolder() + "Avery/sheet.pmk"});
    EXPECT_EQ(m_root.read("program/Storage/PageMarks/Avery/sheet.pmk"), PageMarks("1.0", "Avery"));
}

TEST_F(CommandLineImport, PageMarksGoToTheUsersFolderWhenTheProgramsCannotBeWritten) {
    m_root.write("program/Storage/PageMarks/Generic/a4.pmk", PageMarks("1.0", "Generic"));
    m_root.write("program/Storage/PageMarks/Avery", "a file where the Place folder would go");
    const QString sheet = Write("sheet.pmk", PageMarks("1.0", "Avery"));
    const QString generic = Write("a4.pmk", PageMarks("1.0", "Generic"));
    MessageBoxCatcher boxes;
    ProcessParameters({sheet});
    EXPECT_EQ(boxes.Count(), 0u);
    const QString user = UserPageMarksFolder();
    EXPECT_EQ(user, m_root.file("home/.local/share/Quillon/Brindle/PageMarks/"));
    EXPECT_EQ(m_root.read("home/.local/share/Quillon/Brindle/PageMarks/Avery/sheet.pmk"), PageMarks("1.0", "Avery"));

    // The program reads both folders; the user's copy stands in for the program's.
    m_root.write("home/.local/share/Quillon/Brindle/PageMarks/Generic/a4.pmk", PageMarks("1.0", "Generic"));
    EXPECT_EQ(PageMarksFolders(), QStringList({ShippedPageMarksFolder(), user}));
    EXPECT_EQ(ListPageMarksFiles(), QStringList({user + "Avery/sheet.pmk", user + "Generic/a4.pmk"}));
    EXPECT_EQ(FindPageMarksFile("Generic/a4.pmk"), user + "Generic/a4.pmk");
    EXPECT_EQ(FindPageMarksFile("Other/b.pmk"), ShippedPageMarksFolder() + "Other/b.pmk");
    EXPECT_EQ(FindPageMarksFile("../b.pmk"), QString());

    // When neither folder can be written the user is told.
    QDir(m_root.file("home/.local/share/Quillon")).removeRecursively();
    m_root.write("home/.local/share/Quillon", "a file where the user's folder would go");
    ProcessParameters({sheet, generic});
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().text.startsWith("Page marks file \"" + sheet + "\" can't be installed"));
}

// The module is bound once per process: the import without it runs in a
// process of its own whose program folder has no module.
TEST_F(CommandLineImport, WithoutTheExtractionModuleArchivesAreReported) {
    static const char* kChild = "BRINDLE_TEST_IMPORT_WITHOUT_MODULE";
    if (qEnvironmentVariableIsSet(kChild)) {
        EXPECT_FALSE(UnrarLoaded());
        Archive("pack.rar");
        MessageBoxCatcher boxes;
        ProcessParameters({In("pack.rar"), Write("after.png")});
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().title, "Error");
        EXPECT_EQ(boxes.Last().text, "Brindle can't find necessary library - " + GetFileName(UnrarModulePath()) +
                                         ".\r\nReinstall Brindle.")
            << "the extraction module by its own name";
        EXPECT_EQ(Contents(NewFolder()), QStringList({"after.png"}));
        return;
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChild, "1");
    environment.insert(QStringLiteral("BRINDLE_PROGRAM_DIR"), m_root.mkdir(QStringLiteral("no module")));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
