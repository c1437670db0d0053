/*
 * Checks cutting text into a fixed number of parts, lowering ASCII letters and decoding file
 * bytes. The splitters report success as a bool and leave any surplus separators in the last part,
 * so callers must test the result before using the outputs.
 */
#include "foundation/lib_Strings.h"

#include <gtest/gtest.h>

TEST(Strings, SplitInTwoCutsAtTheFirstSeparatorOnly) {
    QString left = "x", right = "y";
    EXPECT_FALSE(SplitInTwo("abc", ";", left, right));
    EXPECT_EQ(left, "x"); // untouched
    EXPECT_FALSE(SplitInTwo("abc", "", left, right));
    ASSERT_TRUE(SplitInTwo("a;b;c", ";", left, right));
    EXPECT_EQ(left, "a");
    EXPECT_EQ(right, "b;c");
    ASSERT_TRUE(SplitInTwo("key||tail||more", "||", left, right));
    EXPECT_EQ(left, "key");
    EXPECT_EQ(right, "tail||more");
    QString same = "p=q";
    // Writing the left part before the right one is cut would destroy the input and lose "q".
    ASSERT_TRUE(SplitInTwo(same, "=", same, right)); // an output may be the input
    EXPECT_EQ(same, "p");
    EXPECT_EQ(right, "q");
}

TEST(Strings, SplitInThreeToSixNeedEnoughSeparators) {
    QString p[6];
    // Three parts need two separators, and one is too few. An empty part still counts, as the
    // leading separator below shows.
    EXPECT_FALSE(SplitInThree("a;b", ";", p[0], p[1], p[2]));
    ASSERT_TRUE(SplitInThree(";b;c;d", ";", p[0], p[1], p[2]));
    EXPECT_EQ(p[0], "");
    EXPECT_EQ(p[1], "b");
    EXPECT_EQ(p[2], "c;d");
    ASSERT_TRUE(SplitInSix("1,2,3,4,5,6,7", ",", p[0], p[1], p[2], p[3], p[4], p[5]));
    EXPECT_EQ(p[4], "5");
    EXPECT_EQ(p[5], "6,7");
    EXPECT_FALSE(SplitInFive("1,2,3,4", ",", p[0], p[1], p[2], p[3], p[4]));
    ASSERT_TRUE(SplitInFour("1,2,3,4", ",", p[0], p[1], p[2], p[3]));
    EXPECT_EQ(p[3], "4");
}

TEST(Strings, LowerCaseAsciiTouchesOnlyAToZ) {
    EXPECT_EQ(LowerCaseAscii(QString::fromUtf8("ABC.Jpg ПРИВЕТ Ärger")), QString::fromUtf8("abc.jpg ПРИВЕТ Ärger"));
}

TEST(Strings, FileTextIsUtf8OrElseWindows1252) {
    // The literal is split before "e" because a hex escape would take that letter as another
    // digit.
    EXPECT_EQ(DecodeFileText("name=Gr\xc3\xbc\xc3\x9f" "e"), QString::fromUtf8("name=Grüße"));
    // The leading byte order mark is dropped, so it cannot become part of the first key.
    EXPECT_EQ(DecodeFileText("\xef\xbb\xbfkey=1"), "key=1");
    // Not valid UTF-8: Windows-1252, with its euro sign and typographic quotes.
    EXPECT_EQ(DecodeFileText("Gr\xfc\xdf" "e \x80 \x93x\x94"), QString::fromUtf8("Grüße € “x”"));
    // A UTF-8 sequence cut off at the end is not UTF-8 either.
    EXPECT_EQ(DecodeFileText("ab\xc3"), QString::fromUtf8("abÃ"));
}
