// The command-line import: files and folders named on the command line are
// brought into the storage's New folder or the page-marks folders.

#include "foundation/controls/MessageWindows.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_StrConvert.h"
#include "platform/FileSizeSignal.h"
#include "resources/strings/ImportStrings.h"
#include "tests/support/MessageBoxCatcher.h"
#include "tests/support/StorageSandbox.h"
#include "tests/support/ChildTest.h"
#include "tests/support/FileLimits.h"
#include "workbench/makeup/PageMarks.h"
#include "workbench/startup/CommandLineImport.h"

#include <QDir>
#include <QProcessEnvironment>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A message as standard error gets it: on one line, its address as plain text.
QString OnOneLine(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).remove(QChar(0x2060));
}

// The first bytes of a picture of each kind, as the import looks at them.
QByteArray PictureBytes(const QString& name) {
    const QString extension = name.section('.', -1).toLower();
    if (extension == "jpg")
        return QByteArray("\xFF\xD8\xFF\xE0 a JPEG picture");
    if (extension == "png")
        return QByteArray("\x89PNG\r\n\x1A\n a PNG picture");
    if (extension == "gif")
        return "GIF89a a GIF picture";
    if (extension == "bmp" || extension == "fdib")
        return "BM a BMP picture";
    if (extension == "tga") // no colour map, true colour, 2 x 2 pixels of 24 bits
        return QByteArray("\0\0\x02\0\0\0\0\0\0\0\0\0\x02\0\x02\0\x18\0", 18) + QByteArray(12, '\x7F');
    return "bytes";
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
    for (const char* file : {"photo.JPG", "a.gif", "b.bmp", "c.tga", "d.fdib", "e.png", "Visit.card/Source/card.lx",
                             "Old.card/card.lx", "Jane.adr/slip.dat", "logo.picture/element.lx",
                             "hello.inscription/inscription.txt", "A4.makeup/makeup.lx", "holiday.jpg/inside.txt"})
        Write(QString::fromLatin1(file), PictureBytes(QString::fromLatin1(file)));
    Write("text.png", "just some text");
    QStringList parameters;
    for (const char* name : {
             "photo.JPG", // the extension in capitals counts
             "a.gif", "b.bmp", "c.tga", "d.fdib", "e.png", "Visit.card",
             "Old.card", // a card of the old layout, its files at the top
             "Jane.adr", "logo.picture", "hello.inscription", "A4.makeup",
             "holiday.jpg", // a folder named as a picture counts as one, its tree copied
             "text.png",    // pictures go by their names; the contents are not looked at
         })
        parameters << In(QString::fromLatin1(name));
    MessageBoxCatcher boxes;
    EXPECT_EQ(ProcessParameters(parameters), QStringList());
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(FolderContents(NewFolder()),
              QStringList({"A4.makeup", "A4.makeup/makeup.lx", "Jane.adr", "Jane.adr/slip.dat", "Old.card",
                           "Old.card/card.lx", "Visit.card", "Visit.card/Source", "Visit.card/Source/card.lx", "a.gif",
                           "b.bmp", "c.tga", "d.fdib", "e.png", "hello.inscription",
                           "hello.inscription/inscription.txt", "holiday.jpg", "holiday.jpg/inside.txt",
                           "logo.picture", "logo.picture/element.lx", "photo.JPG", "text.png"}))
        << "nothing else, no staging folder either";
    EXPECT_EQ(m_root.read("Workshop/New/text.png"), "just some text");
    EXPECT_EQ(m_root.read("Workshop/New/photo.JPG"), PictureBytes("photo.JPG"));
    EXPECT_TRUE(QFileInfo::exists(In("photo.JPG"))) << "the original stays";
}

// Every file that is not imported is named with the reason, and nothing of it
// reaches the storage. A file that is there and was turned down is also told
// in the message window; what names nothing or is of another kind is not.
TEST_F(CommandLineImport, WhatIsNotImportedIsNamedWithTheReason) {
    Write("photo.jpeg");
    Write("notes.txt");
    Write("fake.card");
    Write("Empty.card/readme.txt");
    Write("future.pmk", PageMarks("1.1", "Avery"));
    Write("fifo-dir/placeholder");
    ASSERT_EQ(::mkfifo(QFile::encodeName(In("sheet.pmk")).constData(), 0644), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(In("pack.zip")).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", In("zero.rar")));
    const struct {
        const char* name;
        const char* reason;
        bool told; // in the message window as well
    } cases[] = {
        {"missing.png", "there is no such file or folder", false},
        {"photo.jpeg", "Brindle takes pictures", false}, // ".jpeg" is not a picture extension it knows
        {"notes.txt", "Brindle takes pictures", false},
        {"fake.card", "Brindle takes pictures", false}, // a file named as a stored item is none
        {"Empty.card", "it is named as a card, but holds no card", true},
        {"future.pmk", "it is not a page marks file of format 1.0", false},
        {"sheet.pmk", "it is not a regular file", true}, // a pipe would block for ever
        {"pack.zip", "it is not a regular file", true},
        {"zero.rar", "it is not a regular file", true}, // a device would never end
        // What a name that was not UTF-8 becomes.
        {"caf\uFFFD.png", "its name is not valid UTF-8 text, so Brindle cannot find it", true},
    };
    QStringList parameters;
    for (const auto& c : cases)
        parameters << In(QString::fromUtf8(c.name));

    MessageBoxCatcher boxes;
    const QStringList notImported = ProcessParameters(parameters);
    ASSERT_EQ(notImported.size(), std::size(cases)) << notImported.join('\n').toStdString();
    QStringList told;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString line = "\"" + parameters[int(i)] + "\" was not imported: " + QString::fromLatin1(cases[i].reason);
        EXPECT_TRUE(notImported[i].startsWith(line)) << notImported[i].toStdString();
        if (cases[i].told)
            told << notImported[i];
    }
    QStringList shown;
    for (const auto& box : boxes.Boxes())
        shown << box.text;
    EXPECT_EQ(shown, told);
    EXPECT_TRUE(FolderContents(NewFolder()).isEmpty());
    EXPECT_TRUE(FolderContents(ShippedPageMarksFolder()).isEmpty());
}

// A card folder from elsewhere arrives without its symbolic links: one that
// names a file of the machine, one that climbs out of the folder, and one
// that stays inside all go, the files and folders they stand beside stay.
TEST_F(CommandLineImport, LinksInAnImportedFolderAreLeftOut) {
    const QString secret = m_root.write("secret.txt", "not for the storage");
    Write("Evil.card/Source/card.lx", "name=Evil\r\n");
    for (const auto& [name, target] : std::initializer_list<std::pair<const char*, QString>>{
             {"Evil.card/Source/absolute.jpg", secret},
             {"Evil.card/Source/climbing.jpg", QStringLiteral("../../../secret.txt")},
             {"Evil.card/inside", QStringLiteral("Source")},
         })
        ASSERT_TRUE(QFile::link(target, In(QString::fromLatin1(name)))) << name;

    MessageBoxCatcher boxes;
    EXPECT_EQ(ProcessParameters({In("Evil.card")}), QStringList());
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(FolderContents(NewFolder()), QStringList({"Evil.card", "Evil.card/Source", "Evil.card/Source/card.lx"}))
        << "no link, not even a dangling one";
}

TEST_F(CommandLineImport, ArchivesAreUnpackedIntoAFolderNamedAfterThem) {
    Archive("pack.RAR");
    WriteZip(In("plain.zip"), {{QStringLiteral("readme.txt"), QByteArray("no password")}});
    WriteTar(In("bundle.tar"), {{QStringLiteral("Party.card/card.lx"), QByteArray("name=Party\r\n")}});
    MessageBoxCatcher boxes;
    const QStringList notImported =
        ProcessParameters({In("pack.RAR"), In("plain.zip"), In("bundle.tar"), Write("folder.rar/inside.txt").chopped(11)});
    ASSERT_EQ(notImported.size(), 1) << "a folder named as an archive is none";
    EXPECT_TRUE(notImported[0].startsWith("\"" + In("folder.rar") + "\" was not imported"));
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(FolderContents(NewFolder()), QStringList({"bundle", "bundle/Party.card", "bundle/Party.card/card.lx", "pack",
                                                  "pack/Party.card", "pack/Party.card/card.lx", "plain",
                                                  "plain/readme.txt"}));
}

// Archives that cannot be brought in say why, in words the user can act on,
// and leave nothing behind: not under their name, not in a hidden folder.
TEST_F(CommandLineImport, ArchiveFailuresHaveTheirOwnWords) {
    m_root.mkdir("in");
    QString deep;
    for (int level = 0; level < 20; ++level)
        deep += QString(220, QChar('a' + level)) + "/";
    WriteZip(In("other.zip"), {{QStringLiteral("a.txt"), QByteArray("a")}}, QStringLiteral("not ours"));
    WriteZip(In("long.zip"), {{QStringLiteral("first.txt"), QByteArray("first")}, {deep + "x.txt", QByteArray("x")}});
    WriteZip(In("empty.zip"), {});
    WriteTar(In("bomb.tar"), {TestEntry::sparse(QStringLiteral("huge.img"), int64_t(1) << 40)});
    m_root.write("in/junk.7z", "7z\xBC\xAF\x27\x1C and then nothing an archive holds");
    const TArchiveLimits limits = ArchiveLimits();
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"other.zip", "\" can't be copied to Storage: it is protected by a password Brindle does not know."},
        {"long.zip", "\" can't be copied to Storage: it holds a name or a path that is longer than the system allows."},
        {"empty.zip", "\" held nothing, so nothing was copied to Storage."},
        {"bomb.tar", QStringLiteral("\" can't be copied to Storage: it unpacks to more than Brindle takes from one "
                                    "archive (at most %1 MiB, and no more than %2 times its own size).")
                         .arg(limits.maxUnpackedBytes >> 20)
                         .arg(limits.maxRatio)},
        {"junk.7z", "\" is not available or damaged. It can't be copied to Storage. Try to throw it at the icon later "
                    "or turn to the Brindle Support Site:\r\n" + UnbrokenText(SupportSiteAddress())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxCatcher boxes;
        const QStringList notImported = ProcessParameters({In(QString::fromLatin1(c.name))});
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_TRUE(boxes.Last().text.endsWith(In(QString::fromLatin1(c.name)) + c.text)) << boxes.Last().text.toStdString();
        EXPECT_EQ(notImported, QStringList{OnOneLine(boxes.Last().text)}) << "the same words on standard error";
        EXPECT_TRUE(FolderContents(NewFolder()).isEmpty());
    }
}

TEST_F(CommandLineImport, AFullDiskAndANewFolderThatMayNotBeWrittenAreToldApart) {
    m_root.mkdir("in");
    WriteZip(In("pack.zip"), {{QStringLiteral("big.bin"), NoiseBytes(200000, 7)}});
    MessageBoxCatcher boxes;
    {
        const WithFileSizeLimit full(64 * 1024);
        ProcessParameters({In("pack.zip")});
    }
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, "Archive \"" + In("pack.zip") +
                                     "\" can't be copied to Storage: there is not enough room for it on the disk "
                                     "that holds Brindle Workshop. Free some space, then try again.");

    QDir().mkpath(NewFolder());
    ASSERT_EQ(::chmod(QFile::encodeName(NewFolder()).constData(), 0555), 0);
    {
        const WithoutPermissionOverride asAUser;
        ProcessParameters({In("pack.zip")});
    }
    ::chmod(QFile::encodeName(NewFolder()).constData(), 0755);
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Last().text, "Archive \"" + In("pack.zip") +
                                     "\" can't be copied to Storage: Brindle may not write to the New folder of "
                                     "Brindle Workshop. Check its permissions, then try again.");
    EXPECT_TRUE(FolderContents(NewFolder()).isEmpty());
}

// An import is put together out of sight and arrives whole; what a killed
// run left half-done is removed by the next one, what a running one is
// working on stays.
TEST_F(CommandLineImport, HalfDoneImportsNeverStandUnderTheirNamesAndStaleOnesAreSwept) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const QString stale = QStringLiteral(".brindle-staging-%1-x").arg(child);
    m_root.write("Workshop/New/" + stale + "/unpacked/Party.card/card.lx", "half");
    const QString running = QStringLiteral(".brindle-staging-%1-y").arg(::getpid());
    m_root.write("Workshop/New/" + running + "/Visit.card/card.lx", "in the works");
    Write("photo.png", PictureBytes("photo.png"));

    EXPECT_EQ(ProcessParameters({In("photo.png")}), QStringList());
    EXPECT_EQ(QDir(NewFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({running, "photo.png"}));
}

TEST_F(CommandLineImport, RepeatedNamesTakeTheNextFreeNameInCommandLineOrder) {
    Write("photo.jpg", PictureBytes("photo.jpg") + "first");
    Write("other/photo.jpg", PictureBytes("photo.jpg") + "second");
    Write("Visit.card/card.lx");
    Archive("pack.rar");
    Archive("later/pack.rar");
    ProcessParameters({In("photo.jpg"), In("other/photo.jpg"), In("photo.jpg"), In("Visit.card"),
                       In("Visit.card/"), In("pack.rar"), In("later/pack.rar")});
    EXPECT_EQ(QDir(NewFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              QStringList({"Visit 01.card", "Visit.card", "pack", "pack 01", "photo 01.jpg", "photo 02.jpg",
                           "photo.jpg"}));
    EXPECT_EQ(m_root.read("Workshop/New/photo.jpg"), PictureBytes("photo.jpg") + "first");
    EXPECT_EQ(m_root.read("Workshop/New/photo 01.jpg"), PictureBytes("photo.jpg") + "second");

    // A relative parameter is taken from the current folder.
    const QString current = QDir::currentPath();
    QDir::setCurrent(In(QString()));
    ImportCommandLineFile(QStringLiteral("photo.jpg"));
    QDir::setCurrent(current);
    EXPECT_TRUE(QFileInfo::exists(NewFolder() + "/photo 03.jpg"));
}

TEST_F(CommandLineImport, WhatCannotBeBroughtInIsReportedAndTheNextFileGoesOn) {
    m_root.write("in/damaged.rar", "Rar!\x1a\x07 damaged");
    // A pipe inside a card folder cannot be copied.
    m_root.mkdir("in/Broken.card");
    ASSERT_EQ(::mkfifo(QFile::encodeName(In("Broken.card/pipe")).constData(), 0644), 0);
    Write("Broken.card/card.lx");
    Write("after.png", PictureBytes("after.png"));

    MessageBoxCatcher boxes;
    const QStringList notImported = ProcessParameters({In("damaged.rar"), In("Broken.card"), In("after.png")});
    ASSERT_EQ(boxes.Count(), 2u);
    for (const auto& box : boxes.Boxes())
        EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(boxes.Boxes()[0].text,
              "File \"" + In("damaged.rar") +
                  "\" is not available or damaged. It can't be copied to Storage. Try to throw it at the icon later "
                  "or turn to the Brindle Support Site:\r\n" +
                  UnbrokenText(SupportSiteAddress()))
        << "the address on a line of its own, unbroken, with no full stop after it";
    EXPECT_TRUE(boxes.Boxes()[1].text.startsWith("File \"" + In("Broken.card") + "\" can't be copied to Storage."));
    EXPECT_EQ(notImported, QStringList({OnOneLine(boxes.Boxes()[0].text), OnOneLine(boxes.Boxes()[1].text)}));
    EXPECT_EQ(FolderContents(NewFolder()), QStringList({"after.png"})) << "nothing half-done stays behind";
}

TEST_F(CommandLineImport, WithoutAStorageTheUserIsToldOnceToStartBrindleFirst) {
    SetMainStorageFolder(QString());
    Write("a.png", PictureBytes("a.png"));
    Write("b.png", PictureBytes("b.png"));
    Archive("pack.rar");
    const QString marks = Write("sheet.pmk", PageMarks("1.0", "Avery"));
    MessageBoxCatcher boxes;
    const QStringList notImported = ProcessParameters({In("a.png"), In("pack.rar"), In("b.png"), marks});
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(notImported.size(), 3) << "each file that needed the storage is named";
    EXPECT_TRUE(notImported[1].endsWith("was not imported: Brindle Workshop does not exist yet."));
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
    EXPECT_EQ(FolderContents(ShippedPageMarksFolder()),
              QStringList({"Avery", "Avery/sheet.pmk", "climb.pmk", "nested.pmk", "plain.PMK"}));
    EXPECT_EQ(m_root.read("program/Storage/PageMarks/Avery/sheet.pmk"), PageMarks("1.0", "Avery"));
    EXPECT_FALSE(QFileInfo::exists(m_root.file("program/outside")));
    EXPECT_FALSE(QFileInfo::exists(UserPageMarksFolder()));
    EXPECT_TRUE(FolderContents(NewFolder()).isEmpty());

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
        ProcessParameters({In("pack.rar"), Write("after.png", PictureBytes("after.png"))});
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().title, "Error");
        EXPECT_EQ(boxes.Last().text, "Brindle can't find necessary library - " + GetFileName(UnrarModulePath()) +
                                         ".\r\nReinstall Brindle.")
            << "the extraction module by its own name";
        EXPECT_EQ(FolderContents(NewFolder()), QStringList({"after.png"}));
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChild, "1");
    environment.insert(QStringLiteral("BRINDLE_PROGRAM_DIR"), m_root.mkdir(QStringLiteral("no module")));
    const ChildTestRun run = RerunThisTest(environment);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << run.output.toStdString();
}

// A limit on the size of files (ulimit -f) no longer ends the program on the
// spot with SIGXFSZ: a picture larger than the limit is told as a copy that
// did not fit. The signal is as the system leaves it, in a process of its own
// that starts as the programs do.
TEST_F(CommandLineImport, AFileSizeLimitIsToldAsACopyThatDidNotFit) {
    static const char* kChild = "BRINDLE_TEST_IMPORT_WITH_FILE_SIZE_LIMIT";
    if (qEnvironmentVariableIsSet(kChild)) {
        std::signal(SIGXFSZ, SIG_DFL);
        IgnoreFileSizeSignal();
        const QString photo = Write("photo.jpg", PictureBytes("photo.jpg") + NoiseBytes(200000, 3));
        MessageBoxCatcher boxes;
        rlimit saved{};
        ::getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        limited.rlim_cur = 64 * 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        const QStringList notImported = ProcessParameters({photo});
        ::setrlimit(RLIMIT_FSIZE, &saved);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, FormatText(sImportCopyFailed(), photo));
        EXPECT_EQ(notImported, QStringList{OnOneLine(boxes.Last().text)});
        EXPECT_TRUE(FolderContents(NewFolder()).isEmpty());
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChild, "1");
    const ChildTestRun run = RerunThisTest(environment);
    ASSERT_TRUE(run.endedNormally()) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << run.output.toStdString();
}
