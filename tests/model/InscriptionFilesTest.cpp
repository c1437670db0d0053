// An inscription's three files: what is written, what is read back, and what
// missing or damaged files give.

#include "InscriptionTestSupport.h"
#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "model/elements/ElementFiles.h"

#include <QFile>

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The inscription read from its folder as the card tree reads it.
std::unique_ptr<TInscriptionElement> Reload(const QString& folder) {
    std::unique_ptr<TElement> element = LoadElement(folder, true);
    auto* inscription = dynamic_cast<TInscriptionElement*>(element.get());
    if (!inscription)
        return nullptr;
    element.release();
    return std::unique_ptr<TInscriptionElement>(inscription);
}

} // namespace

TEST_F(InscriptionOnCard, ANewInscriptionSavedAtOnceWritesItsDefaults) {
    SaveElement(card.get());
    const QString at = text->Folder() + "/";
    EXPECT_EQ(ReadBytes(at + "inscription.txt"), "\r\n");
    EXPECT_EQ(ReadBytes(at + "format.lx"), "");
    EXPECT_EQ(ReadBytes(at + "inscription.lx"),
              "font-charset=0\r\nfont-color=0\r\nfont-name=Times New Roman\r\nfont-pitch=0\r\n"
              "font-size=14\r\nh-align=0\r\nv-align=0\r\n");
    EXPECT_TRUE(ReadBytes(at + "element.lx").contains("class_name=TInscriptionElement\r\n"));
}

TEST_F(InscriptionOnCard, TextFontsFormatsAndAlignmentsComeBackAsSaved) {
    Type({"Jane \"JJ\" Doe", "", "Caf\u00e9 \U0001F600"});
    text->SetFontName("Quote \"Q\" Sans, Bold"); // whole text: the font too
    text->SetSelection(0, 0, 0, 4);
    text->SetBold(true);
    text->SetFontSize(20);
    text->SetSelection(2, 0, 2, 2);
    text->SetFontColor(RGBColor(10, 20, 30));
    text->SetFontName("Arial");
    text->ClearSelection();
    text->SetHAlign(haRight);
    text->SetVAlign(vaCenter);
    text->SetSelection(0, 1, 0, 2);
    text->SetItalic(true);
    text->ClearSelection();
    text->SetUnderline(true);
    text->Font().Charset = 238;
    text->Font().Pitch = fpFixed;
    // The fixed pitch may pick a taller font, and reading lays the text out
    // again, growing the box to fit: let the box grow here as reading will.
    text->Calculator().InvalidateLayout(true);
    SaveElement(card.get());
    EXPECT_FALSE(text->IsChanged());
    EXPECT_TRUE(ReadBytes(text->Folder() + "/format.lx")
                    .startsWith(">\"length=1\",\"font-name=Quote \"\"Q\"\" Sans, Bold\",\"font-size=20\","
                                "\"font-color=0\",\"font-styles=BU\"\r\n"));

    std::unique_ptr<TInscriptionElement> copy = Reload(text->Folder());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Lines(), text->Lines());
    EXPECT_EQ(copy->Font(), text->Font());
    EXPECT_EQ(copy->Font().Name, "Quote \"Q\" Sans, Bold");
    EXPECT_EQ(copy->HAlign(), haRight);
    EXPECT_EQ(copy->VAlign(), vaCenter);
    EXPECT_EQ(copy->FormatFileLines(), text->FormatFileLines());
    EXPECT_EQ(copy->FontFileLines(), text->FontFileLines());
    // The box as written in the element's file: to the file's precision.
    EXPECT_NEAR(copy->Box().Left, text->Box().Left, 1e-9);
    EXPECT_NEAR(copy->Box().Top, text->Box().Top, 1e-9);
    EXPECT_NEAR(copy->Box().Width, text->Box().Width, 1e-9);
    EXPECT_NEAR(copy->Box().Height, text->Box().Height, 1e-9);
}

TEST_F(InscriptionOnCard, LoadingReadsTheFontAsOlderAndDamagedFilesHaveIt) {
    struct Case {
        QByteArray file;
        TInscriptionFont font;
    };
    const Case cases[] = {
        // A height in pixels at the screen's 96 dpi, for files without a size.
        {"font-name=Arial\r\nfont-height=-19\r\n", {"Arial", 14, 0, 0, 0, 0}},
        {"font-height=40\r\nfont-size=9\r\n", {"", 9, 0, 0, 0, 0}},
        {"font-size=big\r\nfont-height=-19\r\n", {"", 12, 0, 0, 0, 0}},
        {"font-height=\r\n", {"", 12, 0, 0, 0, 0}},
        {"font-height=none\r\n", {"", 12, 0, 0, 0, 0}},
        // Styles only from "1"; the charset and the pitch only in their ranges.
        {"FONT-BOLD=1\r\nfont-italic=-1\r\nfont-underline=1\r\nfont-charset=300\r\nfont-pitch=5\r\n"
         "font-color=255\r\n",
         {"", 12, 255, fsBold | fsUnderline, 255, 0}},
        {"", {"", 12, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        WriteBytes(text->Folder() + "/inscription.lx", c.file);
        text->LoadData();
        EXPECT_EQ(text->Font(), c.font);
        EXPECT_EQ(Formats().Entry(0), TCharFormat::FromFont(c.font));
    }
}

TEST_F(InscriptionOnCard, MissingOrShortFilesGiveOneLineAndDefaultFormats) {
    Type({"abc", "defg"});
    text->SetSelection(0, 1, 1, 3);
    DeleteFileForced(text->Folder() + "/inscription.txt");
    DeleteFileForced(text->Folder() + "/format.lx");
    text->LoadData();
    EXPECT_EQ(text->Lines(), QStringList{QString()});
    EXPECT_EQ(std::pair(text->CaretLine(), text->CaretColumn()), std::pair(0, 0));
    EXPECT_FALSE(text->HasSelection());
    EXPECT_EQ(Formats().Count(), 1);

    // Text without formats: every character the default format; the caret
    // kept inside the shorter text.
    WriteBytes(text->Folder() + "/inscription.lx", "font-name=Arial\r\nfont-size=10\r\nh-align=2\r\n");
    WriteBytes(text->Folder() + "/inscription.txt", "xy\r\n");
    text->SetCaretColumn(0);
    text->LoadData();
    EXPECT_EQ(text->Lines(), QStringList{"xy"});
    EXPECT_EQ(text->HAlign(), haRight);
    EXPECT_EQ(Formats().Count(), 3);
    EXPECT_EQ(Formats().Entry(2), (TCharFormat{0, "Arial", 10, 0}));
}

TEST_F(InscriptionOnCard, LoadingGrowsTheElementToItsText) {
    WriteBytes(text->Folder() + "/inscription.txt", "A rather long line of text for a small box\r\n");
    text->SetBounds(10, 10, 5, 3);
    text->LoadData();
    EXPECT_GT(text->Width(), 40);
    EXPECT_GT(text->Height(), 3);
}
