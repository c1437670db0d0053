// Editing an inscription: typing, line breaks and deletions with and without a
// selection, at the text's ends and in between; caret moves; surrogate pairs.

#include "InscriptionTestSupport.h"

#include "model/elements/ElementFactory.h"
#include "tests/support/CaseNames.h"

#include <QImage>
#include <QPainter>

namespace {

// A table of single edits and a set of separate tests drive an inscription on a card through
// typing, deletion, caret moves, selection, formatting and alignment. The checks cover the text,
// the caret, the format entries that must stay in step with the characters, and the notifications
// in log. Columns count UTF-16 units from 0, and format entry 0 stands before the first character,
// so character n of the whole text has entry n. Box sizes are compared with what the calculator
// says the text needs.
enum class Op { Type, Enter, Backspace, Delete, DeleteSelection };

// The caret and the selection are given separately because they need not touch: Enter works at the
// caret, whereas deletion works on the selection.
struct EditCase {
    const char* name;
    QStringList before;
    int caretLine, caretColumn;
    // When empty, the test never calls SetSelection.
    std::optional<TTextRange> selection;
    Op op;
    QStringList after;
    int caretLineAfter, caretColumnAfter;
    // False marks an edit that finds nothing to do and so must send no notification.
    bool changes = true;
};

const EditCase kEditCases[] = {
    // Typing replaces a selection anywhere, the whole text included.
    {"type over a selection", {"abcdef"}, 0, 3, TTextRange{0, 1, 0, 3}, Op::Type, {"aXdef"}, 0, 2},
    {"type over the whole text", {"ab", "cd"}, 1, 2, TTextRange{0, 0, 1, 2}, Op::Type, {"X"}, 0, 1},
    {"type at the very start", {"ab"}, 0, 0, {}, Op::Type, {"Xab"}, 0, 1},
    {"type at the very end", {"ab", "c"}, 1, 1, {}, Op::Type, {"ab", "cX"}, 1, 2},
    // Enter splits the line at the caret and only clears a selection.
    {"enter with a selection", {"abcdef"}, 0, 3, TTextRange{0, 1, 0, 2}, Op::Enter, {"abc", "def"}, 1, 0},
    {"enter at a line's start", {"ab", "cd"}, 1, 0, {}, Op::Enter, {"ab", "", "cd"}, 2, 0},
    {"enter at the very end", {"ab"}, 0, 2, {}, Op::Enter, {"ab", ""}, 1, 0},
    // Deleting a selection across lines joins what is left of its ends.
    {"selection to column 0 of a later line", {"abcd", "efg", "hij"}, 0, 0, TTextRange{0, 2, 2, 0},
     Op::DeleteSelection, {"abhij"}, 0, 2},
    {"selection from the very start", {"abc", "de"}, 0, 0, TTextRange{0, 0, 1, 1}, Op::DeleteSelection, {"e"}, 0, 0},
    {"selection to the very end", {"abc", "de"}, 0, 0, TTextRange{0, 1, 1, 2}, Op::DeleteSelection, {"a"}, 0, 1},
    {"backspace with a selection", {"abc", "de"}, 1, 1, TTextRange{0, 2, 1, 1}, Op::Backspace, {"abe"}, 0, 2},
    {"delete with a selection", {"abcdef"}, 0, 0, TTextRange{0, 4, 0, 6}, Op::Delete, {"abcd"}, 0, 4},
    {"no selection: nothing to delete", {"abc"}, 0, 1, {}, Op::DeleteSelection, {"abc"}, 0, 1, false},
    // Single characters and line joints.
    {"backspace inside a line", {"abc"}, 0, 2, {}, Op::Backspace, {"ac"}, 0, 1},
    {"backspace at the start of line 3", {"a", "b", "cc", "dd"}, 3, 0, {}, Op::Backspace, {"a", "b", "ccdd"}, 2, 2},
    {"backspace at the very start", {"ab", "c"}, 0, 0, {}, Op::Backspace, {"ab", "c"}, 0, 0, false},
    {"delete inside a line", {"abc"}, 0, 0, {}, Op::Delete, {"bc"}, 0, 0},
    {"delete at a line's end", {"ab", "cd"}, 0, 2, {}, Op::Delete, {"abcd"}, 0, 2},
    {"delete at the very end", {"ab", "cd"}, 1, 2, {}, Op::Delete, {"ab", "cd"}, 1, 2, false},
    {"delete in an empty text", {""}, 0, 0, {}, Op::Delete, {""}, 0, 0, false},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EditCase. It makes a failure show the case's name.
void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class Editing : public InscriptionOnCard, public testing::WithParamInterface<EditCase> {};

} // namespace

TEST_P(Editing, ChangesTheRightCharactersAndKeepsFormatsInStep) {
    const EditCase& c = GetParam();
    Type(c.before);
    TagEveryCharacter();
    // The line goes before the column, because a column is limited to the length of the line the
    // caret is on at that moment.
    text->SetCaretLine(c.caretLine);
    text->SetCaretColumn(c.caretColumn);
    if (c.selection)
        text->SetSelection(c.selection->StartLine, c.selection->StartColumn, c.selection->EndLine,
                           c.selection->EndColumn);
    switch (c.op) {
    case Op::Type: text->InsertChar(U'X'); break;
    case Op::Enter: text->NewLine(); break;
    case Op::Backspace: text->Backspace(); break;
    case Op::Delete: text->DeleteChar(); break;
    case Op::DeleteSelection: text->DeleteSelection(); break;
    }
    EXPECT_EQ(Joined(text->Lines()), Joined(c.after));
    EXPECT_EQ(text->CaretLine(), c.caretLineAfter);
    EXPECT_EQ(text->CaretColumn(), c.caretColumnAfter);
    // Holds after every operation, Enter included, although Enter leaves the selected characters
    // in place.
    EXPECT_FALSE(text->HasSelection());
    // X is named because it is the one character that can appear after the tagging.
    EXPECT_TRUE(FormatsFollowText("X"));
    // The whole log is compared: an edit sends exactly one refresh, even when it removes several
    // lines. It also shows that placing the caret and selection directly sends nothing.
    EXPECT_EQ(log, c.changes ? QStringList{"NTextRefresh"} : QStringList{});
}

// The case names turn into test names, so they have to differ from one another.
INSTANTIATE_TEST_SUITE_P(Inscription, Editing, testing::ValuesIn(kEditCases),
                         CaseNameFrom(&EditCase::name));

TEST_F(InscriptionOnCard, ANewInscriptionHasItsDefaults) {
    EXPECT_EQ(text->ClassName(), "TInscriptionElement");
    EXPECT_EQ(text->GetFolderExtension(), ".inscription");
    // An empty text is one empty line, not an empty list, so the caret has a line to stand on.
    EXPECT_EQ(text->Lines(), QStringList{QString()});
    EXPECT_EQ(text->Font(), (TInscriptionFont{"Times New Roman", 14, 0, 0, 0, 0}));
    EXPECT_EQ(text->CaretLine() + text->CaretColumn() + text->HAlign() + text->VAlign(), 0);
    EXPECT_FALSE(text->HasSelection());
    EXPECT_EQ(text->GetCaretFontName(), "Times New Roman");
    EXPECT_EQ(text->GetCaretFontSize(), 14);
    EXPECT_TRUE(IsElementClassRegistered("TInscriptionElement"));
    // The class is looked up regardless of case. The temporary that owns the element lives to the
    // end of this statement, long enough for the comparison.
    EXPECT_NE(dynamic_cast<TInscriptionElement*>(CreateElementByClassName("tinscriptionelement").get()), nullptr);
}

TEST_F(InscriptionOnCard, TypedCharactersTakeTheFormatAtTheCaret) {
    Type({"ab"});
    text->SetSelection(0, 1, 0, 2);
    text->SetBold(true);  // "b" bold
    text->ClearSelection();
    // Typing takes the format of the character before the caret. With "d" put in front later, the
    // text is "dabc": entries 1 and 2 are plain, 3 and 4 bold.
    text->InsertChar(U'c');  // after "b"
    text->SetCaretColumn(0);
    text->InsertChar(U'd');  // at the start: the first character's format
    EXPECT_EQ(Joined(text->Lines()), "dabc");
    EXPECT_EQ(Formats().Count(), 5);
    EXPECT_EQ(Formats().Entry(1).Styles, 0);
    EXPECT_EQ(Formats().Entry(3).Styles, fsBold);
    EXPECT_EQ(Formats().Entry(4).Styles, fsBold);
    // After the last character, so the caret reports the format of "c".
    text->SetCaretColumn(4);
    EXPECT_TRUE(text->IsCaretBold());
    EXPECT_FALSE(text->IsCaretItalic());
}

TEST_F(InscriptionOnCard, CaretMovesStepOverLineEndsAndNotifyAsTheyShould) {
    Type({"ab", "", "cde"});
    text->SetCaretLine(0);
    text->SetCaretColumn(0);
    text->CaretLeft();  // at the very start: nothing moves, the view still hears of it
    EXPECT_EQ(log, QStringList{"NChangeCaretPos"});
    text->CaretEnd();
    text->CaretRight();
    EXPECT_EQ(std::pair(text->CaretLine(), text->CaretColumn()), std::pair(1, 0));
    text->CaretRight();
    text->CaretEnd();
    EXPECT_EQ(std::pair(text->CaretLine(), text->CaretColumn()), std::pair(2, 3));
    text->CaretRight();  // at the very end
    EXPECT_EQ(std::pair(text->CaretLine(), text->CaretColumn()), std::pair(2, 3));
    text->CaretHome();
    text->CaretLeft();
    EXPECT_EQ(std::pair(text->CaretLine(), text->CaretColumn()), std::pair(1, 0));
    log.clear();
    text->CaretHome();  // not moved: silent
    text->CaretEnd();   // the empty line's end is its start: silent
    EXPECT_TRUE(log.isEmpty());

    text->SetCaretLine(0);
    text->SetCaretColumn(1);
    text->CaretUp();  // on the first line: stays, silent
    EXPECT_EQ(std::pair(text->CaretLine(), text->CaretColumn()), std::pair(0, 1));
    EXPECT_TRUE(log.isEmpty());
    text->CaretDown();
    text->CaretDown();
    EXPECT_EQ(text->CaretLine(), 2);
    // One notification for each move that changed the line; the CaretUp before them added none.
    EXPECT_EQ(log, (QStringList{"NChangeCaretPos", "NChangeCaretPos"}));
    text->CaretDown();  // on the last line: silent
    EXPECT_EQ(log.size(), 2);
}

TEST_F(InscriptionOnCard, CaretAndSelectionStayInsideTheText) {
    Type({"abc", "de"});
    text->SetCaretLine(5);  // ignored
    EXPECT_EQ(text->CaretLine(), 1);
    text->SetCaretLine(0);
    text->SetCaretColumn(99);
    EXPECT_EQ(text->CaretColumn(), 3);
    text->SetCaretLine(1);  // the column follows into the shorter line
    EXPECT_EQ(text->CaretColumn(), 2);
    text->SetCaretColumn(-4);
    EXPECT_EQ(text->CaretColumn(), 0);

    text->SetSelection(0, 2, 7, 50);
    EXPECT_TRUE(text->HasSelection());
    EXPECT_EQ(text->Selection(), (TTextRange{0, 2, 1, 2}));
    // Selection() hands back the ends as stored, so callers must ask HasSelection() before
    // treating them as a range in order.
    text->SetSelection(1, 1, 0, 2);  // backwards: stored, counts as none
    EXPECT_FALSE(text->HasSelection());
    EXPECT_EQ(text->Selection(), (TTextRange{1, 1, 0, 2}));
    text->DeleteSelection();
    EXPECT_EQ(Joined(text->Lines()), "abc|de");
    text->SetSelection(0, 1, 0, 2);
    // Clearing leaves the stored ends as they were; only HasSelection() tells that they no longer
    // count.
    text->ClearSelection();
    EXPECT_FALSE(text->HasSelection());
    EXPECT_EQ(text->Selection(), (TTextRange{0, 1, 0, 2}));
}

TEST_F(InscriptionOnCard, SurrogatePairsAreOneCharacterToCaretSelectionAndDeletion) {
    const QString smile = QString::fromUcs4(U"\U0001F600");
    text->InsertChar(U'a');
    text->InsertChar(U'\U0001F600');
    text->InsertChar(U'b');
    ASSERT_EQ(text->Lines().first(), "a" + smile + "b");
    // Four UTF-16 units plus the entry in front: the pair takes two format entries, though it is
    // one character to the caret.
    EXPECT_EQ(Formats().Count(), 5);
    EXPECT_EQ(text->CaretColumn(), 4);

    text->CaretLeft();
    // From 4 the first step passes "b" to 3, the second passes both halves to 1.
    text->CaretLeft();  // over the pair at once
    EXPECT_EQ(text->CaretColumn(), 1);
    text->CaretRight();
    EXPECT_EQ(text->CaretColumn(), 3);
    text->SetCaretColumn(2);  // between the halves: to the pair's start
    EXPECT_EQ(text->CaretColumn(), 1);
    // Both ends fall between the halves. Moving them apart turns an empty range into columns 1 to
    // 3, so it counts as a selection.
    text->SetSelection(0, 2, 0, 2);  // start back, end forward: the pair whole
    EXPECT_EQ(text->Selection(), (TTextRange{0, 1, 0, 3}));
    EXPECT_TRUE(text->HasSelection());
    // With the selection still active, DeleteChar would remove the selected pair and prove nothing
    // about deletion at the caret.
    text->ClearSelection();

    text->DeleteChar();  // the pair after the caret
    EXPECT_EQ(text->Lines().first(), "ab");
    EXPECT_EQ(Formats().Count(), 3);
    text->InsertChar(U'\U0001F600');
    text->Backspace();  // the pair before the caret
    EXPECT_EQ(text->Lines().first(), "ab");
    EXPECT_EQ(Formats().Count(), 3);

    // Line breaks and lone halves are no characters.
    text->InsertChar(U'\n');
    text->InsertChar(U'\r');
    // A high half alone, and below it a low half alone. They arrive in separate calls and must not
    // be put together into a pair.
    text->InsertChar(char32_t(0xD83D));
    text->TypeText(QString(QChar(0xDE00)) + "c");
    EXPECT_EQ(Joined(text->Lines()), "acb");
    // "acb" has three characters, so four entries: the rejected characters left no entry behind.
    EXPECT_EQ(Formats().Count(), 4);
}

TEST_F(InscriptionOnCard, FormatCommandsActOnTheSelectionOrTheWholeText) {
    Type({"abc", "de"});
    text->SetSelection(0, 1, 1, 1);
    text->SetFontColor(RGBColor(1, 2, 3));
    text->SetItalic(true);
    EXPECT_EQ(Formats().Entry(1).Color, 0);
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(Formats().Entry(i).Color, RGBColor(1, 2, 3));
        EXPECT_EQ(Formats().Entry(i).Styles, fsItalic);
    }
    EXPECT_EQ(Formats().Entry(5).Color, 0);
    // While a selection exists, the inscription's own font is left alone.
    EXPECT_EQ(text->Font().Color, 0);

    // With no selection the commands reach the font, entry 0 and the characters alike.
    text->ClearSelection();
    text->SetFontName("Arial");
    text->SetUnderline(true);
    text->ChangeFontSize(-2);
    EXPECT_EQ(text->Font(), (TInscriptionFont{"Arial", 12, 0, fsUnderline, 0, 0}));
    EXPECT_EQ(Formats().Entry(0), (TCharFormat{0, "Arial", 12, fsUnderline}));
    // Entry 3 is "c". It keeps the color and italics set earlier and takes the new name, size and
    // underline: styles are added one by one, not overwritten.
    EXPECT_EQ(Formats().Entry(3), (TCharFormat{RGBColor(1, 2, 3), "Arial", 12, fsItalic | fsUnderline}));
    text->SetCaretLine(0);
    text->SetCaretColumn(2);
    EXPECT_EQ(text->GetCaretColor(), RGBColor(1, 2, 3));
    EXPECT_EQ(text->GetCaretFontName(), "Arial");
    EXPECT_TRUE(text->IsCaretUnderline() && text->IsCaretItalic());
    // Five commands ran, each with one refresh, however many characters it touched.
    EXPECT_EQ(log.count("NTextRefresh"), 5);
}

TEST_F(InscriptionOnCard, FormatsGrowTheElementOnlyWhereTheyMayNeedMoreRoom) {
    Type({"Grand Opening Sale"});
    const double fittedWidth = text->Width();
    text->SetBounds(10, 10, 5, 3);  // left and top aligned: nothing grows back
    EXPECT_EQ(text->Width(), 5);

    // Bold, color and a smaller size (14 to 10) leave the box alone, even though the text already
    // overflows it.
    text->SetBold(true);
    text->SetFontColor(RGBColor(9, 9, 9));
    text->ChangeFontSize(-4);
    EXPECT_EQ(text->Width(), 5);
    EXPECT_EQ(text->Height(), 3);

    // A larger size grows the element to fit the text exactly.
    text->ChangeFontSize(8);
    QSizeF need = text->Calculator().TextExtentMm(96);
    EXPECT_DOUBLE_EQ(text->Width(), need.width());
    EXPECT_DOUBLE_EQ(text->Height(), need.height());
    text->SetBounds(10, 10, 5, 3);
    text->SetFontSize(20);
    need = text->Calculator().TextExtentMm(96);
    EXPECT_GT(need.width(), fittedWidth / 2);
    EXPECT_DOUBLE_EQ(text->Width(), need.width());
}

TEST_F(InscriptionOnCard, TypingGrowsTheElementUpToTheCardsEdgesOnly) {
    // The checks below put the card's edges at 90 and 50, so from (70, 40) the element has just 20
    // x 10 to grow into, less than the text needs.
    text->SetBounds(70, 40, 5, 3);
    Type({"A long line that cannot fit on the rest of this card", "and", "more", "lines"});
    EXPECT_DOUBLE_EQ(text->Left() + text->Width(), 90);
    EXPECT_DOUBLE_EQ(text->Top() + text->Height(), 50);
}

TEST_F(InscriptionOnCard, AlignedTextIsLaidOutAgainWhenItsBoxChanges) {
    Type({"ab"});
    // The base type lacks the layout access used here. The cast is unchecked, so it relies on the
    // inscription using this very calculator.
    TCalculateImageExt& calc = static_cast<TCalculateImageExt&>(text->Calculator());
    text->SetHAlign(haCenter);
    EXPECT_EQ(log, QStringList{"NTextRefresh"});
    const double centredX = calc.LineLayout().LineInfo(0, 96).X;
    log.clear();
    // Setting the alignment it already has sends nothing, so the two entries expected below both
    // come from SetWidth, bounds first.
    text->SetHAlign(haCenter);  // unchanged
    text->SetWidth(text->Width() + 20);
    EXPECT_EQ(log, (QStringList{"NChangeBounds", "NTextRefresh"}));
    // A wider box moves the middle to the right, which shows that the line was laid out anew.
    EXPECT_GT(calc.LineLayout().LineInfo(0, 96).X, centredX);

    // Left and top aligned text does not depend on the box.
    text->SetHAlign(7);  // no alignment: left
    EXPECT_EQ(text->HAlign(), haLeft);
    log.clear();
    text->SetWidth(text->Width() + 20);
    text->SetHeight(text->Height() + 20);
    EXPECT_EQ(log, (QStringList{"NChangeBounds", "NChangeBounds"}));
    // Bottom alignment ties the text to the height, so the change of height that follows brings a
    // refresh again.
    text->SetVAlign(vaBottom);
    log.clear();
    text->SetBounds(text->Left(), text->Top(), text->Width(), text->Height() + 5);
    EXPECT_EQ(log, (QStringList{"NChangeBounds", "NTextRefresh"}));
}

TEST_F(InscriptionOnCard, ScreensShowTheFrameOfAnEmptyInscriptionPicturesDoNot) {
    // Spaces alone count as empty here: there is nothing visible to draw.
    text->TypeText("   ");
    const auto inked = [&](TDrawTarget target) {
        QImage image(300, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        text->Calculator().DrawText(painter, 0, 0, 96, target);
        // Ends painting before the pixels are read, as the painter itself lives until the lambda
        // returns.
        painter.end();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qAlpha(image.pixel(x, y)) > 0;
        return count;
    };
    EXPECT_GT(inked(TDrawTarget::Screen), 100);
    // Not one pixel may be left, so the dashed frame stays a help on screen and never reaches an
    // output picture.
    EXPECT_EQ(inked(TDrawTarget::Output), 0);
}
