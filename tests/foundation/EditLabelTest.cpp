// Text fields with their key filters, the integer field, and labels.

#include "tests/support/ControlTestSupport.h"
#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelElIntegerEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelScrollbaredElEdit.h"
#include "foundation/controls/lib_ElEdit.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <QClipboard>
#include <QFontMetrics>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace testing_controls;

namespace {

// A shown field with the float filter and Enter as the apply key.
struct FloatField {
    // Declared first and so destroyed last: filter was built with a pointer to it, and edit is its
    // child widget, which the host deletes itself.
    QWidget host;
    TConvertElEditToFloatEdit filter{&host};
    TElEdit* edit = new TElEdit(&host);
    // Counts the calls of OnExit, whether they come from the Enter key or from the loss of focus.
    int applied = 0;

    // The exit handler captures this, so a FloatField has to stay where it was built and must not
    // be copied. Focus is set only after the host is shown, so that the field starts out like one
    // the user has clicked into.
    FloatField() {
        edit->OnKeyPress = filter.Handler();
        edit->OnKeyDown = ConvertEditEnterKey;
        edit->OnExit = [this](QObject*) { ++applied; };
        ShowExposed(host);
        edit->setFocus();
    }
};

} // namespace

// Each row gives the keys and the text they must leave. In "-4,5e2" the minus sign, the comma and
// the letter are dropped, which leaves 4, 5 and 2 as "452"; the point is the separator the filter
// lets in.
TEST(KeyFilters, FloatFieldTakesDigitsAndOneSeparator) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"12.5", "12.5"},
        {"1.2.3", "1.23"}, // a second separator is ignored
        {"-4,5e2", "452"},
        {"abc", ""},
    };
    // A new field for each row, since a point left by an earlier row would make the next one count
    // as a second separator.
    for (const auto& c : cases) {
        FloatField f;
        QTest::keyClicks(f.edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(f.edit->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
}

// Unlike the float filter this one refuses the point as well: of "4x-2.7 9" only 4, 2, 7 and 9
// remain. The host is not shown here, as keyClicks sends its events straight to the widget.
TEST(KeyFilters, IntegerFilterTakesDigitsOnly) {
    QWidget host;
    TConvertElEditToIntegerEdit filter(&host);
    auto* edit = new TElEdit(&host);
    edit->OnKeyPress = filter.Handler();
    QTest::keyClicks(edit, QStringLiteral("4x-2.7 9"));
    EXPECT_EQ(edit->text(), QStringLiteral("4279"));
}

// The key filter sees editing keys too and must let them through. Two deletions turn "3.75" into
// "3.", so a text that ends in the separator is a state the field has to accept.
TEST(KeyFilters, BackspaceStillDeletes) {
    FloatField f;
    QTest::keyClicks(f.edit, QStringLiteral("3.75"));
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    EXPECT_EQ(f.edit->text(), QStringLiteral("3."));
}

// Of the clipboard text the filter keeps 1, the first point, 5 and 7, and drops the letters, the
// second point and the line break. Both ways to paste, the shortcut and the direct call, have to
// give the same result.
TEST(KeyFilters, PastedTextPassesTheFilterLikeTypedText) {
    FloatField f;
    QApplication::clipboard()->setText(QStringLiteral("1a.5.x7\n"));
    QTest::keyClick(f.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.edit->text(), QStringLiteral("1.57"));
    // Emptied first, because the point already in the field would make the filter drop the one in
    // the pasted text.
    f.edit->clear();
    f.edit->PasteFiltered(); // the context menu's paste
    EXPECT_EQ(f.edit->text(), QStringLiteral("1.57"));
}

// Qt reports the main Return key and the keypad's Enter as two different keys, and
// ConvertEditEnterKey has to treat them alike. Each press runs OnExit once, so handlers that apply
// a value on exit also serve the Enter key.
TEST(KeyFilters, EnterAppliesWithoutLeavingTheField) {
    FloatField f;
    QTest::keyClicks(f.edit, QStringLiteral("2.5"));
    QTest::keyClick(f.edit, Qt::Key_Return);
    EXPECT_EQ(f.applied, 1);
    QTest::keyClick(f.edit, Qt::Key_Enter);
    EXPECT_EQ(f.applied, 2);
    EXPECT_EQ(f.edit->text(), QStringLiteral("2.5")); // nothing typed, nothing left
}

// A field applies its value on OnExit, so the reason for the focus change decides whether it runs.
// Tab and mouse mean the user went on to another control and count; a change of window or an
// opening popup does not.
TEST(KeyFilters, TheFieldIsLeftForAnotherControlNotWhenItsWindowGoes) {
    FloatField f;
    // The event is made by hand, so no second control or window is needed. sendEvent delivers it
    // before it returns, which is why the event may live on the stack and the count can be checked
    // right after.
    const auto loseFocus = [&](Qt::FocusReason reason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(f.edit, &out);
    };
    loseFocus(Qt::ActiveWindowFocusReason); // another window, or the window closing
    loseFocus(Qt::PopupFocusReason);
    EXPECT_EQ(f.applied, 0);
    loseFocus(Qt::TabFocusReason);
    loseFocus(Qt::MouseFocusReason);
    EXPECT_EQ(f.applied, 2);
}

// The columns are the text set, the two limits, the number AsInteger returns and the text left
// afterwards. Text that is no number reads as 0 and is replaced by "0", while an empty text reads
// as the value nearest to 0 within the limits, such as 5 for 5 to 100, and stays empty.
TEST(IntegerEdit, ReadingBringsTheTextIntoTheRange) {
    const struct {
        const char* text;
        int min, max;
        int value;
        const char* shown;
    } cases[] = {
        {"250", 0, 100, 100, "100"},
        {"42", 0, 100, 42, "42"},
        {"", 5, 100, 5, ""}, // an empty field keeps its empty text
        {"", 0, 100, 0, ""},
        {"abc", 0, 100, 0, "0"},
        {"99999999999999999999999", 0, 255, 255, "255"}, // beyond any number: the nearest bound
        {"-99999999999999999999999", 3, 255, 3, "3"},
        {"50", 80, 20, 80, "80"}, // crossed limits: MinValue wins
    };
    // The limits are opened wide before the text is set and narrowed afterwards, so the row's text
    // meets the row's own limits and not the defaults. setText brings in letters that typing would
    // not. AsInteger is called before the text is compared, as reading may rewrite it.
    for (const auto& c : cases) {
        TVelElIntegerEdit edit;
        edit.SetMaxValue(1000000);
        edit.SetMinValue(-1000000);
        edit.setText(QString::fromUtf8(c.text));
        edit.SetMaxValue(c.max);
        edit.SetMinValue(c.min);
        EXPECT_EQ(edit.AsInteger(), c.value) << c.text;
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << c.text;
    }
}

// No limits are set at first, so this also fixes the defaults of 0 and 100: -5 becomes 0 and 500
// becomes 100.
TEST(IntegerEdit, WritingHoldsTheValueToTheLimits) {
    TVelElIntegerEdit edit;
    edit.SetAsInteger(-5);
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
    edit.SetAsInteger(500);
    EXPECT_EQ(edit.text(), QStringLiteral("100"));
    edit.SetAsInteger(37);
    EXPECT_EQ(edit.text(), QStringLiteral("37"));
    edit.SetMaxValue(20); // a limit below the number pulls it in
    EXPECT_EQ(edit.text(), QStringLiteral("20"));
}

// Typing "-1a2" leaves "12" and pasting "3.4" adds "34", which gives "1234"; one Backspace makes
// it 123. The upper limit is raised beforehand, since the default of 100 would pull such a number
// in.
TEST(IntegerEdit, TakesDigitsOnlyTypedOrPasted) {
    QWidget host;
    auto* edit = new TVelElIntegerEdit(&host);
    edit->SetMaxValue(100000);
    ShowExposed(host);
    QTest::keyClicks(edit, QStringLiteral("-1a2"));
    QApplication::clipboard()->setText(QStringLiteral("3.4"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("1234"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->AsInteger(), 123);
}

// The picture is a chessboard of single pixels: tiled from the panel's corner, a pixel is "a"
// where x + y is even. The field at (5, 3) therefore starts on an "a", and a background cut from
// the wrong place by one pixel would swap the two colours.
TEST(MakeEditTransparent, FieldShowsThePanelBehindIt) {
    QWidget host;
    auto* panel = new TVelCImage(&host);
    panel->SetBounds(0, 0, 40, 20);
    panel->SetPicture(Pic({"ab", "ba"}));
    panel->SetTile(true);
    auto* edit = new TElEdit(panel);
    edit->SetBounds(5, 3, 20, 12);
    edit->SetBorder(false);
    ShowExposed(host);
    MakeEditTransparent(edit);
    // The size is asserted, not just expected, because the pixel reads below need a picture that
    // is really there.
    ASSERT_EQ(edit->Background().Size(), QSize(20, 12));
    // The field's picture holds the tiles under its place, in step with the panel.
    EXPECT_EQ(edit->Background().Pixel(0, 0), edit->Background().Pixel(1, 1));
    EXPECT_EQ(edit->Background().Pixel(0, 0), RGBColor(10, 200, 10)); // (5, 3) of the panel is an "a"
    EXPECT_TRUE(edit->isVisible());
    const QImage shot = Shot(&host);
    // Points of the host, not of the field: 6 + 4 is even and gives "a", 7 + 4 is odd and gives
    // "b". Both lie inside the field, so they show that it paints its background on screen.
    EXPECT_EQ(At(shot, 6, 4), ColorOf('a'));
    EXPECT_EQ(At(shot, 7, 4), ColorOf('b'));
}

// Tags and entities in a caption are shown as they are written, so a file name that holds them
// stays readable. The width is measured with the label's own font, set before the caption.
TEST(Label, CaptionIsPlainTextWithLineBreaks) {
    TVelElHTMLLabel label;
    label.setFont(SkinFont(-12));
    label.SetCaption(QStringLiteral("<b>report&amp;1.txt</b>"));
    const QFontMetrics metrics(label.font());
    EXPECT_EQ(label.DisplayText(), QStringLiteral("<b>report&amp;1.txt</b>"));
    EXPECT_EQ(label.width(), metrics.boundingRect(QStringLiteral("<b>report&amp;1.txt</b>")).width());
    const int oneLine = label.height();
    // The pair of carriage return and line feed counts as one break: the height doubles and does
    // not triple.
    label.SetCaption(QStringLiteral("Make Background\r\nSeamless"));
    EXPECT_EQ(label.DisplayText(), QStringLiteral("Make Background\nSeamless"));
    EXPECT_EQ(label.height(), 2 * oneLine);
}

TEST(Label, WrappedLabelKeepsItsWidthAndGrowsDownwards) {
    TVelElHTMLLabel label;
    label.SetWordWrap(true);
    label.resize(80, 10);
    label.SetCaption(QStringLiteral("a long text that cannot fit on one line of eighty pixels"));
    EXPECT_EQ(label.width(), 80);
    // In whole pixels, more than 3h - 1 means at least 3h: with a line height of 15, 45 passes and
    // 44 fails.
    EXPECT_GT(label.height(), 3 * QFontMetrics(label.font()).height() - 1);
}

// The label sizes itself again when a margin changes, with no new caption needed: 7 + 5 adds 12
// pixels.
TEST(Label, MarginsWidenTheLabelAndMoveTheText) {
    TVelElHTMLLabel label;
    label.SetCaption(QStringLiteral("Sounds On"));
    const int plain = label.width();
    label.SetMarginLeft(7);
    label.SetMarginRight(5);
    EXPECT_EQ(label.width(), plain + 12);
}

// The label hands hovering and clicks on to its focus control. The group index together with
// AllowAllUp lets the button stay down after one click and come up again with the next.
TEST(Label, ClickingTheLabelOfASwitchToggles) {
    QWidget host;
    auto* toggle = new TVelImgBtn(&host);
    toggle->SetBounds(0, 0, 20, 20);
    toggle->SetPicResource(QStringLiteral("CHECKBOXBRBUTTON"));
    toggle->SetGroupIndex(3);
    toggle->SetAllowAllUp(true);
    auto* label = new TVelElHTMLLabel(&host);
    label->SetBounds(30, 0, 80, 20);
    label->SetCaption(QStringLiteral("Sounds On"));
    label->SetFocusControl(toggle);
    int clicks = 0;
    toggle->OnClick = [&](QObject*) { ++clicks; };
    ShowExposed(host);

    Enter(label);
    EXPECT_EQ(toggle->Face(), bfOver); // hovering the label shows the switch's hover face
    Click(label, {20, 5});
    EXPECT_TRUE(toggle->Down());
    // A click on the label must reach OnClick once, not once for the label and again for the
    // button.
    EXPECT_EQ(clicks, 1);
    Click(label, {20, 5});
    EXPECT_FALSE(toggle->Down());
    Leave(label);
    EXPECT_EQ(toggle->Face(), bfNormal);
}

TEST(ScrollbaredEdit, OwnerDrawsThePartsItTakesOver) {
    QWidget host;
    auto* edit = new TVelScrollbaredElEdit(&host);
    edit->SetBounds(0, 0, 120, 60);
    QStringList lines;
    // Forty lines are far more than 60 pixels can show, which brings up the vertical bar.
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("line %1").arg(i);
    edit->SetText(lines.join(QLatin1Char('\n')));
    QList<TElScrollBarPart> asked;
    // The handler is asked for each part as it is painted. Clearing defaultDraw stops the normal
    // drawing of that part; for the others it is left as it came, so they keep their usual look.
    edit->OnDrawPart = [&](QObject* sender, QPainter& canvas, QRect rect, TElScrollBarPart part, bool, bool, bool,
                           bool& defaultDraw) {
        EXPECT_EQ(sender, edit);
        asked << part;
        if (part == TElScrollBarPart::sbpThumb) {
            canvas.fillRect(rect, QColor(ColorOf('a')));
            defaultDraw = false;
        }
    };
    ShowExposed(host);
    QScrollBar* bar = edit->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // The parts are collected while the bar paints, so asked is checked only after this shot.
    // Repeated painting may add a part more than once, hence the tests for contents and not for an
    // exact list.
    const QImage shot = Shot(bar);
    EXPECT_TRUE(asked.contains(TElScrollBarPart::sbpThumb));
    EXPECT_TRUE(asked.contains(TElScrollBarPart::sbpRightArrow));
    // The option is filled by hand because QScrollBar keeps its own initStyleOption protected.
    // Range, position and page step together decide where the style puts the thumb, and its centre
    // must show the colour the handler painted.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    EXPECT_EQ(At(shot, thumb.center().x(), thumb.center().y()), ColorOf('a'));
}
