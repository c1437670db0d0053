// A whole skinned window: its shape follows its pictures and every resize.
// The screenshots test saves a picture of every control in each state to the
// build folder (screenshots/), to be looked at.

#include "SkinShowcase.h"
#include "foundation/controls/ElEdit.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelElIntegerEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/lib_Draws.h"
#include "foundation/controls/lib_ElEdit.h"
#include "tests/support/ControlTestSupport.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/ScreenGrab.h"
#include "tests/support/Screenshots.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <gtest/gtest.h>

using namespace testing_controls;

TEST(SkinShowcase, WindowTakesItsShapeAndFollowsResizes) {
    SkinShowcaseWindow window;
    ShowExposed(window);
    ASSERT_EQ(window.size(), QSize(433, 265));
    const QRegion shape = window.mask();
    // These are the outermost pixels of the four corners: for a width of 433 the last column is
    // 432. The points below lie on the edges and in the middle, where the shape has to stay whole.
    for (QPoint cut : {QPoint(0, 0), QPoint(432, 0), QPoint(0, 264), QPoint(432, 264)})
        EXPECT_FALSE(shape.contains(cut)) << cut.x() << "," << cut.y();
    for (QPoint kept : {QPoint(10, 0), QPoint(216, 0), QPoint(216, 132), QPoint(0, 132), QPoint(422, 264)})
        EXPECT_TRUE(shape.contains(kept)) << kept.x() << "," << kept.y();

    // Showing the window may already have run the layout, so only the difference counts: one
    // SetBounds has to give exactly one run.
    const int runs = window.LayoutRuns();
    window.SetBounds(window.x(), window.y(), 520, 320);
    EXPECT_EQ(window.LayoutRuns(), runs + 1);
    EXPECT_EQ(window.Header()->width(), 520);
    // The bottom frame keeps its height of 50 and moves down to 320 - 50 = 270.
    EXPECT_EQ(window.Bottom()->geometry(), QRect(0, 270, 520, 50));
    const QRegion bigger = window.mask();
    for (QPoint cut : {QPoint(519, 0), QPoint(0, 319), QPoint(519, 319)})
        EXPECT_FALSE(bigger.contains(cut)) << cut.x() << "," << cut.y();
    // Columns 519 and 470 lie beyond the old width of 433, so these two points fail if the mask
    // was not rebuilt for the new size.
    EXPECT_TRUE(bigger.contains(QPoint(519, 160)));
    EXPECT_TRUE(bigger.contains(QPoint(470, 0)));
}

TEST(SkinShowcase, LampsBreathe) {
    SkinShowcaseWindow window;
    ShowExposed(window);
    window.LeftAnimation().Start();
    EXPECT_TRUE(window.LeftAnimation().Running());
    const QImage first = window.LeftLamp()->Pic().Image();
    // Ticking by hand moves the animation on without waiting for its 300 ms interval.
    window.LeftAnimation().Tick();
    window.LeftAnimation().Tick();
    EXPECT_NE(window.LeftLamp()->Pic().Image(), first);
}

// --- screenshots -------------------------------------------------------------

namespace {

const QColor kPale(224, 240, 255);
const QColor kNavy(50, 69, 96);
const QColor kDesktop(118, 128, 140);

void Save(const QImage& image, const QString& name) {
    const QString path = ScreenshotPath(name);
    // A fatal assertion leaves only this function, so the caller goes on to its next picture; it
    // also requires the function to return void.
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

// A host with a plain background on which controls are put.
struct Stage {
    // Controls are created as children of host, so they are deleted together with the stage.
    QWidget host;
    explicit Stage(QSize size, QColor background) {
        host.resize(size);
        host.setAutoFillBackground(true);
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, background);
        host.setPalette(pal);
    }
    // The qualifier is needed because inside the struct the plain name Shot finds this method and
    // not the helper.
    QImage Shot() { return testing_controls::Shot(&host); }
};

// Sets a button into a state: 0 normal, 1 mouse over, 2 pressed, 3 down
// (latched), 4 down with the mouse over it.
void PutInState(TVelFacedButton* b, int state) {
    // The group settings come before SetDown, since they are what lets the button latch. State 4
    // passes through here and then through the mouse-over step below; state 3 stops after this
    // block.
    if (state >= 3) {
        b->SetGroupIndex(99);
        b->SetAllowAllUp(true);
        b->SetDown(true);
    }
    if (state == 1 || state == 4)
        Enter(b);
    // The mouse enters before it presses, as a real pointer would. No release follows, so the
    // button is still pressed when the picture is taken.
    if (state == 2) {
        Enter(b);
        Press(b);
    }
}

QImage Labelled(const QImage& image, const QString& title) {
    // The title strip takes 22 rows on top, so an image 100 high comes back 122 high with its
    // content shifted down by 22. Code that reads fixed positions has to do so before labelling.
    QImage out(image.width(), image.height() + 22, QImage::Format_RGB32);
    out.fill(QColor(40, 44, 52));
    QPainter p(&out);
    p.setPen(QColor(230, 236, 244));
    p.setFont(SkinFont(-12, true));
    p.drawText(QRect(6, 0, image.width() - 6, 20), Qt::AlignVCenter | Qt::AlignLeft, title);
    p.drawImage(0, 22, image);
    return out;
}

QImage ThreeStateButtons() {
    const QStringList families = {QStringLiteral("CHECKBOXBRBUTTON"), QStringLiteral("SELECTBRBUTTON"),
                                  QStringLiteral("MESSAGE_CLOSE"), QStringLiteral("MESSAGE_BACK"),
                                  QStringLiteral("MESSAGE_FORWARD")};
    const QStringList states = {QStringLiteral("normal"), QStringLiteral("over"), QStringLiteral("pressed"),
                                QStringLiteral("down"), QStringLiteral("down+over")};
    // Each half holds five state columns of 56 pixels plus 20 spare, so the sheet is 600 wide;
    // five families of 52 plus 30 for the headings make it 290 high. The test below cuts cells out
    // with the same numbers, so change both together.
    QImage sheet(2 * (states.size() * 56 + 20), families.size() * 52 + 30, QImage::Format_RGB32);
    sheet.fill(QColor(40, 44, 52));
    QPainter p(&sheet);
    p.setFont(SkinFont(-11, true));
    p.setPen(QColor(230, 236, 244));
    for (int half = 0; half < 2; ++half) {
        const QColor ground = half == 0 ? kPale : kNavy;
        for (int s = 0; s < states.size(); ++s)
            p.drawText(half * (states.size() * 56 + 20) + 10 + s * 56, 18, states[s]);
        for (int f = 0; f < families.size(); ++f)
            for (int s = 0; s < states.size(); ++s) {
                // A new stage for each cell keeps one button's mouse or latch state from leaking
                // into the next picture.
                Stage stage(QSize(52, 48), ground);
                auto* b = new TVelImgBtn(&stage.host);
                b->SetAutoSize(true);
                b->SetPicResource(families[f]);
                b->SetCropped(true);
                // Centring reads the button's own size, so it comes after auto-size and the
                // picture are set. A button 20 wide lands at (52 - 20) / 2 = 16.
                b->move((52 - b->width()) / 2, (48 - b->height()) / 2);
                ShowExposed(stage.host);
                PutInState(b, s);
                // Half 1, family 2, state 3 goes to x = 300 + 8 + 168 = 476 and y = 26 + 104 =
                // 130.
                p.drawImage(half * (states.size() * 56 + 20) + 8 + s * 56, 26 + f * 52, stage.Shot());
            }
    }
    return sheet;
}

QString CaptionFor(const QString& family) {
    // No prefix here is the start of another, so the order of the tests does not matter. Families
    // that match none of them get the short caption at the end.
    if (family.startsWith(QLatin1String("MIDDLE")))
        return QStringLiteral("Select\r\nImage");
    if (family.startsWith(QLatin1String("BIG")))
        return QStringLiteral("Choose\r\nTemplate\r\n");
    if (family.startsWith(QLatin1String("SIZEUP")))
        return QStringLiteral("Zoom In");
    if (family.startsWith(QLatin1String("SIZEDOWN")))
        return QStringLiteral("Zoom Out");
    if (family.startsWith(QLatin1String("ADDPANEL")))
        return QStringLiteral("Address Book");
    if (family.startsWith(QLatin1String("COMMON")))
        return QStringLiteral("Error");
    return QStringLiteral("Accept");
}

QImage SizableButtons() {
    const QStringList families = SkinFamilies::SizableButtons();
    constexpr int cell = 160, width = 140;
    // The image needs its final height before painting starts, so the row heights are summed
    // first. Tiles 24 and 44 high would give 30 + 36 + 56 = 122. The drawing loop below steps y by
    // the same h + 12.
    int height = 30;
    for (const QString& f : families)
        height += GetResourcePicture(f + QStringLiteral("_TILE")).Height() + 12;
    QImage sheet(3 * cell + 170, height, QImage::Format_RGB32);
    sheet.fill(QColor(40, 44, 52));
    QPainter p(&sheet);
    p.setFont(SkinFont(-11, true));
    p.setPen(QColor(230, 236, 244));
    const QStringList states = {QStringLiteral("normal"), QStringLiteral("over"), QStringLiteral("pressed")};
    for (int s = 0; s < 3; ++s)
        p.drawText(170 + s * cell, 18, states[s]);
    int y = 28;
    for (const QString& family : families) {
        const int h = GetResourcePicture(family + QStringLiteral("_TILE")).Height();
        p.drawText(QRect(6, y, 160, h), Qt::AlignVCenter, family);
        for (int s = 0; s < 3; ++s) {
            Stage stage(QSize(cell - 8, h + 8), kPale);
            auto* b = new TVelHorzSizableImgBtn(&stage.host);
            b->SetPicResource(family);
            b->SetCropped(true);
            b->setFont(SkinFont(-13, true));
            b->SetFontColor(RGBColor(50, 69, 96));
            b->SetCaption(CaptionFor(family));
            // This shorter prefix catches both the SIZEUP and the SIZEDOWN families, which
            // CaptionFor tells apart.
            if (family.startsWith(QLatin1String("SIZE"))) {
                b->SetTextUseMargins(true);
                b->SetTextMargins(22, 0, 0, 0);
            }
            // The button sits at x = (152 - 140) / 2 = 6, with 4 free rows above and below it in a
            // stage h + 8 high.
            b->SetBounds((cell - 8 - width) / 2, 4, width, h);
            ShowExposed(stage.host);
            PutInState(b, s);
            // Drawing the stage 4 rows higher cancels the button's offset inside it, so the
            // button's top lines up with the family name at y.
            p.drawImage(170 + s * cell, y - 4, stage.Shot());
        }
        y += h + 12;
    }
    return sheet;
}

// The label is placed by position only, with no bounds given. It is returned so that a caller can
// tie it to a control, as the first switch of the film panel does; the parent owns it.
TVelElHTMLLabel* Text(QWidget* parent, const QString& caption, QPoint at, int size = -13) {
    auto* label = new TVelElHTMLLabel(parent);
    label->setFont(SkinFont(size, true));
    label->SetFontColor(RGBColor(50, 69, 96));
    label->SetCaption(caption);
    label->move(at);
    return label;
}

// A film panel with the controls a step panel carries.
QImage FilmPanel() {
    // The stage leaves 8 pixels of navy on each side of the film: 8 + 687 + 8 = 703 and 8 + 114 +
    // 8 = 130.
    Stage stage(QSize(703, 130), kNavy);
    auto* film = new TVelTripleCImage(&stage.host);
    film->SetAutoSize(true);
    film->SetPicResource(QStringLiteral("FILM"));
    film->SetBounds(8, 8, 687, 114);

    auto* sw = new TVelImgBtn(film);
    sw->SetPicResource(QStringLiteral("CHECKBOXBRBUTTON"));
    sw->SetBounds(18, 18, 20, 20);
    sw->SetCropped(true);
    sw->SetGroupIndex(2);
    sw->SetAllowAllUp(true);
    sw->SetDown(true);
    Text(film, QStringLiteral("Make Background\r\nSeamless"), QPoint(44, 17))->SetFocusControl(sw);
    auto* sw2 = new TVelImgBtn(film);
    sw2->SetPicResource(QStringLiteral("CHECKBOXBRBUTTON"));
    sw2->SetBounds(18, 62, 20, 20);
    sw2->SetCropped(true);
    Text(film, QStringLiteral("Stretch image\r\nto the whole card"), QPoint(44, 61));

    auto* mm = new TVelImgBtn(film);
    mm->SetPicResource(QStringLiteral("SELECTBRBUTTON"));
    mm->SetBounds(190, 20, 20, 20);
    mm->SetCropped(true);
    // Both unit buttons are in group 4 and neither allows all up, so they work as a pair of which
    // one is down. The switch above has a group to itself and allows all up, so it can be turned
    // off again.
    mm->SetGroupIndex(4);
    mm->SetDown(true);
    Text(film, QStringLiteral("millimeter"), QPoint(216, 21));
    auto* inch = new TVelImgBtn(film);
    inch->SetPicResource(QStringLiteral("SELECTBRBUTTON"));
    inch->SetBounds(190, 50, 20, 20);
    inch->SetCropped(true);
    inch->SetGroupIndex(4);
    Text(film, QStringLiteral("inch"), QPoint(216, 51));

    Text(film, QStringLiteral("Width:"), QPoint(190, 84), -12);
    auto* width = new TElEdit(film);
    width->setFont(SkinFont(-13));
    width->SetBounds(240, 80, 64, 22);
    width->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The field keeps this object's handler, so filter stays in scope until after the shot. Being
    // declared after stage, it is destroyed before the host and the field.
    TConvertElEditToFloatEdit filter(&stage.host);
    width->OnKeyPress = filter.Handler();
    width->SetText(QStringLiteral("89.0"));
    Text(film, QStringLiteral("mm"), QPoint(310, 84), -12);

    auto* middle = new TVelHorzSizableImgBtn(film);
    middle->SetPicResource(QStringLiteral("MIDDLEBRBUTTON"));
    middle->setFont(SkinFont(-13, true));
    middle->SetFontColor(RGBColor(50, 69, 96));
    middle->SetCaption(QStringLiteral("Select\r\nImage"));
    middle->SetBounds(360, 14, 110, 44);
    middle->SetCropped(true);
    auto* big = new TVelHorzSizableImgBtn(film);
    big->SetPicResource(QStringLiteral("BIGBRBUTTON"));
    big->setFont(SkinFont(-13, true));
    big->SetFontColor(RGBColor(50, 69, 96));
    big->SetCaption(QStringLiteral("Choose\r\nTemplate\r\n"));
    big->SetBounds(486, 14, 130, 56);
    big->SetCropped(true);
    auto* accept = new TVelHorzSizableImgBtn(film);
    accept->SetPicResource(QStringLiteral("SMALLBRBUTTON"));
    accept->setFont(SkinFont(-13, true));
    accept->SetFontColor(RGBColor(50, 69, 96));
    accept->SetCaption(QStringLiteral("Accept"));
    accept->SetBounds(360, 74, 110, 24);
    accept->SetCropped(true);
    auto* eyedropper = new TVelHorzSizableImgBtn(film);
    eyedropper->SetPicResource(QStringLiteral("SMALLBRBUTTON2"));
    eyedropper->setFont(SkinFont(-13, true));
    eyedropper->SetFontColor(RGBColor(50, 69, 96));
    eyedropper->SetCaption(QStringLiteral("Eyedropper"));
    eyedropper->SetBounds(486, 80, 130, 24);
    eyedropper->SetCropped(true);

    // The field's transparency and the mouse-over state of Accept are applied once the window is
    // exposed and before the shot, so both are in the picture.
    ShowExposed(stage.host);
    MakeEditTransparent(width);
    Enter(accept);
    return stage.Shot();
}

QImage HintFrame() {
    const QString text = QStringLiteral("Restore repeated fragment\nto original size");
    QFont font = SkinFont(-14, true);
    // The measuring uses the same font, text and wrap flag as the drawing below, so the lines
    // break alike. Width is limited to 300, while the zero height lets the result grow downwards.
    // A text of 180 by 34 would give a frame of 194 by 40 in an image of 234 by 80.
    const QRect measured = QFontMetrics(font).boundingRect(QRect(0, 0, 300, 0), Qt::TextWordWrap, text);
    const int w = measured.width() + 14, h = measured.height() + 6;
    QImage image(w + 40, h + 40, QImage::Format_RGB32);
    image.fill(kPale);
    QPainter p(&image);
    p.translate(20, 20);
    const auto part = [](const char* suffix) {
        return GetResourcePicture(SkinFamilies::kHint + QLatin1String(suffix));
    };
    // The hint window is shaped by its corners: show that shape.
    QImage frame(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the frame pieces are drawn.
    frame.fill(Qt::transparent);
    {
        // The inner block ends this painter before the finished frame is drawn into the image
        // below.
        QPainter f(&frame);
        DrawNinePartFrame(f, w, h, part("_LEFTTOP"), part("_TOP"), part("_RIGHTTOP"), part("_LEFT"), part("_CENTER"),
                          part("_RIGHT"), part("_LEFTBOTTOM"), part("_BOTTOM"), part("_RIGHTBOTTOM"));
        f.setFont(font);
        f.setPen(Qt::black);
        f.drawText(QRect(6, 2, w - 6, h - 2), Qt::TextWordWrap, text);
    }
    // The shape starts as the whole frame and loses the key-coloured runs of the four corner
    // pictures. The right and lower corners are placed 6 pixels from the far edges: with w = 194
    // the right ones start at x = 188.
    QRegion shape(0, 0, w, h);
    CutKeyColorRuns(part("_LEFTTOP"), kKeyColor, 0, 0, shape);
    CutKeyColorRuns(part("_RIGHTTOP"), kKeyColor, w - 6, 0, shape);
    CutKeyColorRuns(part("_LEFTBOTTOM"), kKeyColor, 0, h - 6, shape);
    CutKeyColorRuns(part("_RIGHTBOTTOM"), kKeyColor, w - 6, h - 6, shape);
    // The painter is already translated by 20, so the shape can stay in the frame's own
    // coordinates.
    p.setClipRegion(shape);
    p.drawImage(0, 0, frame);
    return image;
}

// A scroll bar drawn from its family's pictures: arrows, track, a long thumb.
QImage ScrollBar(const QString& family, bool vertical, int length, int hot) {
    const auto pic = [&](const char* member) { return GetResourcePicture(family + QLatin1String(member)); };
    const TPicture back = pic("_BACKGROUND");
    // The bar is as thick as its background picture: the width counts for a vertical bar, the
    // height for a horizontal one.
    const int thick = vertical ? back.Width() : back.Height();
    QImage bar(vertical ? thick : length, vertical ? length : thick, QImage::Format_RGB32);
    QPainter p(&bar);
    // Tiles start at the top left corner, and the last ones are cut off by the edge of the image.
    for (int y = 0; y < bar.height(); y += back.Height())
        for (int x = 0; x < bar.width(); x += back.Width())
            p.drawImage(x, y, back.Image());
    // Only the first arrow follows hot: 1 is mouse over, 2 is pressed, anything else is at rest.
    // Horizontal bars use the same UP and DOWN names for their left and right ends.
    const TPicture prev = hot == 1 ? pic("_UP_BUTTON_OVER") : hot == 2 ? pic("_UP_BUTTON_PRESS") : pic("_UP_BUTTON");
    const TPicture next = pic("_DOWN_BUTTON");
    p.drawImage(0, 0, prev.Image());
    // The second arrow sits flush with the far end: one 16 high in a bar of 150 starts at 134.
    p.drawImage(vertical ? 0 : length - next.Width(), vertical ? length - next.Height() : 0, next.Image());
    // The thumb takes the middle third. A length of 150 gives start 50 and thumb 50, so it ends at
    // 100; the division drops any remainder.
    const int start = length / 3, thumb = length / 3;
    const TPicture top = pic("_SLIDER_TOP"), bottom = pic("_SLIDER_BOTTOM"), bg = pic("_SLIDER_BG");
    const TPicture mark = pic("_SLIDER_MAIN");
    p.save();
    // The last background tile can run past the thumb. With tiles of 16 they start at 50, 66, 82
    // and 98, and the clip cuts the last one at 100. The restore afterwards lifts the clip before
    // the end pieces are drawn.
    p.setClipRect(vertical ? QRect(0, start, thick, thumb) : QRect(start, 0, thumb, thick));
    for (int at = start; at < start + thumb; at += vertical ? bg.Height() : bg.Width())
        p.drawImage(vertical ? 0 : at, vertical ? at : 0, bg.Image());
    p.restore();
    p.drawImage(vertical ? 0 : start, vertical ? start : 0, top.Image());
    const int end = start + thumb - (vertical ? bottom.Height() : bottom.Width());
    p.drawImage(vertical ? 0 : end, vertical ? end : 0, bottom.Image());
    // The middle mark is optional, and a family without one skips this step. A mark 10 high on the
    // thumb from 50 to 100 is centred at 50 + 40 / 2 = 70.
    if (!mark.IsEmpty()) {
        const int at = start + (thumb - (vertical ? mark.Height() : mark.Width())) / 2;
        p.drawImage(vertical ? 0 : at, vertical ? at : 0, mark.Image());
    }
    return bar;
}

QImage ScrollBars() {
    QImage sheet(760, 230, QImage::Format_RGB32);
    sheet.fill(kPale);
    QPainter p(&sheet);
    int x = 10;
    for (const QString& family : SkinFamilies::ScrollBars()) {
        // This pass takes the families starting with V and the one named exactly SCROLL; the
        // second pass takes those starting with H. A family with any other name is not drawn.
        if (!family.startsWith(QLatin1Char('V')) && family != QLatin1String("SCROLL"))
            continue;
        // The bar is drawn once for each state of its first arrow. Three steps of 26 plus the gap
        // of 12 put the families 90 pixels apart.
        for (int hot = 0; hot < 3; ++hot) {
            p.drawImage(x, 10, ScrollBar(family, true, 150, hot));
            x += 26;
        }
        x += 12;
    }
    // The vertical bars end at 10 + 150 = 160, so the horizontal row starts 10 pixels below them.
    int y = 170;
    x = 10;
    for (const QString& family : SkinFamilies::ScrollBars()) {
        if (!family.startsWith(QLatin1Char('H')))
            continue;
        p.drawImage(x, y, ScrollBar(family, false, 170, 0));
        x += 185;
    }
    p.drawImage(740 - 16, 10, GetResourcePicture(QStringLiteral("SCROLL_BR_WORK_WINDOW_UGOLOK")).Image());
    p.drawImage(740 - 16, 40, GetResourcePicture(QStringLiteral("SLIDER")).Image());
    return sheet;
}

QImage EditsAndLabels() {
    Stage stage(QSize(520, 120), kPale);
    QWidget& host = stage.host;
    Text(&host, QStringLiteral("Empty"), QPoint(10, 12), -12);
    auto* empty = new TElEdit(&host);
    empty->SetBounds(90, 8, 120, 24);
    Text(&host, QStringLiteral("Text"), QPoint(10, 46), -12);
    auto* filled = new TElEdit(&host);
    filled->setFont(SkinFont(-13));
    filled->SetBounds(90, 42, 120, 24);
    filled->SetText(QStringLiteral("Brindle Workshop"));
    // Start 8 and length 8 select exactly the second word, so the picture shows selected and plain
    // text side by side.
    filled->setSelection(8, 8);
    Text(&host, QStringLiteral("R, G, B"), QPoint(10, 80), -12);
    for (int i = 0; i < 3; ++i) {
        auto* channel = new TVelElIntegerEdit(&host);
        channel->setFont(SkinFont(-13));
        // The limit is set before the value; 160, 200 and 239 all lie within it.
        channel->SetMaxValue(255);
        channel->SetBounds(90 + i * 42, 76, 36, 24);
        channel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        channel->SetAsInteger(i == 0 ? 160 : i == 1 ? 200 : 239);
    }
    // This label is not switched to HTML, so its tags and ampersand go in as plain text, in
    // contrast to the SetIsHTML(true) label further down.
    auto* plain = Text(&host, QStringLiteral("A file name: <b>card&1.txt</b>"), QPoint(240, 12), -13);
    (void)plain;
    auto* wrapped = new TVelElHTMLLabel(&host);
    wrapped->setFont(SkinFont(-13, true));
    wrapped->SetFontColor(RGBColor(50, 69, 96));
    wrapped->SetWordWrap(true);
    wrapped->SetBounds(240, 40, 260, 20);
    wrapped->SetCaption(
        QStringLiteral("An error occurred while opening one of the image files.\r\nReplace this image in Step III."));
    auto* html = new TVelElHTMLLabel(&host);
    html->setFont(SkinFont(-13));
    html->SetFontColor(RGBColor(50, 69, 96));
    html->SetIsHTML(true);
    html->SetCaption(QStringLiteral("Rich: <b>bold</b> and <i>italic</i>"));
    html->move(240, 92);
    ShowExposed(host);
    // Focus and activation both come before Process(), so the shot is taken of a focused field in
    // an active window.
    filled->setFocus();
    QApplication::setActiveWindow(&host);
    Process();
    return stage.Shot();
}

QImage Cursors() {
    // The width is meant for three cursors at steps of 60. A fourth would start at x = 194 of 200
    // and be cut off.
    QImage sheet(3 * 60 + 20, 2 * 50 + 10, QImage::Format_RGB32);
    sheet.fill(kPale);
    QPainter p(&sheet);
    // The lower half turns navy, so each cursor is seen on a light and on a dark ground. The hot
    // spot is marked on the light copy only.
    p.fillRect(0, 55, sheet.width(), 55, kNavy);
    int x = 14;
    for (const QString& name : SkinFamilies::Cursors()) {
        const QCursor cursor = LoadSkinCursor(name);
        p.drawPixmap(x, 10, cursor.pixmap());
        p.drawPixmap(x, 65, cursor.pixmap());
        p.setPen(Qt::red);
        p.drawPoint(x + cursor.hotSpot().x(), 10 + cursor.hotSpot().y());
        x += 60;
    }
    return sheet;
}

} // namespace

TEST(SkinShowcase, ScreenshotsOfEveryControlInEachState) {
    struct Shot {
        QString file;
        QString title;
        QImage image;
    };
    std::vector<Shot> shots;
    shots.push_back({QStringLiteral("threestate_buttons.png"),
                     QStringLiteral("Three-state buttons on pale and on navy"), ThreeStateButtons()});
    shots.push_back({QStringLiteral("sizable_buttons.png"), QStringLiteral("Sizable buttons"), SizableButtons()});
    shots.push_back({QStringLiteral("film_panel.png"), QStringLiteral("Film panel with its controls"), FilmPanel()});

    SkinShowcaseWindow window;
    ShowExposed(window);
    shots.push_back({QStringLiteral("message_window.png"), QStringLiteral("Skinned window, shaped by its pictures"),
                     OnDesktop(&window, kDesktop)});
    QImage lamps(4 * 88, 2 * 46, QImage::Format_RGB32);
    lamps.fill(QColor(40, 44, 52));
    {
        QPainter p(&lamps);
        // Frame names count from 1 and columns from 0, hence frame - 1. Each cell is 88 by 46 with
        // the lamp 4 pixels in, which puts the second row at 46 + 4 = 50.
        for (int frame = 1; frame <= 4; ++frame) {
            p.drawImage((frame - 1) * 88 + 4, 4,
                        GetResourcePicture(SkinFamilies::kLeftLamp + QString::number(frame)).Keyed());
            p.drawImage((frame - 1) * 88 + 4, 50,
                        GetResourcePicture(SkinFamilies::kRightLamp + QString::number(frame)).Keyed());
        }
    }
    shots.push_back({QStringLiteral("lamp_frames.png"), QStringLiteral("Lamp frames 1 to 4"), lamps});
    // The first picture of this window is already stored as an image, so resizing the same window
    // does not change it.
    window.SetBounds(window.x(), window.y(), 560, 330);
    shots.push_back({QStringLiteral("message_window_resized.png"), QStringLiteral("The same window resized"),
                     OnDesktop(&window, kDesktop)});
    window.hide();

    shots.push_back({QStringLiteral("hint.png"), QStringLiteral("Hint frame"), HintFrame()});
    shots.push_back({QStringLiteral("scroll_bars.png"), QStringLiteral("Scroll bar families"), ScrollBars()});
    shots.push_back({QStringLiteral("edits_labels.png"), QStringLiteral("Fields and labels"), EditsAndLabels()});
    shots.push_back({QStringLiteral("cursors.png"), QStringLiteral("Cursors (red dot: hot spot)"), Cursors()});

    // Each picture shows something, and each button's states differ from its
    // rest state (mouse over, pressed).
    for (const Shot& shot : shots) {
        // A null image has width and height 0 and fails the size checks; one that is a single flat
        // colour fails the colour count.
        EXPECT_GE(shot.image.width(), 80) << shot.file.toStdString();
        EXPECT_GE(shot.image.height(), 40) << shot.file.toStdString();
        EXPECT_GE(DistinctColors(shot.image), 8) << shot.file.toStdString() << " is blank";
    }
    // This relies on the three-state sheet being pushed first, and on running before the labelling
    // loop, which would shift each cell down by 22 rows.
    const QImage& buttons = shots.front().image;
    for (int half = 0; half < 2; ++half)
        for (int family = 0; family < 5; ++family) {
            const auto cell = [&](int state) {
                // The cut repeats the layout of ThreeStateButtons: half 1, family 4, state 2 is
                // read from x = 300 + 8 + 112 = 420 and y = 26 + 208 = 234, exactly one 52 by 48
                // stage.
                return buttons.copy(half * (5 * 56 + 20) + 8 + state * 56, 26 + family * 52, 52, 48);
            };
            // Only mouse over and pressed are compared with the rest state; the two latched states
            // are drawn but not checked here.
            for (int state : {1, 2})
                EXPECT_GT(DifferentPixels(cell(0), cell(state)), 0)
                    << "button " << family << " on ground " << half << ": state " << state << " looks at rest";
        }

    int width = 0, height = 0;
    for (Shot& shot : shots) {
        // The labelled picture replaces the bare one, so the sizes summed below include the title
        // strip. The sheet is as wide as the widest picture, with 8 rows after each.
        shot.image = Labelled(shot.image, shot.title);
        Save(shot.image, shot.file);
        width = std::max(width, shot.image.width());
        height += shot.image.height() + 8;
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(40, 44, 52));
    QPainter p(&sheet);
    int y = 0;
    for (const Shot& shot : shots) {
        p.drawImage(0, y, shot.image);
        y += shot.image.height() + 8;
    }
    // The painter would otherwise stay active on the sheet until the test ends, so it is finished
    // before the file is written.
    p.end();
    Save(sheet, QStringLiteral("showcase.png"));
    EXPECT_TRUE(QFile::exists(ScreenshotPath(QStringLiteral("showcase.png"))));
}

// On a real X11 display (run under xvfb-run with QT_QPA_PLATFORM=xcb) the
// window region shapes the window itself: what lies outside it is the desktop.
TEST(SkinOnX11, ShapedWindowOnScreen) {
    // The skip leaves the test at once, so nothing below runs on other platforms.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X11 display (xvfb-run with QT_QPA_PLATFORM=xcb)";
    SkinShowcaseWindow window;
    // The offset leaves room above and to the left for the desktop sample 10 pixels out and for
    // the 20 pixel border of the saved crops.
    window.move(40, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The position is read after the window is exposed, because a window manager may have placed
    // it elsewhere than asked.
    const QPoint origin = window.mapToGlobal(QPoint(0, 0));
    // The desktop's colour is not known in advance, so it is read from each grab, 10 pixels
    // outside the window's top left corner.
    const auto desktopAt = [&](const QImage& grab) { return ScreenPixel(grab, origin - QPoint(10, 10)); };
    // Both conditions are needed: before the window appears, its corner already matches the
    // desktop, so only the changed middle shows that it has been drawn.
    const QImage before = GrabScreenWhen([&](const QImage& grab) {
        return ScreenPixel(grab, origin) == desktopAt(grab) &&
               ScreenPixel(grab, origin + QPoint(216, 132)) != desktopAt(grab);
    });
    // The crop adds 20 pixels of desktop on every side: 473 by 305 for the window of 433 by 265.
    Save(before.copy(QRect(origin - QPoint(20, 20), window.size() + QSize(40, 40))),
         QStringLiteral("x11_message_window.png"));
    // From here on the desktop colour is fixed, and the wait after the resize compares against it.
    const QRgb desktop = At(before, origin.x() - 10, origin.y() - 10);
    EXPECT_EQ(At(before, origin.x(), origin.y()), desktop); // the cut corner shows the desktop
    EXPECT_NE(At(before, origin.x() + 216, origin.y() + 132), desktop);

    window.SetBounds(window.x(), window.y(), 520, 320);
    // Point (519, 319) is outside the old window and shows the desktop even before the resize, so
    // it cannot signal the change. Point (519, 160) was outside too but now lies on the right
    // border, and its new colour shows that the larger shape is on screen.
    const QImage after = GrabScreenWhen([&](const QImage& grab) {
        return ScreenPixel(grab, origin + QPoint(519, 319)) == desktop &&
               ScreenPixel(grab, origin + QPoint(519, 160)) != desktop;
    });
    Save(after.copy(QRect(origin - QPoint(20, 20), window.size() + QSize(40, 40))),
         QStringLiteral("x11_message_window_resized.png"));
    // The wait returns only a picture, so these two checks on the same points decide whether the
    // resized shape was reached.
    EXPECT_EQ(At(after, origin.x() + 519, origin.y() + 319), desktop);
    EXPECT_NE(At(after, origin.x() + 519, origin.y() + 160), desktop);
}
