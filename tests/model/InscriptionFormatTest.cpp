#include "InscriptionFormat.h"

#include "Errors.h"
#include "FakeInscription.h"

#include <gtest/gtest.h>

namespace {

constexpr int kEnd = TTextRange::kEnd;

// "Ab" / "" / "cde": five characters, so six entries.
struct Formats : testing::Test {
    FakeInscription text;
    std::unique_ptr<TInscriptionFormat> formats;

    void SetUp() override {
        text.lines = {QStringLiteral("Ab"), QString(), QStringLiteral("cde")};
        text.font = {QStringLiteral("Arial"), 10, 0, 0, 0, 0};
        formats = std::make_unique<TInscriptionFormat>(text);
    }

    // The colours of the characters, one letter each: colour 1 as "1" ...
    QString Colors() const {
        QString s;
        for (int i = 1; i < formats->Count(); ++i)
            s += QString::number(formats->Entry(i).Color);
        return s;
    }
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
    const TCharFormat arial{0, QStringLiteral("Arial"), 10, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(formats->Entry(i), arial);
    EXPECT_EQ(formats->TotalTextLength(), 5);
}

TEST_F(Formats, CharIndexCountsAcrossLinesAndClampsPositionsIntoTheText) {
    struct Case { int line, column, index; };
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
    const Case cases[] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 2}, {1, 0, 2}, {2, 1, 3}, {2, 3, 5}, {kEnd, 0, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(formats->GetColorAt(c.line, c.column), c.color) << c.line << "," << c.column;

    text.lines = {QString()};
    text.font.Color = 7;
    TInscriptionFormat empty(text);
    EXPECT_EQ(empty.GetColorAt(0, 0), 7);
    EXPECT_EQ(empty.GetFontNameAt(0, 0), QStringLiteral("Arial"));
}

TEST_F(Formats, RangeOperationsChangeOnlyTheCharactersBetweenTheirEnds) {
    formats->SetColor(9, {0, 1, 2, 1});
    EXPECT_EQ(Colors(), QStringLiteral("09900"));
    formats->SetColor(8, {2, 1, 0, 1});  // backwards: nothing
    EXPECT_EQ(Colors(), QStringLiteral("09900"));
    formats->SetColor(7, {0, 2, 2, 0});  // across an empty line, no characters
    EXPECT_EQ(Colors(), QStringLiteral("09900"));

    formats->SetFontName(QStringLiteral("Times New Roman"), {2, 0, 2, 2});
    formats->SetSize(20, {0, 0, 0, 1});
    formats->AddStyle(0, {0, 0, 2, 3});
    formats->AddStyle(2, {2, 2, 2, 3});
    formats->RemoveStyle(0, {0, 1, 0, 2});
    formats->ChangeSize(-3, {0, 0, 0, 2});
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
    const TTextRange all = TTextRange::WholeText();
    formats->SetColor(255, all);
    formats->SetFontName(QStringLiteral("DejaVu Sans"), all);
    formats->SetSize(12, all);
    formats->ChangeSize(-14, all);
    formats->AddStyle(1, all);
    formats->AddStyle(0, all);
    formats->RemoveStyle(1, all);
    const TCharFormat expected{255, QStringLiteral("DejaVu Sans"), -2, fsBold};
    for (int i = 0; i < formats->Count(); ++i)
        EXPECT_EQ(formats->Entry(i), expected) << i;
    // A size that shrank below zero is stored as it is.
    EXPECT_EQ(text.font, (TInscriptionFont{QStringLiteral("DejaVu Sans"), -2, 255, fsBold, 0, 0}));
}

TEST_F(Formats, AStyleOutsideBoldItalicUnderlineIsRefused) {
    EXPECT_THROW(formats->AddStyle(3, TTextRange::WholeText()), EAssertionFailed);
    EXPECT_THROW(formats->RemoveStyle(-1, TTextRange::WholeText()), EAssertionFailed);
}

TEST_F(Formats, AnInsertedCharacterTakesTheFormatAtTheCaret) {
    Paint(QStringLiteral("12345"));
    // Typing "x" at (2, 1): the new character copies "c" (colour 3).
    formats->InsertCharFormat(2, 1);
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
    ASSERT_EQ(empty.Count(), 2);
    EXPECT_EQ(empty.Entry(1).Color, 6);
}

TEST_F(Formats, DeletingKeepsTheFormatsOfTheRemainingCharacters) {
    Paint(QStringLiteral("12345"));
    // Deleting from (0, 1) to (2, 2) removes "b" and "cd".
    formats->DeleteCharFormats({0, 1, 2, 2});
    EXPECT_EQ(Colors(), QStringLiteral("15"));
}

TEST_F(Formats, DeletingWithPositionsOutsideTheTextNeverTakesTheWrongCharacters) {
    Paint(QStringLiteral("12345"));
    // A stale selection past the end of line 0 and of the text: only the
    // characters that exist between the clamped positions go.
    formats->DeleteCharFormats({0, 1, 0, 40});
    EXPECT_EQ(Colors(), QStringLiteral("1345"));
    text.lines[0] = QStringLiteral("A");
    formats->DeleteCharFormats({2, 1, 9, 9});
    EXPECT_EQ(Colors(), QStringLiteral("13"));
    text.lines[2] = QStringLiteral("c");
    EXPECT_EQ(formats->Count(), formats->TotalTextLength() + 1);
    // Negative positions delete nothing before the text.
    formats->DeleteCharFormats({-3, -3, 0, 0});
    EXPECT_EQ(Colors(), QStringLiteral("13"));
}

} // namespace
