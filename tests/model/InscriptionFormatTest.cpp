/*
 * Checks the formats kept beside an inscription's text: entry 0 is the default and entry i belongs
 * to the i-th character, counted through the lines without their breaks. The tests change the
 * fake's lines and font directly, so a format edit is made first and the matching text edit
 * follows it. Whole-text operations also reach the default and the font, while partial ranges
 * leave both alone. The second group saves the entries as text lines, one per run of equal
 * formats, and loads them back against a text that decides how many entries there are.
 */
#include "model/inscriptions/InscriptionFormat.h"

#include "FakeInscription.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

// As a line number this means the end of the text: {kEnd, 0} is expected at index 5, whereas an
// ordinary line that is too large, such as {7, 0}, becomes the start of the last line, index 2.
constexpr int kEnd = TTextRange::kEnd;

// "Ab" / "" / "cde": five characters, so six entries.
struct Formats : testing::Test {
    // Declared before formats, so it is destroyed after the object that was built on it.
    FakeInscription text;
    std::unique_ptr<TInscriptionFormat> formats;

    void SetUp() override {
        text.lines = {QStringLiteral("Ab"), QString(), QStringLiteral("cde")};
        text.font = {QStringLiteral("Arial"), 10, 0, 0, 0, 0};
        formats = std::make_unique<TInscriptionFormat>(text);
    }

    // The colours of the characters, one letter each: colour 1 as "1" ...
    QString Colors() const {
        // Starts at entry 1 because entry 0 is the default. The result has one letter per
        // character only while the colours stay between 0 and 9.
        QString s;
        for (int i = 1; i < formats->Count(); ++i)
            s += QString::number(formats->Entry(i).Color);
        return s;
    }
    // Gives character i the digit at i. The string must not be longer than the text, or CharRange
    // would step past the last line.
    void Paint(const QString& colors) {
        for (int i = 0; i < colors.size(); ++i)
            formats->SetColor(colors[i].digitValue(), CharRange(i));
    }
    // The range over the i-th character of the text.
    TTextRange CharRange(int i) const {
        int line = 0;
        while (i >= text.lines[line].size()) {
            i -= int(text.lines[line].size());
            ++line;
        }
        return {line, i, line, i + 1};
    }
};

TEST_F(Formats, StartWithTheDefaultForEveryCharacter) {
    ASSERT_EQ(formats->Count(), 6);
    // The field order differs from the font's: colour, name, size, styles here, but name, size,
    // colour, styles in TInscriptionFont.
    const TCharFormat arial{0, QStringLiteral("Arial"), 10, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(formats->Entry(i), arial);
    EXPECT_EQ(formats->TotalTextLength(), 5);
}

TEST_F(Formats, CharIndexCountsAcrossLinesAndClampsPositionsIntoTheText) {
    struct Case { int line, column, index; };
    // The index is the length of the lines before plus the column, so {2, 3} is 2 + 0 + 3 = 5. The
    // line is clamped first and the column then within that line: {-1, 1} becomes {0, 1}, and {1,
    // 5} ends on the empty line at index 2.
    const Case cases[] = {
        {0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {1, 0, 2}, {2, 0, 2}, {2, 3, 5},
        {kEnd, 0, 5},
        // Outside the text: clamped to the nearest position inside it.
        {0, 9, 2}, {0, -4, 0}, {-1, 1, 1}, {7, 0, 2}, {7, 99, 5}, {1, 5, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formats->CharIndex(c.line, c.column), c.index) << c.line << "," << c.column;
}

TEST_F(Formats, TheFormatAtAPositionIsThatOfTheCharacterBeforeIt) {
    Paint(QStringLiteral("12345"));
    struct Case { int line, column; TColor color; };
    // Index n reads entry n, so {2, 1} is index 3 and colour 3. Index 0 has no character before it
    // and takes the first character's colour 1, not the default's 0.
    const Case cases[] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 2}, {1, 0, 2}, {2, 1, 3}, {2, 3, 5}, {kEnd, 0, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(formats->GetColorAt(c.line, c.column), c.color) << c.line << "," << c.column;

    // Without characters entry 0 is all there is, so the answer comes from the font as it was when
    // the object was built.
    text.lines = {QString()};
    text.font.Color = 7;
    TInscriptionFormat empty(text);
    EXPECT_EQ(empty.GetColorAt(0, 0), 7);
    EXPECT_EQ(empty.GetFontNameAt(0, 0), QStringLiteral("Arial"));
}

TEST_F(Formats, RangeOperationsChangeOnlyTheCharactersBetweenTheirEnds) {
    // The ends are indexes 1 and 3, which covers entries 2 and 3: the "b" and the "c".
    formats->SetColor(9, {0, 1, 2, 1});
    EXPECT_EQ(Colors(), QStringLiteral("09900"));
    formats->SetColor(8, {2, 1, 0, 1});  // backwards: nothing
    EXPECT_EQ(Colors(), QStringLiteral("09900"));
    // Both ends are index 2, so the range is empty although it spans three lines.
    formats->SetColor(7, {0, 2, 2, 0});  // across an empty line, no characters
    EXPECT_EQ(Colors(), QStringLiteral("09900"));

    formats->SetFontName(QStringLiteral("Times New Roman"), {2, 0, 2, 2});
    formats->SetSize(20, {0, 0, 0, 1});
    formats->AddStyle(0, {0, 0, 2, 3});
    formats->AddStyle(2, {2, 2, 2, 3});
    formats->RemoveStyle(0, {0, 1, 0, 2});
    formats->ChangeSize(-3, {0, 0, 0, 2});
    // The steps build on each other. "A" goes from 20 to 17 and "b" from 10 to 7; bold is put on
    // all five characters and taken from "b" again; the underline lands on "e" alone.
    const TCharFormat expected[] = {
        {0, QStringLiteral("Arial"), 10, 0},
        {0, QStringLiteral("Arial"), 17, fsBold},
        {9, QStringLiteral("Arial"), 7, 0},
        {9, QStringLiteral("Times New Roman"), 10, fsBold},
        {0, QStringLiteral("Times New Roman"), 10, fsBold},
        {0, QStringLiteral("Arial"), 10, fsBold | fsUnderline},
    };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(formats->Entry(i), expected[i]) << i;
    // The default font is untouched by partial ranges.
    EXPECT_EQ(text.font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(text.font.Styles, 0);
}

TEST_F(Formats, WholeTextOperationsKeepTheDefaultAndTheFontInStep) {
    // This range also covers entry 0, which is why the loop below starts at 0 and the font must
    // show the same values.
    const TTextRange all = TTextRange::WholeText();
    formats->SetColor(255, all);
    formats->SetFontName(QStringLiteral("DejaVu Sans"), all);
    formats->SetSize(12, all);
    // 12 - 14 = -2; no lower limit is applied.
    formats->ChangeSize(-14, all);
    formats->AddStyle(1, all);
    formats->AddStyle(0, all);
    // Takes away the italic bit alone, so the bold added just before must survive.
    formats->RemoveStyle(1, all);
    const TCharFormat expected{255, QStringLiteral("DejaVu Sans"), -2, fsBold};
    for (int i = 0; i < formats->Count(); ++i)
        EXPECT_EQ(formats->Entry(i), expected) << i;
    // A size that shrank below zero is stored as it is.
    EXPECT_EQ(text.font, (TInscriptionFont{QStringLiteral("DejaVu Sans"), -2, 255, fsBold, 0, 0}));
}

TEST_F(Formats, AStyleOutsideBoldItalicUnderlineIsRefused) {
    // Styles are numbered 0 to 2, so 3 and -1 are the nearest values outside at either end.
    EXPECT_THROW(formats->AddStyle(3, TTextRange::WholeText()), EAssertionFailed);
    EXPECT_THROW(formats->RemoveStyle(-1, TTextRange::WholeText()), EAssertionFailed);
}

TEST_F(Formats, AnInsertedCharacterTakesTheFormatAtTheCaret) {
    Paint(QStringLiteral("12345"));
    // Typing "x" at (2, 1): the new character copies "c" (colour 3).
    formats->InsertCharFormat(2, 1);
    // The text follows the format, so the position given above was still one in the old line. The
    // next insertion then needs lines and entries to agree again.
    text.lines[2].insert(1, QLatin1Char('x'));
    EXPECT_EQ(Colors(), QStringLiteral("123345"));
    // At the very start it copies the first character.
    formats->InsertCharFormat(0, 0);
    text.lines[0].insert(0, QLatin1Char('x'));
    EXPECT_EQ(Colors(), QStringLiteral("1123345"));

    // Into an empty text: the default format.
    text.lines = {QString()};
    text.font.Color = 6;
    TInscriptionFormat empty(text);
    empty.InsertCharFormat(0, 0);
    // The default and the new character; the default stays at entry 0 and is copied, not moved.
    ASSERT_EQ(empty.Count(), 2);
    EXPECT_EQ(empty.Entry(1).Color, 6);
}

TEST_F(Formats, DeletingKeepsTheFormatsOfTheRemainingCharacters) {
    Paint(QStringLiteral("12345"));
    // Deleting from (0, 1) to (2, 2) removes "b" and "cd".
    formats->DeleteCharFormats({0, 1, 2, 2});
    // The ends are indexes 1 and 4, so entries 2 to 4 go and the last character's format moves up
    // to entry 2.
    EXPECT_EQ(Colors(), QStringLiteral("15"));
}

TEST_F(Formats, DeletingWithPositionsOutsideTheTextNeverTakesTheWrongCharacters) {
    Paint(QStringLiteral("12345"));
    // A stale selection past the end of line 0 and of the text: only the
    // characters that exist between the clamped positions go.
    formats->DeleteCharFormats({0, 1, 0, 40});
    EXPECT_EQ(Colors(), QStringLiteral("1345"));
    // Brings the text into line with the formats before the next call clamps against it. With "A",
    // "" and "cde", {2, 1} is index 2 and {9, 9} is index 4, so entries 3 and 4 go.
    text.lines[0] = QStringLiteral("A");
    formats->DeleteCharFormats({2, 1, 9, 9});
    EXPECT_EQ(Colors(), QStringLiteral("13"));
    text.lines[2] = QStringLiteral("c");
    // The rule that every edit must restore once its text change is made: one entry per character
    // plus the default.
    EXPECT_EQ(formats->Count(), formats->TotalTextLength() + 1);
    // Negative positions delete nothing before the text.
    formats->DeleteCharFormats({-3, -3, 0, 0});
    EXPECT_EQ(Colors(), QStringLiteral("13"));
}

} // namespace

namespace {

// Builds the line expected for one run. The name goes in as given, so quotes in it must already be
// doubled, and a name holding a marker such as %4 would be altered by the later arg calls.
QString RunLine(int length, const char* name, int size, int color, const char* styles) {
    return QStringLiteral(">\"length=%1\",\"font-name=%2\",\"font-size=%3\",\"font-color=%4\",\"font-styles=%5\"")
        .arg(length)
        .arg(QString::fromUtf8(name))
        .arg(size)
        .arg(color)
        .arg(QString::fromUtf8(styles));
}

struct FormatFile : testing::Test {
    FakeInscription text;
    std::unique_ptr<TInscriptionFormat> formats;

    void Make(const QStringList& lines) {
        text.lines = lines;
        text.font = {QStringLiteral("Arial"), 10, 0, 0, 0, 0};
        formats = std::make_unique<TInscriptionFormat>(text);
    }
    QStringList Saved() const {
        // The list starts with a line in it to show that saving replaces the content instead of
        // adding to it.
        QStringList lines{QStringLiteral("old line")};
        formats->SaveFormats(lines);
        return lines;
    }
};

TEST_F(FormatFile, RunsOfEqualFormatsAreWrittenAsOneLineEach) {
    Make({QStringLiteral("Ab"), QStringLiteral("c")});
    // Leaves "b" and "c" with equal formats on different lines; they still form one run of length
    // 2, as line breaks do not end a run.
    formats->AddStyle(0, {0, 0, 0, 1});
    EXPECT_EQ(Saved(), (QStringList{
                           QStringLiteral(R"(>"length=1","font-name=Arial","font-size=10","font-color=0","font-styles=B")"),
                           QStringLiteral(R"(>"length=2","font-name=Arial","font-size=10","font-color=0","font-styles=")"),
                       }));

    Make({QString(), QString()});
    EXPECT_TRUE(Saved().isEmpty()) << "a text without characters gives an empty file";
}

TEST_F(FormatFile, EveryFormatRoundTrips) {
    Make({QStringLiteral("abcdefgh"), QString(), QStringLiteral("ijk")});
    const TCharFormat samples[] = {
        {RGBColor(10, 20, 30), QStringLiteral("Times New Roman"), 14, fsBold | fsItalic | fsUnderline},
        {clWindowText, QStringLiteral("Liberation Sans"), 0, fsItalic},
        {0, QStringLiteral("Say \"Cheese\", Co"), -3, fsUnderline},
        {clWhite, QStringLiteral("  \"\" , , "), 200, fsBold | fsUnderline},
        {255, QStringLiteral("Шрифт Ü"), 7, 0},
        {0, QString(), 9, fsItalic | fsBold},
    };
    // Characters 1..11 get the samples in runs of 1, 2 and 3 with a gap of
    // the default format.
    const int runs[][2] = {{0, 1}, {1, 3}, {3, 4}, {5, 8}, {8, 10}, {10, 11}};
    for (int s = 0; s < 6; ++s) {
        const TCharFormat& f = samples[s];
        for (int i = runs[s][0]; i < runs[s][1]; ++i) {
            const TTextRange one = i < 8 ? TTextRange{0, i, 0, i + 1} : TTextRange{2, i - 8, 2, i - 7};
            formats->SetColor(f.Color, one);
            formats->SetFontName(f.FontName, one);
            formats->SetSize(f.Size, one);
            for (int style = 0; style < 3; ++style)
                if (f.Styles & (1 << style))
                    formats->AddStyle(style, one);
        }
    }
    const QStringList saved = Saved();
    // Six samples plus the gap at character 4.
    EXPECT_EQ(saved.size(), 7);
    // Quotes inside a name are doubled, while its comma stays as it is and must not be read as the
    // end of the item.
    EXPECT_TRUE(saved.contains(RunLine(1, R"(Say ""Cheese"", Co)", -3, 0, "U"))) << saved.join(QLatin1Char('\n')).toStdString();

    TInscriptionFormat loaded(text);
    loaded.LoadFormats(saved);
    ASSERT_EQ(loaded.Count(), formats->Count());
    for (int i = 0; i < formats->Count(); ++i)
        EXPECT_EQ(loaded.Entry(i), formats->Entry(i)) << i;
    // Saving what was loaded must give the same lines, so the way runs are split is stable too.
    QStringList again;
    loaded.SaveFormats(again);
    EXPECT_EQ(again, saved);
}

TEST_F(FormatFile, ReadingFitsTheFormatsToTheTextAndFillsInDefaults) {
    Make({QStringLiteral("abc")});
    struct Case {
        const char* what;
        QStringList lines;
        std::vector<TCharFormat> expected;  // entries 1..3
    };
    const TCharFormat arial{0, QStringLiteral("Arial"), 10, 0};
    const TCharFormat red{255, QStringLiteral("Arial"), 12, fsBold};
    const TCharFormat blue{RGBColor(0, 0, 255), QStringLiteral("Times New Roman"), 8, 0};
    const TCharFormat noSize{0, QStringLiteral("Arial"), 0, 0};
    const TCharFormat bad{0, QStringLiteral("X"), 0, 0};
    const TCharFormat boldUnderlined{0, QStringLiteral("Arial"), 10, fsBold | fsUnderline};
    // Colours hold red in the lowest byte: 255 is red, and 0xFF0000, written 16711680 in decimal,
    // is blue. An absent or unreadable size becomes 0, not the font's 10. Surplus runs are cut
    // off, as 2 + 3 formats for three characters use one of the second run, and a short list is
    // filled by repeating its last format.
    const Case cases[] = {
        {"no file", {}, {arial, arial, arial}},
        {"five formats for three characters", {RunLine(2, "Arial", 12, 255, "B"), RunLine(3, "Times New Roman", 8, 0xFF0000, "")},
         {red, red, blue}},
        {"two formats for three characters", {RunLine(1, "Times New Roman", 8, 0xFF0000, ""), RunLine(1, "Arial", 12, 255, "B")},
         {blue, red, red}},
        // Length 1 by default, the other characters then repeat that format.
        {"missing items", {QStringLiteral(R"(>"font-name=Arial")")}, {noSize, noSize, noSize}},
        {"bad numbers", {QStringLiteral(R"(>"length=two","font-size=big","font-color=red","font-name=X")")},
         {bad, bad, bad}},
        {"style letters", {RunLine(3, "Arial", 10, 0, "BUX")}, {boldUnderlined, boldUnderlined, boldUnderlined}},
        {"other lines skipped", {QStringLiteral("font-name=Times"), QString(), RunLine(1, "Arial", 12, 255, "B")}, {red, red, red}},
        {"names in any case, blanks around items",
         {QStringLiteral(R"(> LENGTH=2 , "Font-Name=Times New Roman","font-size=8" , "font-color=16711680")")},
         {blue, blue, blue}},
        {"zero and negative lengths", {RunLine(0, "X", 1, 0, ""), RunLine(-5, "X", 1, 0, ""), RunLine(1, "Arial", 12, 255, "B")}, {red, red, red}},
        {"a giant length", {RunLine(2147483647, "Arial", 12, 255, "B")}, {red, red, red}},
    };
    for (const Case& c : cases) {
        // The same object is loaded again for each case, so nothing may remain from the case
        // before.
        formats->LoadFormats(c.lines);
        ASSERT_EQ(formats->Count(), 4) << c.what;
        EXPECT_EQ(formats->Entry(0), arial) << c.what << ": the default is the font";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(formats->Entry(i + 1), c.expected[size_t(i)]) << c.what << ", character " << i;
    }
}

TEST_F(FormatFile, TheDefaultFormatComesFromTheFontNotTheFile) {
    Make({QString()});
    // The font changes after the object was built, so loading has to read it afresh for entry 0.
    // The run in the list finds no character to apply to.
    text.font = {QStringLiteral("DejaVu Sans"), 20, 9, fsItalic, 0, 0};
    formats->LoadFormats({RunLine(1, "Arial", 12, 255, "B")});
    ASSERT_EQ(formats->Count(), 1);
    EXPECT_EQ(formats->Entry(0), (TCharFormat{9, QStringLiteral("DejaVu Sans"), 20, fsItalic}));
}

} // namespace
