// The views of help-page elements: border styles pixel by pixel, mitred
// corners, which picture a button shows while hovered, pressed or always down,
// its hand cursor and the link it follows on the press, and when a picture
// spares its parent painting behind it.

#include "HelpSiteFixture.h"
#include "storage/help/HelpElementViews.h"

#include "foundation/pictures/VelPNG.h"
#include "platform/Color.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr QRgb kSide = qRgb(200, 100, 40);
// Differs from plain black and from every shade of kSide used below, so a line left unpainted can
// be told from one painted black.
constexpr QRgb kBackground = qRgb(1, 2, 3);

// The borders of a frame on a w x h canvas.
QImage Borders(const TLFrame& frame, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    DrawElementBorders(frame, painter, w, h);
    return image;
}

TLBorder Side(uint8_t style, int size) {
    TLBorder border;
    border.Style = style;
    border.Size = size;
    border.Color = FromQColor(QColor(kSide));
    return border;
}

// The colour of the lines of one side at the middle of the canvas, outer line first.
std::vector<QRgb> TopLines(const QImage& image, int n) {
    std::vector<QRgb> lines;
    // pixel() gives RGB32 colours with the alpha byte set, while the shades to compare with hold
    // just the three colour bytes; the mask makes the two comparable.
    for (int i = 0; i < n; ++i)
        lines.push_back(image.pixel(image.width() / 2, i) & 0xFFFFFF);
    return lines;
}
// Counts rows from the last one upwards, so index 0 is the outer line here too and one table can
// describe both sides in the same direction.
std::vector<QRgb> BottomLines(const QImage& image, int n) {
    std::vector<QRgb> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back(image.pixel(image.width() / 2, image.height() - 1 - i) & 0xFFFFFF);
    return lines;
}

constexpr QRgb C = kSide & 0xFFFFFF;
constexpr QRgb K = 0x000000;
constexpr QRgb B = kBackground & 0xFFFFFF;
// Three quarters of each channel, 150, 75 and 30. The channels of kSide divide by four without
// remainder, so the exact comparison does not depend on how the drawing code rounds.
constexpr QRgb Q = (200 * 3 / 4) << 16 | (100 * 3 / 4) << 8 | (40 * 3 / 4);
constexpr QRgb D = (200 / 2) << 16 | (100 / 2) << 8 | (40 / 2);

} // namespace

TEST(HelpElementBorders, EachStyleColorsTheOuterAndInnerLinesOfEachSide) {
    struct Case {
        uint8_t style;
        int size;
        std::vector<QRgb> top;
        std::vector<QRgb> bottom;
    };
    // Each row lists the lines from the outside in. An odd width gives the extra line to the outer
    // part: style 3 at width 5 has three outer and two inner lines, and style 2 at width 4 has two
    // lines, a gap and one line. Styles 4 to 6 swap their light and dark between top and bottom,
    // and style 7 leaves the background showing.
    const std::vector<Case> cases = {
        {1, 2, {C, C}, {C, C}},
        {2, 1, {C}, {C}},
        {2, 3, {C, B, C}, {C, B, C}},
        {2, 4, {C, C, B, C}, {C, C, B, C}},
        {3, 5, {K, K, K, C, C}, {C, C, C, K, K}},
        {4, 2, {Q, D}, {D, Q}},
        {5, 2, {K, D}, {C, Q}},
        {6, 2, {Q, C}, {D, K}},
        {7, 2, {B, B}, {B, B}},
    };
    for (const Case& c : cases) {
        TLFrame frame;
        // Borders count from 1, with 1 the top and 3 the bottom. The left and right sides stay
        // unset, and the lines are read at the middle column, away from the corners.
        frame.Border(1) = Side(c.style, c.size);
        frame.Border(3) = Side(c.style, c.size);
        const QImage image = Borders(frame, 40, 30);
        EXPECT_EQ(TopLines(image, c.size), c.top) << "style " << int(c.style) << " width " << c.size;
        EXPECT_EQ(BottomLines(image, c.size), c.bottom) << "style " << int(c.style) << " width " << c.size;
    }
}

TEST(HelpElementBorders, LinesMeetTheNeighbouringSideMitred) {
    // Each line of the top starts further in by the left width over the top width, 2 / 4 = 0.5
    // pixel, which slants the seam between the two sides.
    TLFrame frame;
    frame.Border(1) = Side(1, 4); // top
    frame.Border(4) = Side(4, 2); // left, in the darker shades
    const QImage image = Borders(frame, 20, 20);
    // The left side is drawn before the top, which paints over it from its
    // start offsets 0, 0.5, 1 and 1.5, rounded to 0, 0, 1 and 2.
    const int expectedStart[] = {0, 0, 1, 2};
    for (int i = 0; i < 4; ++i) {
        int first = 0;
        // The left side is painted in the shades Q and D, so the first pixel of colour C on a line
        // is where the top begins. The scan relies on each of the four lines holding such a pixel.
        while ((image.pixel(first, i) & 0xFFFFFF) != C)
            ++first;
        EXPECT_EQ(first, expectedStart[i]) << "line " << i;
        // The top's end point (the last pixel of the line) is not painted.
        EXPECT_NE(image.pixel(19, i) & 0xFFFFFF, C);
    }
    // Below the top the left side shows its own shades.
    EXPECT_EQ(image.pixel(0, 10) & 0xFFFFFF, Q);
    EXPECT_EQ(image.pixel(1, 10) & 0xFFFFFF, D);
}

class HelpButtonViewTest : public testing::Test {
protected:
    TLButton& Button(bool alwaysDown = false) {
        TLButton& button = CreateElement<TLButton>(site.Page());
        TLFrame& frame = button.ChangeFrame();
        frame.Width = 40;
        frame.Height = 30;
        TLButtonSettings& settings = button.ChangeButton();
        // These settings make the pressed picture a brighter one, which is what lets the tests
        // tell it from the normal picture by comparing grey values.
        settings.ClickBumpOrBright = true;
        settings.ClickBright = true;
        settings.ClickBrightValue = 60;
        settings.AlwaysDown = alwaysDown;
        settings.Link = QStringLiteral("1|Page|2");
        return button;
    }
    TLButtonView& View(TLButton& button) {
        TLButtonView* view = CreateButtonView(&page, button);
        view->show();
        view->LoadPictures();
        return *view;
    }
    // grab() paints the widget at the time of the call, even with no window on screen, so each
    // call reflects the current hover state. For a button of 40 x 30 the pixel read is (20, 15).
    static QRgb Centre(QWidget& view) { return view.grab().toImage().pixel(view.width() / 2, view.height() / 2); }
    // sendEvent delivers before it returns, so the view's state can be checked on the next line
    // without running an event loop, wherever the real pointer is.
    static void Enter(QWidget& view) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&view, &enter);
    }
    static void Leave(QWidget& view) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&view, &leave);
    }

    HelpSiteFixture site;
    // Declared after the site and so destroyed before it: widgets parented to the page are gone
    // while the site still exists.
    QWidget page;
};

TEST_F(HelpButtonViewTest, HoverShowsThePressedPictureAndTheHandCursor) {
    TLButtonView& view = View(Button());
    page.resize(100, 100);
    // Taken before the pointer enters, as the measure for both the brighter hovered picture and
    // the return to normal after leaving.
    const QRgb normal = Centre(view);
    Enter(view);
    EXPECT_TRUE(view.Hovered());
    EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
    const QRgb hovered = Centre(view);
    EXPECT_GT(qGray(hovered), qGray(normal)) << "the pressed picture is brighter";
    Leave(view);
    EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Centre(view), normal);
}

TEST_F(HelpButtonViewTest, AlwaysDownShowsThePressedPictureAndKeepsTheDefaultCursor) {
    // The two buttons differ in AlwaysDown alone, so a difference in brightness can come from
    // nothing else in their settings.
    TLButton& down = Button(true);
    TLButton& up = Button(false);
    TLButtonView& downView = View(down);
    TLButtonView& upView = View(up);
    Enter(downView);
    EXPECT_EQ(downView.cursor().shape(), Qt::ArrowCursor);
    EXPECT_GT(qGray(Centre(downView)), qGray(Centre(upView)));
}

TEST_F(HelpButtonViewTest, AButtonHoldingAnotherViewShowsItsNormalPictureWhileHovered) {
    TLButton& button = Button();
    TLButtonView& view = View(button);
    const QRgb normal = Centre(view);
    auto* nested = new QWidget(&view);
    // Two pixels in the corner keep clear of the centre that Centre reads, so the colour compared
    // is the button's own picture and not the nested widget.
    nested->setGeometry(0, 0, 2, 2);
    Enter(view);
    EXPECT_EQ(Centre(view), normal);
}

TEST_F(HelpButtonViewTest, ThePressFollowsTheLinkAndClicks) {
    TLButtonView& view = View(Button());
    QStringList followed;
    int clicks = 0;
    view.LinkHandler = [&](const QString& link) { followed << link; };
    view.OnClick = [&] { ++clicks; };
    // A press with no release after it: both the link and the click must already have happened by
    // then, and once each.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    EXPECT_EQ(followed, QStringList{QStringLiteral("1|Page|2")});
    EXPECT_EQ(clicks, 1);
}

TEST_F(HelpButtonViewTest, OnlyAPlainPictureSparesItsParentPaintingBehindIt) {
    TLImage& image = CreateElement<TLImage>(site.Page());
    TLImageView* view = CreateImageView(&page, image);
    EXPECT_TRUE(view->IsUndecorated());
    image.ChangeFrame().Margin(2) = 1;
    EXPECT_FALSE(view->IsUndecorated());
    // The margin goes back to 0 first, so that the shadow alone accounts for the second refusal.
    // The same view is asked throughout, so its answer has to follow later changes to the element.
    image.ChangeFrame().Margin(2) = 0;
    image.ChangePicture().Shadow = true;
    EXPECT_FALSE(view->IsUndecorated());
}

namespace {

// A page that gives its views a small pixel budget.
class BudgetedPage : public QWidget, public TLViewBackdrop {
public:
    // The page is both the parent widget of the views and their backdrop. Its budgets are public
    // so that the tests can read what the pictures left over.
    explicit BudgetedPage(int64_t pixels) : budget(pixels), m_tile(1, 1, 24) {}
    const TFastDIB& WallpaperTile() const override { return m_tile; }
    THelpPixelBudget& PixelBudget() override { return budget; }
    THelpTextBudget& TextBudget() override { return textBudget; }
    THelpPixelBudget budget;
    THelpTextBudget textBudget;

private:
    TFastDIB m_tile;
};

// Pictures of 40 x 30 with a source of 16 x 16 each.
class HelpPictureBudgetTest : public testing::Test {
protected:
    // The source file has to be on disk before LoadPictures runs, and its name carries the
    // element's number, so each picture in a test needs a number of its own.
    TLImageView& Picture(BudgetedPage& page, int number) {
        TLImage& image = CreateElement<TLImage>(site.Page());
        image.SetNumber(number);
        image.ChangeFrame().Width = 40;
        image.ChangeFrame().Height = 30;
        image.ChangePicture().SourceExt = QStringLiteral(".png");
        TFastDIB source(16, 16, 32);
        // The low byte of the fill colour is red. In the pixels' memory red is the third byte,
        // which is why the test below looks at index 2.
        source.FillColor(0x0000FF);
        SavePngFile(source, site.PagePath(QStringLiteral("i%1op.png").arg(HelpNumberText(number))));
        TLImageView* view = CreateImageView(&page, image);
        view->show();
        view->LoadPictures();
        return *view;
    }
    static constexpr int64_t kComposed = 40 * 30;
    static constexpr int64_t kSource = 16 * 16;

    HelpSiteFixture site;
};

TEST_F(HelpPictureBudgetTest, PicturesBeyondThePagesPixelsAreNotShown) {
    // 1200 + 256 + 600 = 2056 pixels. The first picture takes 1200 for its composed image and 256
    // for its source and leaves 600, too few for the second's 1200. The refused picture must not
    // use up any of the 600.
    BudgetedPage page(kComposed + kSource + kComposed / 2);
    TLImageView& first = Picture(page, 1);
    EXPECT_TRUE(first.ShowsPicture());
    EXPECT_EQ(first.Composed().Width(), 40);
    EXPECT_EQ(first.Composed().PixelAt(20, 15)[2], 255) << "the red source, stretched";
    EXPECT_EQ(page.budget.Left(), kComposed / 2);
    TLImageView& second = Picture(page, 2);
    EXPECT_FALSE(second.ShowsPicture());
    EXPECT_EQ(second.Composed().Width(), 1);
    EXPECT_FALSE(second.IsUndecorated()) << "what lies behind shows instead";
    EXPECT_EQ(page.budget.Left(), kComposed / 2);
}

TEST_F(HelpPictureBudgetTest, ASourceBeyondWhatIsLeftIsTheGreyStandIn) {
    // 2400 + 256 + 128 = 2784 pixels. The first picture leaves 1328; the second's composed image
    // takes 1200 of them, and the remaining 128 do not cover its source of 256. So it is shown in
    // grey, and the source is not charged.
    BudgetedPage page(2 * kComposed + kSource + kSource / 2);
    Picture(page, 1);
    TLImageView& second = Picture(page, 2);
    EXPECT_TRUE(second.ShowsPicture());
    const uint8_t* p = second.Composed().PixelAt(20, 15);
    EXPECT_EQ(std::vector<int>({p[0], p[1], p[2]}), std::vector<int>({128, 128, 128}));
    EXPECT_EQ(page.budget.Left(), kSource / 2);
}

} // namespace
