/*
 * Pins down how numbers and switches are turned into text and back, and how printf-like formats
 * are filled in. The readers take a fallback and return it for text they do not accept, while
 * FormatText() throws EConvertError when format and arguments disagree. Writers and readers are
 * also checked against each other, since a value written must read back unchanged whatever the
 * regional setting.
 */
#include "foundation/lib_StrConvert.h"

#include "platform/Errors.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <clocale>

TEST(StrConvert, TextToIntTakesWholeNumbersOnly) {
    struct Case { const char* text; int out; };
    // 99 is the fallback and no valid result here, so it marks a refusal. 2147483648 is one above
    // the largest int and is refused, while -2147483648 just fits.
    for (const Case c : {Case{"42", 42}, {"-7", -7}, {" 12 ", 12}, {"+3", 3}, {"", 99}, {"12.5", 99},
                         {"1e3", 99}, {"abc", 99}, {"12abc", 99}, {"2147483648", 99}, {"-2147483648", INT_MIN},
                         {"+-1", 99}, {"\xd9\xa3", 99}})
        EXPECT_EQ(TextToInt(QString::fromUtf8(c.text), 99), c.out) << c.text;
}

TEST(StrConvert, TextToBoolReadsNumbersAndTheTwoWords) {
    struct Case { const char* text; bool def; bool out; };
    // "yes" stands with both fallbacks to show that an unknown word returns the fallback and not a
    // fixed value.
    for (const Case c : {Case{"-1", false, true}, {"1", false, true}, {"0", true, false}, {"0.0", true, false},
                         {"2.5", false, true}, {"TRUE", false, true}, {"fAlSe", true, false},
                         {"yes", false, false}, {"yes", true, true}, {"", true, true}})
        EXPECT_EQ(TextToBool(QString::fromUtf8(c.text), c.def), c.out) << c.text;
    EXPECT_EQ(BoolToText(true), "-1");
    EXPECT_EQ(BoolToText(false), "0");
}

TEST(StrConvert, TextToFloatUsesThePointAndNothingElse) {
    struct Case { const char* text; double out; };
    for (const Case c : {Case{"12.5", 12.5}, {"-0.25", -0.25}, {"90", 90}, {".5", 0.5}, {"1e3", 1000},
                         {"12,5", 0}, {"1,234.5", 0}, {"", 0}, {"nan", 0}, {"inf", 0}, {"1e999", 0},
                         {"0x10", 0}, {" 3.5 ", 3.5}})
        EXPECT_EQ(TextToFloat(QString::fromUtf8(c.text), 0), c.out) << c.text;
    // A fallback other than 0 tells a refusal from a zero that was read.
    EXPECT_EQ(TextToFloat(QString(), 50), 50);
}

TEST(StrConvert, FloatToTextIsShortAndIndependentOfTheLocale) {
    // A regional setting with a decimal comma must not leak into the files.
    const QLocale before;
    // Qt's default locale and the C library's are separate settings, so both are switched.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char* cBefore = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale() may overwrite the string the pointer leads to.
    const std::string cSaved = cBefore ? cBefore : "C";
    // Where the system lacks this locale the call changes nothing, and only the Qt setting is then
    // exercised.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    struct Case { double in; const char* out; };
    // 0.1 + 0.2 is really 0.30000000000000004, so "0.3" shows the rounding, while the 15 digits of
    // the last case must all survive.
    for (const Case c : {Case{10, "10"}, {0.1, "0.1"}, {90, "90"}, {1.5, "1.5"}, {-2.25, "-2.25"}, {-0.0, "0"},
                         {0.1 + 0.2, "0.3"}, {1e20, "1e+20"}, {123456789012345.0, "123456789012345"}})
        EXPECT_EQ(FloatToText(c.in), QString::fromLatin1(c.out)) << c.in;
    EXPECT_EQ(TextToFloat(QStringLiteral("0.5"), 0), 0.5);

    // Both settings are process-wide and would otherwise reach later tests.
    std::setlocale(LC_NUMERIC, cSaved.c_str());
    QLocale::setDefault(before);
}

TEST(StrConvert, FloatTextReadsBackToTheSameValue) {
    for (const double v : {1e-7, 3.14159265358979, -1234.5678, 1e300, 85.6, 53.98, 2.5e-5})
        EXPECT_DOUBLE_EQ(TextToFloat(FloatToText(v), 0), v) << v;
    EXPECT_EQ(IntToText(-42), "-42");
    EXPECT_EQ(IntToText(16777215), "16777215");
}

TEST(StrConvert, FormatTextIsPrintfLike) {
    EXPECT_EQ(FormatText("<%d>%s", 0, QStringLiteral("01.picture")), "<0>01.picture");
    EXPECT_EQ(FormatText("%s On", "Shadow"), "Shadow On");
    EXPECT_EQ(FormatText(" %2.2d", 5), " 05");
    EXPECT_EQ(FormatText("%2.2d", 100), "100");
    // The precision counts digits without the sign, so -7 becomes -007 and exceeds the width of 3.
    EXPECT_EQ(FormatText("%3.3d|%-4d|%4d", -7, 12, 12), "-007|12  |  12");
    EXPECT_EQ(FormatText("%x %u %%", 255, 3), "FF 3 %");
    // Unlike C, a plain %f gives two decimals instead of six. 2.25 lies exactly halfway and goes
    // to 2.2.
    EXPECT_EQ(FormatText("%f %.1f %.3s", 1.0, 2.25, "abcdef"), "1.00 2.2 abc");
    EXPECT_EQ(FormatText("no arguments"), "no arguments");
    // Refused in turn: a missing argument, text for a number, a number for text, an unknown letter
    // and a lone percent sign at the end.
    EXPECT_THROW(FormatText("%d"), EConvertError);
    EXPECT_THROW(FormatText("%d", "text"), EConvertError);
    EXPECT_THROW(FormatText("%s", 1), EConvertError);
    EXPECT_THROW(FormatText("%q", 1), EConvertError);
    EXPECT_THROW(FormatText("50%", 1), EConvertError);
}
