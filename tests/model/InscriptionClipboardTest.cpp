// Plain text between inscriptions and the clipboard.

#include "InscriptionTestSupport.h"
#include "foundation/files/lib_Files.h"
#include "model/elements/ElementClipboard.h"
#include "model/inscriptions/InscriptionClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace {

// These tests carry text between an inscription and the system clipboard through GetSelectedText,
// CopySelection, PasteText and CopyToClipboard. A case sets up lines, a selection or clipboard
// contents, makes the call, then checks the lines, the caret, the formats or the notifications
// gathered in log. The clipboard belongs to the whole application and outlives a test, so the
// tests put known contents there before relying on them.
QClipboard& Clipboard() {
    return *QGuiApplication::clipboard();
}

} // namespace

TEST_F(InscriptionOnCard, SelectedTextIsTheCharactersBetweenTheEndsWithCrLfAfterLines) {
    struct Case {
        QStringList lines;
        TTextRange selection;
        QString expected;
    };
    // A selection within one line carries no break. Once it crosses lines, a line that gives
    // characters ends in CrLf, even the last one when cut short: {0, 1, 2, 2} gives "bc", "mid"
    // and "xy", each with a break. An end at column 0 takes nothing from its line, so {0, 2, 1, 0}
    // stops after the first break.
    const Case cases[] = {
        {{"abcdef"}, {0, 2, 0, 4}, "cd"},
        {{"abcdef"}, {0, 0, 0, 6}, "abcdef"},
        {{"abc", "de"}, {0, 2, 1, 0}, "c\r\n"},
        {{"abc", "de"}, {0, 3, 1, 0}, "\r\n"},
        {{"abc", "mid", "xyz"}, {0, 1, 2, 2}, "bc\r\nmid\r\nxy\r\n"},
        {{"abc", "de"}, {0, 0, 1, 2}, "abc\r\nde\r\n"},
        {{"abc", "de"}, {1, 1, 0, 2}, ""},              // backwards
        {{"abc", "de"}, {0, 1, 9, 9}, "bc\r\nde\r\n"},  // past the end: to the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.lines));
        Type(c.lines);
        text->SetSelection(c.selection.StartLine, c.selection.StartColumn, c.selection.EndLine,
                           c.selection.EndColumn);
        EXPECT_EQ(GetSelectedText(*text), c.expected);
    }
}

TEST_F(InscriptionOnCard, CopyingPutsExactlyTheSelectedTextOnTheClipboard) {
    Type({"abcdef"});
    // The image is there first so that the copy has to replace the old contents, not add text
    // beside them.
    Clipboard().setImage(QImage(2, 2, QImage::Format_RGB32));
    text->SetSelection(0, 2, 0, 4);
    text->CopySelection();
    ASSERT_TRUE(Clipboard().mimeData()->hasText());
    EXPECT_EQ(Clipboard().text(), "cd");
    EXPECT_FALSE(Clipboard().mimeData()->hasImage());
}

TEST_F(InscriptionOnCard, PastingTypesTheTextLineBreaksSplittingLines) {
    struct Case {
        QString clipboard;
        const char* expected;
        int caretLine, caretColumn;
    };
    const Case cases[] = {
        {"one\r\ntwo\r\n", "one|two|", 2, 0},  // Windows line breaks
        {"one\ntwo", "one|two", 1, 3},
        {"one\rtwo", "onetwo", 0, 6},  // bare carriage returns join
        {"", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard.toStdString());
        Type({});
        Clipboard().setText(c.clipboard);
        EXPECT_TRUE(text->PasteText());
        EXPECT_EQ(Joined(text->Lines()), c.expected);
        EXPECT_EQ(std::pair(text->CaretLine(), text->CaretColumn()), std::pair(c.caretLine, c.caretColumn));
        // Formats hold one entry per character plus one in front, and none for line breaks:
        // "one|two|" has six characters and seven entries.
        EXPECT_EQ(Formats().Count(), QString(c.expected).remove('|').size() + 1);
        // One edit, however many lines.
        EXPECT_EQ(log.count("NTextRefresh"), c.clipboard.isEmpty() ? 0 : 1);
    }
}

TEST_F(InscriptionOnCard, APasteGrowsTheElementToFitWhatWasPasted) {
    // The box is made too small beforehand, so a fitting size afterwards can come only from the
    // paste.
    text->SetBounds(10, 10, 5, 3);
    Clipboard().setText("Many lines\nof pasted text\nto fit\n");
    ASSERT_TRUE(text->PasteText());
    const QSizeF need = text->Calculator().TextExtentMm(96);
    EXPECT_DOUBLE_EQ(text->Width(), need.width());
    EXPECT_DOUBLE_EQ(text->Height(), need.height());
}

TEST_F(InscriptionOnCard, PastedTextReplacesASelectionUnlessALineBreakComesFirst) {
    Type({"Dear Sir"});
    TagEveryCharacter();
    // Selects "Sir"; the five letters of "Madam" start at column 5, which leaves the caret at 10.
    text->SetSelection(0, 5, 0, 8);
    Clipboard().setText("Madam");
    ASSERT_TRUE(text->PasteText());
    EXPECT_EQ(Joined(text->Lines()), "Dear Madam");
    EXPECT_EQ(std::pair(text->CaretLine(), text->CaretColumn()), std::pair(0, 10));
    EXPECT_TRUE(FormatsFollowText("Madam"));

    // A leading line break splits the line and drops the selection, so what
    // follows lands at the caret without deleting the selected characters.
    Type({"abcdef"});
    TagEveryCharacter();
    text->SetCaretColumn(4);
    // The caret at 4 stands apart from the selected "bc", so the result shows whether the split
    // happened at the caret and whether "bc" survived.
    text->SetSelection(0, 1, 0, 3);
    Clipboard().setText("\nXY");
    ASSERT_TRUE(text->PasteText());
    EXPECT_EQ(Joined(text->Lines()), "abcd|XYef");
    EXPECT_FALSE(text->HasSelection());
    EXPECT_TRUE(FormatsFollowText("XY"));
}

TEST_F(InscriptionOnCard, PastingWithoutTextOnTheClipboardChangesNothing) {
    Type({"abc"});
    text->SetSelection(0, 0, 0, 1);
    Clipboard().setImage(QImage(2, 2, QImage::Format_RGB32));
    EXPECT_FALSE(text->PasteText());
    // The clipboard takes ownership in setMimeData, so the test must not delete this object.
    auto* element = new QMimeData;
    element->setData(ElementClipboardMimeType(), EncodeElementClipboardName("01.picture"));
    Clipboard().setMimeData(element);
    log.clear();
    EXPECT_FALSE(text->PasteText());
    EXPECT_EQ(Joined(text->Lines()), "abc");
    EXPECT_TRUE(text->HasSelection());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(InscriptionOnCard, CopyingTheElementLeavesOnlyTheElementOnTheClipboard) {
    Type({"abc"});
    text->SetSelection(0, 0, 0, 2);
    ASSERT_TRUE(text->CopyToClipboard());
    const QMimeData* data = Clipboard().mimeData();
    EXPECT_TRUE(data->hasFormat(ElementClipboardMimeType()));
    EXPECT_FALSE(data->hasText());
    // The payload is the name of the element's folder, without the path leading to it.
    EXPECT_EQ(DecodeElementClipboardName(data->data(ElementClipboardMimeType())), GetFileName(text->Folder()));
    DeleteTempTree(GetTempFolder());
}
