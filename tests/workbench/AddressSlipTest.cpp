// Address-book contacts: the comma text of "slip.dat", cell naming, link files
// and the change lists a save hands to the linked cards.

#include "workbench/addressbook/AddressSlip.h"
#include "workbench/addressbook/ContactFolders.h"

#include "foundation/Z_NotificationRegistry.h"
#include "foundation/files/StringList.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "model/Card.h"
#include "model/ModelHooks.h"
#include "model/Shadows.h"
#include "model/StoragePathEncoding.h"
#include "model/elements/ElementFiles.h"
#include "model/inscriptions/InscriptionElement.h"
#include "tests/support/CaseNames.h"
#include "tests/support/RegistrySandbox.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// ---- Comma text ----

struct CommaCase {
    // Names the case in the test report by way of CaseNameFrom.
    std::string name;
    QStringList lines;
    QString text;
};

// Holds pairs that must agree in both directions. Text that reads well but would be written
// differently belongs in HandWrittenCommaText: "555 123" reads as two lines, which are written as
// "555,123".
class CommaText : public testing::TestWithParam<CommaCase> {};

TEST_P(CommaText, WritesAndReadsBack) {
    const CommaCase& c = GetParam();
    EXPECT_EQ(CommaTextFromLines(c.lines), c.text);
    EXPECT_EQ(LinesFromCommaText(c.text), c.lines);
}

// Blanks, tabs, commas and quotes make a line quoted. A single empty line needs the quotes as
// well, because empty text already means no line at all. Among other lines an empty one is written
// as nothing, so "a,,b," holds four lines, the last one empty.
INSTANTIATE_TEST_SUITE_P(Lines, CommaText,
                         testing::ValuesIn(std::vector<CommaCase>{
                             {"no line", {}, ""},
                             {"one empty line", {""}, "\"\""},
                             {"plain words", {"Anna", "Smith"}, "Anna,Smith"},
                             {"a blank quotes the line", {"Anna Smith", "Boss"}, "\"Anna Smith\",Boss"},
                             {"a comma quotes the line", {"Smith, Anna"}, "\"Smith, Anna\""},
                             {"inner quotes are doubled", {"say \"hi\""}, "\"say \"\"hi\"\"\""},
                             {"a tab quotes the line", {"a\tb"}, "\"a\tb\""},
                             {"empty lines between and at the end", {"a", "", "b", ""}, "a,,b,"},
                             {"an empty line first", {"", "a"}, ",a"},
                             {"letters beyond ASCII stay",
                              {QString::fromUtf8("Zoë"), QString::fromUtf8("Ŝtelo")},
                              QString::fromUtf8("Zoë,Ŝtelo")},
                         }),
                         CaseNameFrom(&CommaCase::name));

struct HandWrittenCase {
    std::string name;
    QString text;
    QStringList lines;
};

// Covers reading only, for text that CommaTextFromLines would not produce in this form.
class HandWrittenCommaText : public testing::TestWithParam<HandWrittenCase> {};

TEST_P(HandWrittenCommaText, Reads) {
    EXPECT_EQ(LinesFromCommaText(GetParam().text), GetParam().lines);
}

// A closing quote ends the item even when no comma follows, so "a b"c gives two items. A quote
// that is never closed takes everything after it, commas included. Text of blanks alone gives no
// line, not one empty line.
INSTANTIATE_TEST_SUITE_P(Lines, HandWrittenCommaText,
                         testing::ValuesIn(std::vector<HandWrittenCase>{
                             {"blanks outside quotes split", "555 123", {"555", "123"}},
                             {"leading and trailing blanks go", "  555  ", {"555"}},
                             {"blanks around commas go", "a , b", {"a", "b"}},
                             {"a quoted item ends at its quote", "\"a b\"c", {"a b", "c"}},
                             {"an unclosed quote takes the rest", "\"a, b", {"a, b"}},
                             {"only blanks", "   ", {}},
                         }),
                         CaseNameFrom(&HandWrittenCase::name));

// Line ends at the end of a value are part of it: "a\r\n" must not come back as "a", and a lone
// "\r\n" must not come back empty.
TEST(CellValues, RoundTripThroughCommaText) {
    for (const QString& value : {QString(), QStringLiteral("Anna"), QStringLiteral("Main Street 1\r\nSpringfield"),
                                 QStringLiteral("a\r\n"), QStringLiteral("\r\n"), QStringLiteral("\"x\", y")})
        EXPECT_EQ(CellValueFromCommaText(CellValueToCommaText(value)), value) << value.toStdString();
    // Line ends typed in an editor become CR LF.
    EXPECT_EQ(CellValueFromCommaText(CellValueToCommaText("a\nb")), "a\r\nb");
}

// The label is what follows the first closing bracket of a leading number, so "[0]a]b" gives
// "a]b", and a name without a number is its own label. Cleaning removes equals signs and line
// breaks, because the slip file keeps one name=value entry per line and they would split it in the
// wrong place.
TEST(CellLabels, LabelAndCleanLabel) {
    EXPECT_EQ(CellLabel("[12]Tel"), "Tel");
    EXPECT_EQ(CellLabel("[0]"), "");
    EXPECT_EQ(CellLabel("[0]a]b"), "a]b");
    EXPECT_EQ(CellLabel("Phone"), "Phone");
    EXPECT_EQ(CleanCellLabel("a=b\r\nc\nd"), "abcd");
}

// ---- Contacts ----

class AddressSlipTest : public RegistrySandbox {
protected:
    void SetUp() override {
        RegistrySandbox::SetUp();
        SetMainStorageFolder(storage.path());
        // Collects the messages meant for the user so that tests can count them. The hook captures
        // this fixture, so TearDown has to clear it before the fixture goes.
        ModelHooks().messageWindow.show = [this](const QString& text) { messages << text; };
        // The folder starts without a slip.dat, which is how a new contact looks to
        // LoadAddressSlip.
        contactFolder = storage.mkdir("Address Book/01.adr");
    }
    void TearDown() override {
        ModelHooks() = {};
        RegistrySandbox::TearDown();
    }

    // Reads the stored text itself and not through ReadSlipFile, so tests see the exact quoting
    // and line ends.
    QString slipText() const { return QString::fromUtf8(storage.read("Address Book/01.adr/slip.dat")); }

    TestFolder storage;
    QString contactFolder;
    QStringList messages;
};

// Records the notifications a contact sends.
struct SlipRecorder : TZRecepient {
    explicit SlipRecorder(QStringList* log) : log(log) {}
    // Cell notifications are logged with the name they carry, the others by kind alone. Types not
    // tested here leave no trace in the log.
    void Notify(Notification& n) override {
        if (auto* added = dynamic_cast<NCellAdded*>(&n))
            *log << "added " + added->Name();
        else if (auto* deleted = dynamic_cast<NCellDeleted*>(&n))
            *log << "deleted " + deleted->Name();
        else if (dynamic_cast<NSlipChanged*>(&n))
            *log << "changed";
        else if (dynamic_cast<NSlipSaved*>(&n))
            *log << "saved";
        else if (dynamic_cast<NSlipDeleted*>(&n))
            *log << "deleted slip";
    }
    // Not owned. The contact's registry owns the recorder and still notifies it while the contact
    // is being destroyed, so the list must be declared before the contact.
    QStringList* log;
};

// A missing slip file gives three default cells, and the contact starts out modified, so its
// destructor writes them although nothing was edited. The log shows the order at the end: the save
// is told first, then the deletion.
TEST_F(AddressSlipTest, NewContactHasThreeEmptyCellsAndWritesThemOnClose) {
    QStringList log;
    {
        auto slip = LoadAddressSlip(contactFolder);
        slip->Registry().Register(std::make_unique<SlipRecorder>(&log));
        EXPECT_EQ(slip->CellCount(), 3);
        EXPECT_EQ(slip->GetCellName(0), "[0]Name");
        EXPECT_EQ(slip->GetCellName(1), "[0]Tel");
        EXPECT_EQ(slip->GetCellName(2), "[0]Company");
        EXPECT_TRUE(slip->Modified());
    }
    EXPECT_EQ(slipText(), "[0]Name=\r\n[0]Tel=\r\n[0]Company=\r\n");
    EXPECT_EQ(log, (QStringList{"saved", "deleted slip"}));
}

TEST_F(AddressSlipTest, SlipFileKeepsValuesThroughSaveAndLoad) {
    {
        auto slip = LoadAddressSlip(contactFolder);
        slip->SetCellValue("[0]Name", "Anna Smith\r\nBoss");
        slip->SetCellValue("[0]Tel", "555");
        slip->SetCellValue("[0]Company", "Smith, \"Sons\"");
    }
    // A line break inside a value becomes a comma, so the entry stays on one line of the file.
    // "Anna Smith" is quoted for its blank, while Boss needs no quotes. In the company the inner
    // quotes are doubled as well.
    EXPECT_EQ(slipText(), "[0]Name=\"Anna Smith\",Boss\r\n[0]Tel=555\r\n[0]Company=\"Smith, \"\"Sons\"\"\"\r\n");
    auto slip = LoadAddressSlip(contactFolder);
    EXPECT_FALSE(slip->Modified());
    // Asked for in lower case on purpose: cell names are found without regard to letter case.
    EXPECT_EQ(slip->GetCellValue("[0]name"), "Anna Smith\r\nBoss");
    EXPECT_EQ(slip->GetCellValue("[0]Company"), "Smith, \"Sons\"");
}

TEST_F(AddressSlipTest, HandWrittenSlipFileReads) {
    // Seven lines give four cells, because the three without an equals sign are dropped, the bare
    // "[0]Tel" among them. Values are read as comma text, so the blanks in " Anna  Smith " part it
    // into two lines. The second [0]Name becomes [1]Name, and the entry without a name becomes
    // "[0]".
    storage.write("Address Book/01.adr/slip.dat", "[0]Name= Anna  Smith \r\n"
                                                  "a line without a key\r\n"
                                                  "\r\n"
                                                  "Phone=555\r\n"
                                                  "[0]Name=second name\r\n"
                                                  "=no name\r\n"
                                                  "[0]Tel\r\n");
    auto slip = LoadAddressSlip(contactFolder);
    ASSERT_EQ(slip->CellCount(), 4);
    EXPECT_EQ(slip->Cells()[0], (TSlipCell{"[0]Name", "Anna\r\nSmith"}));
    EXPECT_EQ(slip->Cells()[1], (TSlipCell{"Phone", "555"}));
    EXPECT_EQ(slip->Cells()[2], (TSlipCell{"[1]Name", "second\r\nname"}));
    EXPECT_EQ(slip->Cells()[3], (TSlipCell{"[0]", "no\r\nname"}));
}

// Empty and taken names get the first number their label has free, letter
// case aside; names given later in the file stay taken for earlier labels.
TEST_F(AddressSlipTest, EmptyAndTakenNamesGetTheFirstFreeNumberOfTheirLabel) {
    // Names are settled in file order. The second unnamed entry takes [1], so the line that really
    // says [1] finds it taken and moves to [2], while [3] is still free and stays. In the same way
    // [0]TEL becomes [1]TEL, [1]tel becomes [2]tel, and the second plain Tel becomes [3]Tel. Each
    // keeps the letter case of its own label.
    storage.write("Address Book/01.adr/slip.dat", "=a\r\n=b\r\n[1]=c\r\n[3]=d\r\n=e\r\n"
                                                  "[0]Tel=1\r\n[0]TEL=2\r\n[1]tel=3\r\nTel=4\r\nTel=5\r\n"
                                                  "[5]x]y=6\r\n[5]X]Y=7\r\n[0]x]y=8\r\n");
    std::vector<QString> names;
    for (const TSlipCell& cell : ReadSlipFile(contactFolder + "/slip.dat"))
        names.push_back(cell.name);
    EXPECT_EQ(names, (std::vector<QString>{"[0]", "[1]", "[2]", "[3]", "[4]", "[0]Tel", "[1]TEL", "[2]tel", "Tel",
                                           "[3]Tel", "[5]x]y", "[0]X]Y", "[1]x]y"}));
}

// An empty file is not treated like a missing one: it gives a single name cell instead of three.
// The contact is modified again, since the file does not hold that cell yet.
TEST_F(AddressSlipTest, EmptySlipFileGivesANameCell) {
    storage.write("Address Book/01.adr/slip.dat", "");
    auto slip = LoadAddressSlip(contactFolder);
    ASSERT_EQ(slip->CellCount(), 1);
    EXPECT_EQ(slip->GetCellName(0), "[0]Name");
    EXPECT_TRUE(slip->Modified());
}

TEST_F(AddressSlipTest, UnchangedContactWritesNothing) {
    storage.write("Address Book/01.adr/slip.dat", "[0]Name=Anna\r\n");
    QStringList log;
    auto slip = LoadAddressSlip(contactFolder);
    slip->Registry().Register(std::make_unique<SlipRecorder>(&log));
    // With the file removed, a save that wrote anything would bring it back.
    QFile::remove(slip->SlipFile());
    slip->Save();
    EXPECT_FALSE(IsExistingFile(slip->SlipFile()));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(AddressSlipTest, ASlipFileThatCannotBeWrittenIsTold) {
    // A folder that bears the file's name makes every write to it fail.
    storage.mkdir("Address Book/01.adr/slip.dat");
    {
        // Built directly and not through LoadAddressSlip, so it has no cells until AddCell changes
        // it.
        auto slip = std::make_unique<TAddressSlip>(contactFolder);
        slip->AddCell("Name");
        EXPECT_FALSE(slip->SaveReporting());
        // The contact stays modified after a failed save, which is why its destructor tries again
        // and a second message follows.
        EXPECT_TRUE(slip->Modified());
        EXPECT_EQ(messages.size(), 1);
    }
    EXPECT_EQ(messages.size(), 2); // the closing save tried once more
}

// AddCell returns the index of the new cell, here 3 after the three default ones, and gives it the
// first free number of its label. [0]Tel is taken at first, so the new cell is [1]Tel; once [0]Tel
// is deleted, the number 0 is used again. Deleting an unknown name notifies nobody, and the log
// holds the stored spelling, not the "[0]TEL" that was asked for.
TEST_F(AddressSlipTest, AddAndDeleteCellsName) {
    QStringList log;
    auto slip = LoadAddressSlip(contactFolder);
    slip->Registry().Register(std::make_unique<SlipRecorder>(&log));
    EXPECT_EQ(slip->AddCell("Tel"), 3);
    EXPECT_EQ(slip->GetCellName(3), "[1]Tel");
    slip->DeleteCell("[0]TEL");
    EXPECT_EQ(slip->GetCellName(slip->AddCell("Tel")), "[0]Tel");
    slip->DeleteCell("[7]Nothing");
    EXPECT_EQ(slip->GetCellName(slip->AddCell("a=b\r\n")), "[0]ab");
    EXPECT_EQ(log, (QStringList{"added [1]Tel", "deleted [0]Tel", "added [0]Tel", "added [0]ab"}));
}

struct SetCellCase {
    std::string name;
    // The label may also be a full cell name. The last text names the cell to insert in front of;
    // if it is empty or unknown, a new cell goes to the end.
    QString label, value, before;
    std::vector<TSlipCell> after;
};

// Takes only the parameter interface, because TestWithParam would bring in testing::Test a second
// time beside the one from the fixture.
class SetCellTest : public AddressSlipTest, public testing::WithParamInterface<SetCellCase> {};

// SetCell tells one "changed" whether it fills a cell or inserts one; an inserted cell is not
// announced as added.
TEST_P(SetCellTest, PutsTheValue) {
    storage.write("Address Book/01.adr/slip.dat", "[0]Name=Anna\r\n[0]Tel=\r\n[0]Mail=a@b\r\n");
    QStringList log; // outlives the contact, whose recorder hears its end
    auto slip = LoadAddressSlip(contactFolder);
    slip->Registry().Register(std::make_unique<SlipRecorder>(&log));
    slip->SetCell(GetParam().label, GetParam().value, GetParam().before);
    EXPECT_EQ(slip->Cells(), GetParam().after);
    EXPECT_EQ(log, QStringList{"changed"});
    EXPECT_TRUE(slip->Modified());
}

// The first step is to look for an empty cell with the same label: [0]Tel is empty, so "Tel" and
// "[3]Tel" both fill it. Name already holds Anna, so Bob goes into a new [1]Name before [0]Tel.
// "M=a\r\nil" is cleaned to Mail, whose cell is filled, so [1]Mail is appended.
INSTANTIATE_TEST_SUITE_P(Cells, SetCellTest,
                         testing::ValuesIn(std::vector<SetCellCase>{
                             {"fills the empty cell of the label",
                              "Tel",
                              "555",
                              "",
                              {{"[0]Name", "Anna"}, {"[0]Tel", "555"}, {"[0]Mail", "a@b"}}},
                             {"a full cell name counts by its label",
                              "[3]Tel",
                              "555",
                              "",
                              {{"[0]Name", "Anna"}, {"[0]Tel", "555"}, {"[0]Mail", "a@b"}}},
                             {"a filled label gets the next number before the named cell",
                              "Name",
                              "Bob",
                              "[0]Tel",
                              {{"[0]Name", "Anna"}, {"[1]Name", "Bob"}, {"[0]Tel", ""}, {"[0]Mail", "a@b"}}},
                             {"an unknown before appends",
                              "Fax",
                              "1",
                              "[9]None",
                              {{"[0]Name", "Anna"}, {"[0]Tel", ""}, {"[0]Mail", "a@b"}, {"[0]Fax", "1"}}},
                             {"an empty label makes an unnamed cell",
                              "",
                              "",
                              "[0]Mail",
                              {{"[0]Name", "Anna"}, {"[0]Tel", ""}, {"[0]", ""}, {"[0]Mail", "a@b"}}},
                             {"a label loses equals signs and line breaks",
                              "M=a\r\nil",
                              "x",
                              "",
                              {{"[0]Name", "Anna"}, {"[0]Tel", ""}, {"[0]Mail", "a@b"}, {"[1]Mail", "x"}}},
                         }),
                         CaseNameFrom(&SetCellCase::name));

// Unlike an empty cell that has a label, an empty unnamed cell is not filled again: the second
// call adds another one after it.
TEST_F(AddressSlipTest, SecondUnnamedCellTakesTheNextNumber) {
    auto slip = LoadAddressSlip(contactFolder);
    slip->SetCell("", "", "");
    slip->SetCell("", "", "");
    EXPECT_EQ(slip->GetCellName(3), "[0]");
    EXPECT_EQ(slip->GetCellName(4), "[1]");
}

TEST_F(AddressSlipTest, RenameCell) {
    storage.write("Address Book/01.adr/slip.dat", "[0]Tel=1\r\n[1]Tel=2\r\n[0]Fax=3\r\n");
    auto slip = LoadAddressSlip(contactFolder);
    // The cell already has this label, so it keeps its number and the contact stays unmodified.
    EXPECT_EQ(slip->RenameCell("[1]Tel", "Tel"), "[1]Tel");
    EXPECT_FALSE(slip->Modified());
    // [0]Fax is taken, so the renamed cell becomes [1]Fax. It keeps its place and value, as the
    // list below shows.
    EXPECT_EQ(slip->RenameCell("[1]Tel", "Fax"), "[1]Fax");
    EXPECT_EQ(slip->RenameCell("[0]Tel", "Mobile"), "[0]Mobile");
    // The name is found without regard to case and the new label is cleaned to "Fax", so this is
    // the cell's own label again and the name stays.
    EXPECT_EQ(slip->RenameCell("[1]fax", "Fax\r\n="), "[1]Fax");
    EXPECT_EQ(slip->Cells(), (std::vector<TSlipCell>{{"[0]Mobile", "1"}, {"[1]Fax", "2"}, {"[0]Fax", "3"}}));
    EXPECT_TRUE(slip->Modified());
}

TEST_F(AddressSlipTest, RenameUnknownCellMarksModified) {
    storage.write("Address Book/01.adr/slip.dat", "[0]Tel=1\r\n");
    auto slip = LoadAddressSlip(contactFolder);
    // The name comes back as it was given, yet the contact counts as modified, unlike after a
    // rename to the cell's own label.
    EXPECT_EQ(slip->RenameCell("[5]None", "Fax"), "[5]None");
    EXPECT_TRUE(slip->Modified());
}

TEST_F(AddressSlipTest, MoveCell) {
    storage.write("Address Book/01.adr/slip.dat", "a=1\r\nb=2\r\nc=3\r\n");
    const auto names = [](const TAddressSlip& slip) {
        QStringList list;
        for (const TSlipCell& cell : slip.Cells())
            list << cell.name;
        return list.join(',');
    };
    QStringList log; // outlives the contact, whose recorder hears its end
    auto slip = LoadAddressSlip(contactFolder);
    slip->Registry().Register(std::make_unique<SlipRecorder>(&log));
    // The first name is the cell to move and the second the cell it goes in front of. An empty or
    // unknown second name sends it to the end.
    slip->MoveCell("c", "a");
    EXPECT_EQ(names(*slip), "c,a,b");
    slip->MoveCell("C", "");
    EXPECT_EQ(names(*slip), "a,b,c");
    slip->MoveCell("a", "unknown");
    EXPECT_EQ(names(*slip), "b,c,a");
    // A cell moved before itself goes to the end, as if it were taken out first and its target
    // then not found: b,c,a becomes c,a,b.
    slip->MoveCell("b", "b");
    EXPECT_EQ(names(*slip), "c,a,b");
    slip->MoveCell("none", "a");
    EXPECT_EQ(names(*slip), "c,a,b");
    // Five moves were asked for, but the one with the unknown cell changes nothing and tells
    // nothing.
    EXPECT_EQ(log.size(), 4);
}

// ---- Links ----

class AddressSlipLinks : public AddressSlipTest {
protected:
    // An inscription folder "Works/<card>.card/Source/<name>" of the storage.
    QString inscription(const QString& card, const QString& name) const {
        // Creates the folder as well. Linking drops links whose folder does not exist, so a path
        // alone would not do.
        return storage.mkdir("Works/" + card + ".card/Source/" + name);
    }
    QStringList linkLines(const QString& file) const { return TStringList::LoadOrEmpty(file).Lines(); }
    // Tells a file that was replaced by a new one from one left in place, even when the text is
    // the same. A missing file gives 0, so two missing files would compare equal.
    static ino_t inode(const QString& path) {
        struct stat info {};
        return ::stat(path.toUtf8().constData(), &info) == 0 ? info.st_ino : 0;
    }
};

TEST_F(AddressSlipLinks, LinkingWritesBothEndsOnce) {
    auto slip = LoadAddressSlip(contactFolder);
    const QString a = inscription("A", "01.inscription");
    slip->LinkInscription("[0]Name", a);
    EXPECT_EQ(GetLinkedCellName(a), "[0]Name");
    // The inscription stores the cell's name first and then the contact's links file. The contact
    // stores pairs the other way round, the inscription's path and then the cell. A leading ">"
    // marks a path relative to the storage folder.
    EXPECT_EQ(linkLines(a + "/link.lx"), (QStringList{"[0]Name", ">Address Book/01.adr/links.dat"}));
    EXPECT_EQ(linkLines(slip->LinksFile()), (QStringList{">Works/A.card/Source/01.inscription", "[0]Name"}));

    // Linked again to the same cell: "links.dat" is not written.
    const ino_t before = inode(slip->LinksFile());
    slip->LinkInscription("[0]Name", a);
    EXPECT_EQ(inode(slip->LinksFile()), before);
    // To another cell: a second pair.
    slip->LinkInscription("[0]Tel", a);
    // The contact keeps both pairs for this inscription, while the inscription's own file names
    // only the cell linked last.
    EXPECT_EQ(linkLines(slip->LinksFile()).size(), 4);
    EXPECT_EQ(GetLinkedCellName(a), "[0]Tel");
    EXPECT_EQ(GetLinkedCellName(storage.mkdir("Works/A.card/Source/02.inscription")), "");
}

TEST_F(AddressSlipLinks, LinkingPrunesLinksOfGoneFoldersAndCells) {
    auto slip = LoadAddressSlip(contactFolder);
    const QString kept = inscription("A", "01.inscription");
    inscription("A", "02.inscription");
    // Of the three pairs only the first is sound: the folder of the second does not exist, and the
    // third names a cell the contact does not have.
    TAddressSlip::WriteLinks(slip->LinksFile(), {{kept, "[0]Name"},
                                                 {storage.file("Works/A.card/Source/09.inscription"), "[0]Name"},
                                                 {storage.file("Works/A.card/Source/02.inscription"), "[5]Gone"}});
    storage.write("Address Book/01.adr/links.dat",
                  storage.read("Address Book/01.adr/links.dat") + ">Works/A.card/Source/02.inscription\r\n");
    // Reading drops only the path that has no cell line after it. The two stale pairs are still
    // returned here and go only when the next link is written.
    EXPECT_EQ(slip->ReadLinks(slip->LinksFile(), false).size(), 3u); // the odd last line is dropped
    const QString added = inscription("B", "01.inscription");
    slip->LinkInscription("[0]Tel", added);
    EXPECT_EQ(slip->ReadLinks(slip->LinksFile(), false), (TContactLinks{{kept, "[0]Name"}, {added, "[0]Tel"}}));
}

TEST_F(AddressSlipLinks, RelinkingMovesTheInscriptionToTheNewContact) {
    auto first = LoadAddressSlip(contactFolder);
    auto second = LoadAddressSlip(storage.mkdir("Address Book/Friends/02.adr"));
    const QString a = inscription("A", "01.inscription"), b = inscription("A", "02.inscription");
    first->LinkInscription("[0]Name", a);
    first->LinkInscription("[0]Name", b);
    // The old contact is found through the inscription's link.lx, and its pair is taken out of
    // that contact's links file. Inscription b, linked to the same cell, must stay there.
    second->RelinkInscription("[0]Tel", a);
    EXPECT_EQ(first->ReadLinks(first->LinksFile(), false), (TContactLinks{{b, "[0]Name"}}));
    EXPECT_EQ(second->ReadLinks(second->LinksFile(), false), (TContactLinks{{a, "[0]Tel"}}));
    EXPECT_EQ(linkLines(a + "/link.lx")[1], ">Address Book/Friends/02.adr/links.dat");
}

// Link files arrive with imported contacts and cards: what they point to is
// followed only inside the storage's cards and contacts.
TEST_F(AddressSlipLinks, HostileLinkFilesChangeNothingOutsideTheStorage) {
    TestFolder outside;
    const QString outCard = outside.mkdir("X.card/Source/01.inscription");
    // This text and the other "keep" files are compared at the end, so any write to them shows.
    outside.write("X.card/Source/01.inscription/inscription.txt", "keep\r\n");
    outside.write("Y.adr/links.dat", ">Works/A.card/Source/01.inscription\r\n[0]Name\r\n");
    outside.write("X.card/Source/01.inscription/link.lx",
                  "[0]Name\r\n" + EncodeStoragePath(contactFolder + "/links.dat").toUtf8() + "\r\n");
    inscription("A", "01.inscription");
    storage.write("Works/A.card/Source/01.inscription/inscription.txt", "keep\r\n");
    storage.write("Works/A.card/card.lx", "keep\r\n");
    storage.write("Address Book/02.adr/slip.dat", "[0]Name=keep\r\n");
    // The link has the name of a card inside the storage but leads to the folder outside, so
    // looking at the path's text alone would accept it.
    QFile::link(outside.path() + "/X.card", storage.path() + "/Works/L.card");
    const QStringList hostile = {
        "<" + outCard,                                           // outside the storage
        ">../" + QDir(storage.path()).relativeFilePath(outCard), // climbs out
        ">Works/A.card/Source/../Source/01.inscription",         // dots
        ">Works/A.card/01.inscription",                          // not in "Source"
        ">Works/A/Source/01.inscription",                        // not a ".card"
        ">Works/A.card/Source",                                  // the card itself
        ">Address Book/02.adr",                                  // a contact
        ">Works/L.card/Source/01.inscription",                   // a link leading out
        ">Works/L.card/Source/02.inscription",                   // below a link leading out
        "",
    };
    // Every path is followed by a cell name the contact really has, so an entry can be turned down
    // only because of its path.
    QByteArray links;
    for (const QString& path : hostile)
        links += path.toUtf8() + "\r\n[0]Name\r\n";
    storage.write("Address Book/01.adr/links.dat", links);
    storage.write("Address Book/01.adr/slip.dat", "[0]Name=Anna\r\n");
    {
        auto slip = LoadAddressSlip(contactFolder);
        EXPECT_TRUE(slip->ReadLinks(slip->SavedLinksFile(), false).empty());
        // The change makes the contact modified, so the save really runs and would update the card
        // of any link that had been accepted.
        slip->SetCellValue("[0]Name", "Mallory");
        slip->Save();
        // A "link.lx" naming a links file elsewhere is not followed when relinking.
        const QString own = inscription("A", "03.inscription");
        storage.write("Works/A.card/Source/03.inscription/link.lx",
                      "[0]Name\r\n<" + outside.file("Y.adr/links.dat").toUtf8() + "\r\n");
        // The first link.lx names a real links file, but outside the storage. The second names a
        // file inside it that is a card's and not a contact's. Both must keep their text when the
        // inscription is linked anew.
        slip->RelinkInscription("[0]Name", own);
        storage.write("Works/A.card/Source/03.inscription/link.lx", "[0]Name\r\n>Works/A.card/card.lx\r\n");
        slip->RelinkInscription("[0]Name", own);
    }
    EXPECT_EQ(outside.read("X.card/Source/01.inscription/inscription.txt"), "keep\r\n");
    EXPECT_EQ(outside.read("Y.adr/links.dat"), ">Works/A.card/Source/01.inscription\r\n[0]Name\r\n");
    // A save updates a card by making a shadow, so a missing Shadows folder shows that no change
    // list reached either card.
    EXPECT_FALSE(IsExistingFolder(outside.file("X.card/Shadows")));
    EXPECT_FALSE(IsExistingFolder(storage.file("Works/A.card/Shadows")));
    EXPECT_EQ(storage.read("Works/A.card/card.lx"), "keep\r\n");
    EXPECT_EQ(storage.read("Address Book/02.adr/slip.dat"), "[0]Name=keep\r\n");
}

TEST_F(AddressSlipLinks, ChangeListsFollowLinkOrderPerCard) {
    storage.write("Address Book/01.adr/slip.dat", "[0]Name=Anna\r\n[0]Tel=555\r\n");
    auto slip = LoadAddressSlip(contactFolder);
    const QString a1 = inscription("A", "01.inscription"), b1 = inscription("B", "01.inscription"),
                  a2 = inscription("A", "02.inscription"), a3 = inscription("A", "03.inscription"),
                  other = inscription("B", "02.inscription");
    slip->LinkInscription("[0]Name", a1);
    slip->LinkInscription("[0]Tel", b1);
    slip->LinkInscription("[0]Tel", a2);
    // The contact has no [0]Fax cell, so this link later gives a "delete=" entry and no new text.
    slip->LinkInscription("[0]Fax", a3);
    // Linked to another contact since.
    storage.write("Works/B.card/Source/02.inscription/link.lx", "[0]Name\r\n>Address Book/02.adr/links.dat\r\n");
    const TContactLinks links{{a1, "[0]Name"}, {b1, "[0]Tel"}, {a2, "[0]Tel"}, {a3, "[0]Fax"}, {other, "[0]Name"}};
    slip->SetCellValue("[0]Name", "Anna\r\nSmith");
    // Lists are grouped by card in the order in which the cards first appear, so a2 and a3 join a1
    // although b1 stands between them. The link to the other inscription is left out, because its
    // link.lx names a different contact.
    const auto lists = slip->ChangeLists(links);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].first, storage.file("Works/A.card/Source"));
    // Each inscription gives its folder name, then the command, then the text if there is one.
    // [0]Tel is listed although only [0]Name was changed, so the lists carry current values and
    // not differences.
    EXPECT_EQ(lists[0].second, (QStringList{"01.inscription", "new-text=[0]Name", "Anna\r\nSmith", "02.inscription",
                                            "new-text=[0]Tel", "555", "03.inscription", "delete=[0]Fax"}));
    EXPECT_EQ(lists[1].first, storage.file("Works/B.card/Source"));
    EXPECT_EQ(lists[1].second, (QStringList{"01.inscription", "new-text=[0]Tel", "555"}));
}

TEST_F(AddressSlipLinks, LoadingKeepsTheLinksOfTheCardsASaveUpdates) {
    auto slip = LoadAddressSlip(contactFolder);
    slip->LinkInscription("[0]Name", inscription("A", "01.inscription"));
    // Destroying the contact does not make links.sav, and its first load found no links.dat to
    // keep. Only the next load copies the file, which fixes the links as they stood when the
    // contact was opened.
    slip.reset();
    EXPECT_FALSE(IsExistingFile(contactFolder + "/links.sav"));
    slip = LoadAddressSlip(contactFolder);
    EXPECT_EQ(storage.read("Address Book/01.adr/links.sav"), storage.read("Address Book/01.adr/links.dat"));
}

// ---- Contact folders ----

TEST_F(AddressSlipTest, NewContactFoldersAreNumbered) {
    // SetUp has already made 01.adr, so counting goes on at 02. Friends does not exist yet and is
    // made by the call; the second call there finds the first one's folder and takes the next
    // number.
    const QString book = storage.path() + "/Address Book";
    EXPECT_EQ(CreateContactFolder(book), book + "/02.adr");
    EXPECT_EQ(CreateContactFolder(book + "/Friends"), book + "/Friends/01.adr");
    EXPECT_EQ(CreateContactFolder(book + "/Friends"), book + "/Friends/02.adr");
}

TEST_F(AddressSlipTest, DeletedContactsArriveInTheRecycleBin) {
    storage.write("Address Book/01.adr/slip.dat", "[0]Name=Anna\r\n");
    // Occupies the name in the bin, so the arriving contact gets a number in front, "01 01.adr",
    // and the older one is not overwritten.
    storage.write("Recycle Bin/01.adr/slip.dat", "older\r\n");
    SetMainStorageFolder(storage.path());
    const QString bin = GetStorageFolder(skRecycleBin);
    ASSERT_EQ(bin, storage.file("Recycle Bin"));
    EXPECT_EQ(RecycleContactFolder(contactFolder), bin + "/01 01.adr");
    EXPECT_FALSE(IsExistingFolder(contactFolder));
    EXPECT_EQ(storage.read("Recycle Bin/01 01.adr/slip.dat"), "[0]Name=Anna\r\n");

    // A recycle bin that cannot be made leaves the contact where it is.
    const QString other = storage.mkdir("Address Book/02.adr");
    DeleteFolder(bin);
    // A plain file now has the bin's name, so the folder cannot be made. The empty result tells
    // the caller that nothing was moved.
    storage.write("Recycle Bin", "a file");
    EXPECT_EQ(RecycleContactFolder(other), "");
    EXPECT_TRUE(IsExistingFolder(other));
}

// ---- Saving updates the linked cards ----

class AddressSlipCards : public AddressSlipLinks {
protected:
    void SetUp() override {
        AddressSlipLinks::SetUp();
    }
    // A saved card with inscriptions of the texts.
    std::unique_ptr<TCard> cardWith(const QStringList& texts) {
        auto card = CreateNewCard("Alpha", "businesscard");
        card->SetBounds(0, 0, 90, 50);
        for (const QString& text : texts) {
            // The card takes ownership of the new inscription; the pointer returned serves only to
            // fill it in.
            auto* inscription =
                static_cast<TInscriptionElement*>(card->AddChild(std::make_unique<TInscriptionElement>(), 0, false));
            inscription->SetBounds(5, 5, 40, 10);
            inscription->TypeText(text);
        }
        // Saved before it is returned, because the tests link to the folders of the inscriptions
        // and later compare a shadow with the texts stored here.
        SaveElement(card.get());
        return card;
    }
    // Uses only the last part of the inscription's folder, so the same inscription can be read
    // from the card or from one of its shadows. Lines are joined with "|", and a missing file
    // gives an empty text.
    static QString textIn(const QString& folder, const TElement* inscription) {
        return TStringList::LoadOrEmpty(folder + "/" + GetFileName(inscription->Folder()) + "/inscription.txt")
            .Lines()
            .join('|');
    }
};

TEST_F(AddressSlipCards, SavingUpdatesCardsLinkedBeforeAndWhileOpen) {
    storage.write("Address Book/01.adr/slip.dat", "[0]Name=Anna\r\n[0]Tel=555\r\n[0]Company=\r\n");
    auto card = cardWith({"Anna", "555", "Acme"});
    // The contact lives only for this statement, so the link is already stored when the contact is
    // loaded again below and counts as one made before opening.
    LoadAddressSlip(contactFolder)->LinkInscription("[0]Name", card->GetChild(0)->Folder());
    {
        auto slip = LoadAddressSlip(contactFolder);
        slip->LinkInscription("[0]Tel", card->GetChild(1)->Folder()); // dropped now, edited below
        slip->LinkInscription("[0]Company", card->GetChild(2)->Folder());
        slip->SetCellValue("[0]Name", "Bob Jones\r\nBoss");
        slip->SetCellValue("[0]Tel", "556");
        // The cell is gone when the contact is saved, so its inscription must be missing from the
        // shadow and not merely be empty.
        slip->DeleteCell("[0]Company");
    }
    const QString shadow = GetNewestShadow(card->Folder());
    ASSERT_FALSE(shadow.isEmpty());
    EXPECT_EQ(textIn(shadow, card->GetChild(0)), "Bob Jones|Boss");
    EXPECT_EQ(textIn(shadow, card->GetChild(1)), "556");
    EXPECT_FALSE(IsExistingFolder(shadow + "/" + GetFileName(card->GetChild(2)->Folder())));
    // The save changes the shadow only; the card's own inscription keeps its old text.
    EXPECT_EQ(textIn(card->Folder(), card->GetChild(0)), "Anna");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(AddressSlipCards, AContactSaveStandsWhenAShadowCannotBeMade) {
    storage.write("Address Book/01.adr/slip.dat", "[0]Name=Anna\r\n");
    auto card = cardWith({"Anna"});
    QFile::remove(card->Folder() + "/thumbnail.jpg");
    // A folder in place of the thumbnail file keeps the shadow from being made, while the
    // contact's own folder can still be written.
    QDir().mkdir(card->Folder() + "/thumbnail.jpg");
    {
        auto slip = LoadAddressSlip(contactFolder);
        slip->LinkInscription("[0]Name", card->GetChild(0)->Folder());
        slip->SetCellValue("[0]Name", "Bob");
    }
    // The contact's new value is on disk although its card could not be updated. The failure shows
    // as a single message, and no half-made shadow is found.
    EXPECT_EQ(slipText(), "[0]Name=Bob\r\n");
    EXPECT_EQ(GetNewestShadow(card->Folder()), "");
    EXPECT_EQ(messages.size(), 1);
}

} // namespace
