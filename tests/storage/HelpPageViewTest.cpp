// The page view and its text views, offscreen: texts taller than their boxes
// grow and push what lies below them down, pictures holding them grow, the
// page grows and its file is rewritten; scrolling by scroller and wheel; the
// wallpaper aligned behind texts; bodies scaled to the screen; the dashed
// outline of an empty text; links followed from a text; the page's bytes
// shared by its texts.

#include "HelpSiteFixture.h"
#include "storage/help/HelpBodyViews.h"
#include "storage/help/HelpPageView.h"

#include "foundation/controls/VelScrollbar.h"
#include "platform/Color.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class HelpPageViewTest : public testing::Test {
protected:
    HelpPageViewTest() {
        holder.resize(400, 300);
        scroller = new TVelCustomScroller(&holder);
        // The wheel test depends on this step: one notch moves the page by three of them.
        scroller->SetStep(10);
    }
    // Runs before the members are destroyed, so the page view goes while the holder, the scroller
    // and the site it was made from still exist.
    ~HelpPageViewTest() override { DestroyPageView(); }

    TLImage& Picture(int left, int top, int width, int height) {
        TLImage& image = CreateElement<TLImage>(site.Page());
        TLFrame& frame = image.ChangeFrame();
        frame.Left = left;
        frame.Top = top;
        frame.Width = width;
        frame.Height = height;
        return image;
    }
    TLText& Text(int left, int top, int width, int height, const QString& html) {
        TLText& text = CreateElement<TLText>(site.Page());
        TLFrame& frame = text.ChangeFrame();
        frame.Left = left;
        frame.Top = top;
        frame.Width = width;
        frame.Height = height;
        // A null string means that no body file is written at all, which is how a test gets an
        // empty text; an empty but non-null string would still write a file. The path is cut to
        // the part after its last slash, the file name WriteRaw is given.
        if (!html.isNull())
            site.WriteRaw(TextBodyPath(text).section(QLatin1Char('/'), -1), html.toUtf8());
        return text;
    }
    TLPageView& Show() {
        TLPageView* view = CreatePageView(&holder, scroller, 0, 0, 400, 300, site.Page());
        holder.show();
        return *view;
    }
    // Finds a view by the identity of its element. findChildren searches all levels, so a text
    // inside a picture is found as well.
    static TLElementView& ViewOf(TLPageView& page, TLElement& element) {
        for (TLElementView* view : page.findChildren<TLElementView*>())
            if (&view->Element() == &element)
                return *view;
        // A reference cannot stand for a missing view, so the test ends here with the exception.
        throw std::runtime_error("no view");
    }

    HelpSiteFixture site;
    QWidget holder;
    TVelCustomScroller* scroller;
};

QString LongText() {
    return QStringLiteral("<p>") + QStringLiteral("Words that wrap over many lines of a narrow box. ").repeated(8) +
           QStringLiteral("</p>");
}

} // namespace

TEST_F(HelpPageViewTest, AGrowingViewPushesTheViewsBelowItDownInTurn) {
    // The first picture grows from 40 to 70 and reaches the second at 50, which moves to 70 and
    // now ends at 110. That covers the third's top at 100, so it moves to 110. The last picture
    // starts at x 150, right of the others' edge at 100, and so is not reached though its rows
    // overlap.
    TLImage& first = Picture(0, 0, 100, 40);
    TLImage& second = Picture(0, 50, 100, 40);
    TLImage& third = Picture(0, 100, 100, 40);
    TLImage& aside = Picture(150, 45, 100, 40);
    TLPageView& page = Show();
    ExtendDown(&ViewOf(page, first), 70);
    EXPECT_EQ(ViewOf(page, first).height(), 70);
    EXPECT_EQ(ViewOf(page, second).y(), 70);
    EXPECT_EQ(ViewOf(page, third).y(), 110);
    EXPECT_EQ(third.Frame().Top, 110) << "the element keeps its view's place";
    EXPECT_EQ(ViewOf(page, aside).y(), 45) << "a view beside the growing one stays";
}

TEST_F(HelpPageViewTest, ATextTallerThanItsBoxGrowsAndThePageFileIsRewritten) {
    site.Page().Height = 300;
    TLText& text = Text(10, 10, 100, 20, LongText());
    TLImage& below = Picture(10, 40, 100, 40);
    TLPageView& page = Show();
    TLElementView& view = ViewOf(page, text);
    // The cast is unchecked and holds because the element is a text; a picture's view must not be
    // cast this way.
    auto& body = static_cast<TLBodyView&>(view);
    EXPECT_GT(view.height(), 60);
    EXPECT_EQ(view.height(), body.NeededHeight());
    // The picture ends up exactly at the text's lower edge, without the gap of 10 pixels it had
    // before.
    EXPECT_EQ(ViewOf(page, below).y(), view.y() + view.height());
    EXPECT_EQ(site.Page().Height, PageExtent(site.Page()).Height);
    EXPECT_TRUE(site.Read(QStringLiteral("page.lx")).contains("page-height=" + QByteArray::number(site.Page().Height)));
}

TEST_F(HelpPageViewTest, ATextInsideAPictureGrowsThePicture) {
    TLImage& picture = Picture(0, 0, 200, 60);
    // This margin is kept free below the text: the picture's new height is the text's bottom plus
    // these 4 pixels. A text at 5 that grew to 200 would need a picture of 209.
    picture.ChangeFrame().Margin(3) = 4;
    TLText& text = CreateChildElement<TLText>(picture);
    text.ChangeFrame().Left = 5;
    text.ChangeFrame().Top = 5;
    text.ChangeFrame().Width = 80;
    text.ChangeFrame().Height = 20;
    site.WriteRaw(TextBodyPath(text).section(QLatin1Char('/'), -1), LongText().toUtf8());
    TLPageView& page = Show();
    TLElementView& textView = ViewOf(page, text);
    // The text's view lies within the picture's, so its y is already measured from the picture's
    // top.
    EXPECT_EQ(ViewOf(page, picture).height(), 4 + textView.y() + textView.height());
    EXPECT_EQ(picture.Frame().Height, ViewOf(page, picture).height());
}

TEST_F(HelpPageViewTest, ALongPageScrollsByScrollerAndWheel) {
    Picture(0, 0, 100, 500);
    TLPageView& page = Show();
    EXPECT_TRUE(scroller->isVisibleTo(&holder));
    EXPECT_EQ(scroller->Max(), page.height() - 300);
    // An angle delta of -120 is one notch towards the user. It scrolls by three steps of 10, so
    // the page view itself moves to y -30.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&page, &wheel);
    EXPECT_EQ(page.y(), -30);
    // An absolute position that replaces the wheel's 30, so the page stands at -100 and not at
    // -130.
    scroller->SetPosition(100);
    EXPECT_EQ(page.y(), -100);
}

TEST_F(HelpPageViewTest, AShortPageFillsTheVisibleAreaWithoutAScroller) {
    Picture(0, 0, 100, 200);
    TLPageView& page = Show();
    // The content ends at 200, but the page is stretched to the 300 pixels of the visible area.
    EXPECT_EQ(page.height(), 300);
    EXPECT_FALSE(scroller->isVisibleTo(&holder));
}

TEST_F(HelpPageViewTest, AnEmptyTextShowsADashedOutline) {
    TLText& text = Text(10, 10, 80, 30, QString());
    TLPageView& page = Show();
    auto& body = static_cast<TLBodyView&>(ViewOf(page, text));
    const QImage image = body.Editor().grab().toImage();
    // Dashes along every edge, the page's colour inside.
    const auto blackAlong = [&](auto pixelAt, int length) {
        int black = 0;
        for (int i = 0; i < length; ++i)
            black += (pixelAt(i) & 0xFFFFFF) == 0;
        return black;
    };
    const int w = image.width(), h = image.height();
    // More than a third black but not all of it tells dashes from both a missing and a solid line.
    // The left and right edges below are just checked for some black.
    for (int black : {blackAlong([&](int x) { return image.pixel(x, 0); }, w),
                      blackAlong([&](int x) { return image.pixel(x, h - 1); }, w)}) {
        EXPECT_GT(black, w / 3);
        EXPECT_LT(black, w);
    }
    EXPECT_GT(blackAlong([&](int y) { return image.pixel(0, y); }, h), 0);
    EXPECT_GT(blackAlong([&](int y) { return image.pixel(w - 1, y); }, h), 0);
    EXPECT_EQ(image.pixel(w / 2, h / 2), ToQColor(site.Page().Color).rgb());
}

TEST_F(HelpPageViewTest, TheTextsOfAPageShareItsBudgetOfBytes) {
    // Each a little over a third of the page's bytes: the third is beyond them.
    const QString body = QStringLiteral("word ").repeated(int(kMaxHelpPageTextBytes / 3 / 5) + 1);
    // With a limit of 1500 bytes, for instance, the word would repeat 1500 / 3 / 5 + 1 = 101 times
    // and make 505 bytes. Two bodies take 1010, and the 490 left are too few for the third.
    TLText& first = Text(0, 0, 300, 20, body);
    TLText& second = Text(0, 30, 300, 20, body);
    TLText& third = Text(0, 60, 300, 20, body);
    TLPageView& page = Show();
    // The return type is spelled out because a lambda would otherwise return the editor by value,
    // and widgets cannot be copied.
    const auto bodyOf = [&](TLText& text) -> TLBodyEditor& {
        return static_cast<TLBodyView&>(ViewOf(page, text)).Editor();
    };
    EXPECT_FALSE(bodyOf(first).IsEmptyDocument());
    EXPECT_FALSE(bodyOf(second).IsEmptyDocument());
    EXPECT_TRUE(bodyOf(third).IsEmptyDocument()) << "shown as a text that cannot be read";
}

// Bodies whose structure Qt's copy of a document cannot take (a list in a
// list in a list beside a table, from a damaged or hostile site): the page
// shows them, and measures how narrow they go, without such a copy.
TEST_F(HelpPageViewTest, ABodyOfListsAndTablesAmissIsShownAndMeasured) {
    TLText& text = Text(0, 0, 200, 40, QStringLiteral("<olol><ul><li'x\"><table>kquote>f"));
    TLPageView& page = Show();
    auto& body = static_cast<TLBodyView&>(ViewOf(page, text));
    // This call must come before the check of the text width, which is about the state that
    // measuring leaves the document in.
    EXPECT_GT(body.MinimumSize().width(), 0);
    EXPECT_EQ(body.Editor().Document().textWidth(), body.Editor().width() - kBodyRightMargin)
        << "laid out at the view's width again";
}

TEST_F(HelpPageViewTest, ALinkInATextIsFollowedOnThePress) {
    TLText& text = Text(0, 0, 200, 40, QStringLiteral("<p><a href=\"1|Next|2\">Next page</a></p>"));
    TLPageView& page = Show();
    QStringList followed;
    page.LinkHandler = [&](const QString& link) { followed << link; };
    auto& body = static_cast<TLBodyView&>(ViewOf(page, text));
    // The point has to lie on the words of the link, which begin at the text's upper left. The
    // press goes to the editor, yet the handler that must receive the link is the page's.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 8), QPointF(10, 8), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&body.Editor(), &press);
    EXPECT_EQ(followed, QStringList{QStringLiteral("1|Next|2")});
}

TEST(HelpBodyViews, TheWallpaperTileIsAlignedToTheEditorsPlaceOnThePage) {
    QImage tile(50, 50, QImage::Format_RGB32);
    tile.fill(Qt::white);
    tile.setPixel(0, 0, qRgb(255, 0, 0));
    // A view at (37, 20) with its editor at (3, 3): the tile lies at (-40, -23)
    // and its neighbours, so its first pixel shows at (10, 27).
    const QImage aligned = AlignedWallpaperTile(tile, 40, 23);
    // With a tile of 50, the offsets 40 and 23 put its first pixel at 50 - 40 = 10 and 50 - 23 =
    // 27.
    EXPECT_EQ(aligned.pixel(10, 27), qRgb(255, 0, 0));
    EXPECT_EQ(aligned.pixel(0, 0), qRgb(255, 255, 255));
    // Offsets that are whole multiples of the tile's size leave the tile as it was.
    EXPECT_EQ(AlignedWallpaperTile(tile, 50, 100).pixel(0, 0), qRgb(255, 0, 0));
}

TEST(HelpBodyViews, ABodyMadeAt96PixelsPerInchKeepsItsPixelHeightOnA120Screen) {
    QTextDocument document;
    document.setHtml(QStringLiteral("<p><span style=\"font-size:12pt\">Twelve</span></p>"));
    ScaleDocumentFonts(document, 96, 120);
    // 12 * 96 / 120 is 9.6, and the size expected is the whole number 10. In pixels that is 16
    // before and about 16.7 after, so the height is kept to within the rounding.
    EXPECT_EQ(document.begin().begin().fragment().charFormat().fontPointSize(), 10.0);
}
