// Help bodies whose reading or layout would take long (tables nested deep or
// nested by cells alone, long lists, elements nested deep, long words) come
// out of the reader flattened, their text kept; what a help text holds comes
// through as it was written, and markup inside attribute values or text stays
// what it is. Text drawn over pictures breaks its long words as bodies do.

#include "storage/help/HelpBodyDocument.h"
#include "storage/help/HelpBodyHtml.h"
#include "storage/help/HelpSiteFiles.h"

#include "tests/support/TestFolder.h"

#include <QFontMetricsF>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>

namespace {

class HelpBodyReading : public testing::Test {
protected:
    // The body read from its file as a text view reads it.
    TLBodyDocument& Read(const QByteArray& html) {
        // Every call writes the same file again and loads it into the same document, so a second
        // Read in a test replaces the first body.
        LoadBodyDocument(m_folder.write(QStringLiteral("p0001/t0001tx.rvd"), html), document);
        return document;
    }
    // Tables are child objects of the document, nested ones too, so this counts all levels
    // together.
    int Tables() const { return int(document.findChildren<QTextTable*>().size()); }
    QList<QTextList*> Lists() const { return document.findChildren<QTextList*>(); }

    TLBodyDocument document;

private:
    TestFolder m_folder;
};

TEST_F(HelpBodyReading, TablesNestedDeepAreFlattenedKeepingTheirText) {
    // Twenty tables are opened, each in the cell of the one before, and none is closed. The text
    // stands in the innermost, so it survives only if it moves into a cell that is kept.
    Read(QByteArray("<table><tr><td>").repeated(20) + "deepest");
    EXPECT_EQ(Tables(), kMaxBodyTableNesting);
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("deepest")));

    // Cells without a table would make a table each, nested in the last.
    Read(QByteArray("<td>cell</td></tr>").repeated(50));
    EXPECT_EQ(Tables(), 0);
    EXPECT_EQ(document.toPlainText().count(QStringLiteral("cell")), 50);
}

TEST_F(HelpBodyReading, AListKeepsItsFirstItemsAndTheTextOfTheOthers) {
    // The items beyond the limit leave the list but not the body: the list's count stops at the
    // limit, while the word is still found 1000 times.
    Read("<ul>" + QByteArray("<li>item</li>").repeated(1000) + "</ul>");
    ASSERT_EQ(Lists().size(), 1);
    EXPECT_EQ(Lists()[0]->count(), kMaxBodyListItems);
    EXPECT_EQ(document.toPlainText().count(QStringLiteral("item")), 1000);
}

TEST_F(HelpBodyReading, ElementsNestedDeepLoseTheirTagsBelowTheLimit) {
    // Each level opens two elements, a list and its item, so the number of lists kept stays below
    // the limit on nesting.
    Read(QByteArray("<ul><li>level").repeated(200));
    EXPECT_LT(Lists().size(), kMaxBodyNesting);
    EXPECT_GT(Lists().size(), 10) << "lists above the limit stay lists";
    EXPECT_EQ(document.toPlainText().count(QStringLiteral("level")), 200);
}

TEST_F(HelpBodyReading, ALongWordBreaksAfterEveryStretchOfItsLength) {
    Read(QByteArray(20000, 'w'));
    std::unique_ptr<QTextDocument> narrow(document.clone());
    // At width 0 the layout breaks lines wherever it may, so the ideal width becomes that of the
    // longest piece that cannot be broken. The clone keeps this width away from the document
    // itself.
    narrow->setTextWidth(0);
    const double stretch = QFontMetricsF(document.defaultFont()).horizontalAdvance(QString(kMaxBodyWordLength, 'w'));
    // One stretch of letters may stand unbroken, with the margin on both sides and a pixel for
    // rounding.
    EXPECT_LE(narrow->idealWidth(), stretch + 2 * document.documentMargin() + 1);
    EXPECT_EQ(document.toPlainText().count(QLatin1Char('w')), 20000);
}

TEST(HelpBodyWords, TextDrawnOverAPictureBreaksItsLongWordsToo) {
    const QString stretch(kMaxBodyWordLength, QLatin1Char('w'));
    // The zero-width space lets a line break without showing anything.
    const QChar mayBreak(0x200B);
    // The first word is two stretches and two letters long and gets a break after each full
    // stretch. The space starts the count anew, and the last word, exactly one stretch long, gets
    // no break at its end.
    EXPECT_EQ(WithWordBreaks(stretch + stretch + QStringLiteral("ww ") + stretch).toStdString(),
              (stretch + mayBreak + stretch + mayBreak + QStringLiteral("ww ") + stretch).toStdString());
}

// ---- The body as it is written out again ------------------------------------------

struct TBodyCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* html;
    // The exact text expected, down to the quotes around attribute values and the end tags added.
    const char* written;
};

// GoogleTest finds this by the argument's type and prints the name of a failing case instead of
// the raw bytes of its three pointers.
void PrintTo(const TBodyCase& c, std::ostream* out) {
    *out << c.name;
}

class SafeBodyHtmlCase : public testing::TestWithParam<TBodyCase> {};

// Each case goes through the writer alone, without a file or a document. In the case of rows and
// cells, "lost" and the bold x stand in a table but in no cell and are dropped; the cell c gets
// the row it lacks; d stands in a row without a cell and is dropped too. After the table has
// ended, the row and cell tags around e go and its text stays.
TEST_P(SafeBodyHtmlCase, WritesTheBodyAsExpected) {
    EXPECT_EQ(SafeBodyHtml(QString::fromUtf8(GetParam().html)).toStdString(), GetParam().written);
}

// clang-format off
const TBodyCase kBodyCases[] = {
    {"a_help_text_as_it_was_written",
     "<html><body style=\"font-size:11pt\"><p>Click <b>Accept</b>: <a href=\"112\">Step I</a>.</p>"
     "<ul style=\"list-style-type:disc\"><li>One</li><li>Two</li></ul></body></html>",
     "<html><body style=\"font-size:11pt\"><p>Click <b>Accept</b>: <a href=\"112\">Step I</a>.</p>"
     "<ul style=\"list-style-type:disc\"><li>One</li><li>Two</li></ul></body></html>"},
    {"elements_left_open_are_closed_where_they_end",
     "<ul><li>One<li>Two</ul><p>A<p>B<b>bold", "<ul><li>One</li><li>Two</li></ul><p>A</p><p>B<b>bold</b></p>"},
    {"end_tags_of_nothing_open_are_dropped", "</b>x</table>", "x"},
    {"other_elements_lose_their_tags_and_keep_their_text",
     "<blink>on</blink><x-y>z</x-y><br/><img src=p.png>", "onz<br><img src=\"p.png\">"},
    {"titles_style_sheets_and_scripts_go_whole",
     "<head><title>T</title><style>p{}</style></head><script>a<b</script>text", "text"},
    {"comments_and_declarations_go", "<!DOCTYPE html><!-- <table> -->a<?x?>", "a"},
    {"markup_in_a_quoted_value_stays_a_value",
     "<a title='x\"><table>' href=b>t</a>", "<a title=\"x&quot;&gt;&lt;table&gt;\" href=\"b\">t</a>"},
    {"a_quote_inside_an_unquoted_value_opens_no_string",
     "<a title=x\"><b>t</b>", "<a title=\"x&quot;\"><b>t</b></a>"},
    {"angle_brackets_in_text_stay_text", "a < b > c <3", "a &lt; b &gt; c &lt;3"},
    {"rows_and_cells_stand_only_in_tables",
     "<table>lost<b>x</b><td>c<tr>d</table><tr><td>e",
     "<table><tr><td>c</td></tr><tr></tr></table>e"},
    {"a_table_nested_too_deep_gives_its_cells_text_to_the_cell_around_it",
     "<table><tr><td><table><tr><td><table><tr><td><table><tr><td>"
     "<table><tr><td>in</td><td>side</td></tr></table>after</td></tr></table></td></tr></table></td></tr></table>"
     "</td></tr></table>",
     "<table><tr><td><table><tr><td><table><tr><td><table><tr><td>"
     "insideafter</td></tr></table></td></tr></table></td></tr></table></td></tr></table>"},
    {"entities_stay_whole", "&amp;&#8203;&nbsp;&", "&amp;&#8203;&nbsp;&"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(HelpBodyHtml, SafeBodyHtmlCase, testing::ValuesIn(kBodyCases),
                         [](const testing::TestParamInfo<TBodyCase>& info) { return std::string(info.param.name); });

} // namespace
