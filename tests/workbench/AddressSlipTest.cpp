// Address-book contacts: the comma text of "slip.dat", cell naming, link files
// and the change lists a save hands to the linked cards.

#include "workbench/addressbook/AddressSlip.h"

#include "foundation/Z_NotificationRegistry.h"
#include "foundation/files/StringList.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "model/ModelHooks.h"
#include "model/StoragePathEncoding.h"
#include "tests/foundation/RegistrySandbox.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

// ---- Comma text ----

struct CommaCase {
    std::string name;
    QStringList lines;
    QString text;
};

class CommaText : public testing::TestWithParam<CommaCase> {};

TEST_P(CommaText, WritesAndReadsBack) {
    const CommaCase& c = GetParam();
    EXPECT_EQ(CommaTextFromLines(c.lines), c.text);
    EXPECT_EQ(LinesFromCommaText(c.text), c.lines);
}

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

class HandWrittenCommaText : public testing::TestWithParam<HandWrittenCase> {};

TEST_P(HandWrittenCommaText, Reads) {
    EXPECT_EQ(LinesFromCommaText(GetParam().text), GetParam().lines);
}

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

TEST(CellValues, RoundTripThroughCommaText) {
    for (const QString& value : {QString(), QStringLiteral("Anna"), QStringLiteral("Main Street 1\r\nSpringfield"),
                                 QStringLiteral("a\r\n"), QStringLiteral("\r\n"), QStringLiteral("\"x\", y")})
        EXPECT_EQ(CellValueFromCommaText(CellValueToCommaText(value)), value) << value.toStdString();
    // Line ends typed in an editor become CR LF.
    EXPECT_EQ(CellValueFromCommaText(CellValueToCommaText("a\nb")), "a\r\nb");
}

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
        ModelHooks().messageWindow.show = [this](const QString& text) { messages << text; };
        contactFolder = storage.mkdir("Address Book/01.adr");
    }
    void TearDown() override {
        ModelHooks() = {};
        RegistrySandbox::TearDown();
    }

    QString slipText() const { return QString::fromUtf8(storage.read("Address Book/01.adr/slip.dat")); }

    TestFolder storage;
    QString contactFolder;
    QStringList messages;
};

// Records the notifications a contact sends.
struct SlipRecorder : TZRecepient {
    explicit SlipRecorder(QStringList* log) : log(log) {}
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
    QStringList* log;
};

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
    EXPECT_EQ(slipText(), "[0]Name=\"Anna Smith\",Boss\r\n[0]Tel=555\r\n[0]Company=\"Smith, \"\"Sons\"\"\"\r\n");
    auto slip = LoadAddressSlip(contactFolder);
    EXPECT_FALSE(slip->Modified());
    EXPECT_EQ(slip->GetCellValue("[0]name"), "Anna Smith\r\nBoss");
    EXPECT_EQ(slip->GetCellValue("[0]Company"), "Smith, \"Sons\"");
}

TEST_F(AddressSlipTest, HandWrittenSlipFileReads) {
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
    QFile::remove(slip->SlipFile());
    slip->Save();
    EXPECT_FALSE(IsExistingFile(slip->SlipFile()));
    EXPECT_TRUE(log.isEmpty());
}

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
    QString label, value, before;
    std::vector<TSlipCell> after;
};

class SetCellTest : public AddressSlipTest, public testing::WithParamInterface<SetCellCase> {};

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
    EXPECT_EQ(slip->RenameCell("[1]Tel", "Tel"), "[1]Tel");
    EXPECT_FALSE(slip->Modified());
    EXPECT_EQ(slip->RenameCell("[1]Tel", "Fax"), "[1]Fax");
    EXPECT_EQ(slip->RenameCell("[0]Tel", "Mobile"), "[0]Mobile");
    EXPECT_EQ(slip->RenameCell("[1]fax", "Fax\r\n="), "[1]Fax");
    EXPECT_EQ(slip->Cells(), (std::vector<TSlipCell>{{"[0]Mobile", "1"}, {"[1]Fax", "2"}, {"[0]Fax", "3"}}));
    EXPECT_TRUE(slip->Modified());
}

TEST_F(AddressSlipTest, RenameUnknownCellMarksModified) {
    storage.write("Address Book/01.adr/slip.dat", "[0]Tel=1\r\n");
    auto slip = LoadAddressSlip(contactFolder);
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
    slip->MoveCell("c", "a");
    EXPECT_EQ(names(*slip), "c,a,b");
    slip->MoveCell("C", "");
    EXPECT_EQ(names(*slip), "a,b,c");
    slip->MoveCell("a", "unknown");
    EXPECT_EQ(names(*slip), "b,c,a");
    slip->MoveCell("b", "b");
    EXPECT_EQ(names(*slip), "c,a,b");
    slip->MoveCell("none", "a");
    EXPECT_EQ(names(*slip), "c,a,b");
    EXPECT_EQ(log.size(), 4);
}

} // namespace
