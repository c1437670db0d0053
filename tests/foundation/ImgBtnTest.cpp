// Three-state picture buttons, groups and the button animation.

#include "tests/support/ControlTestSupport.h"
#include "foundation/controls/VelAnimationForButton.h"
#include "foundation/controls/VelIconImgBtn.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace testing_controls;

namespace {

// A shown host with one 10 x 10 button whose faces are plain colours:
// normal "a", over "b", pressed "c".
struct ButtonHost {
    // Must stay ahead of the button: members are initialised in the order declared, and the button
    // takes this widget as its parent. The host also deletes it.
    QWidget host;
    TVelImgBtn* button = new TVelImgBtn(&host);
    int clicks = 0;
    int doubleClicks = 0;

    ButtonHost() {
        host.resize(60, 40);
        button->SetBounds(5, 5, 10, 10);
        button->SetPic(Solid(10, 10, 'a'));
        button->SetPicUp(Solid(10, 10, 'b'));
        button->SetPicDown(Solid(10, 10, 'c'));
        // The handlers hold this object's address, so a ButtonHost has to stay where it was made.
        button->OnClick = [this](QObject*) { ++clicks; };
        button->OnDblClick = [this](QObject*) { ++doubleClicks; };
        ShowExposed(host);
    }
};

// Sets no over face, so a hovered button of this kind shows its normal one. Groups form among
// buttons with the same parent and index, hence the shared parent passed in.
TVelImgBtn* GroupButton(QWidget* parent, int x, int group) {
    auto* b = new TVelImgBtn(parent);
    b->SetBounds(x, 0, 10, 10);
    b->SetPic(Solid(10, 10, 'a'));
    b->SetPicDown(Solid(10, 10, 'c'));
    b->SetGroupIndex(group);
    return b;
}

} // namespace

TEST(ImgBtn, FacesFollowTheMouse) {
    ButtonHost h;
    TVelImgBtn* b = h.button;
    EXPECT_EQ(b->Face(), bfNormal);
    Enter(b);
    EXPECT_EQ(b->Face(), bfOver);
    Press(b);
    EXPECT_EQ(b->Face(), bfDown);
    // Leaving with the button held shows the normal face, coming back the pressed one.
    Move(b, {30, 2}, Qt::LeftButton);
    EXPECT_EQ(b->Face(), bfNormal);
    Move(b, {3, 3}, Qt::LeftButton);
    EXPECT_EQ(b->Face(), bfDown);
    Release(b, {3, 3});
    // The pointer is still inside after the release, so the button goes to its over face and not
    // straight to normal.
    EXPECT_EQ(b->Face(), bfOver);
    // Leaving and coming back with the button held neither loses the click nor adds one.
    EXPECT_EQ(h.clicks, 1);
    Leave(b);
    EXPECT_EQ(b->Face(), bfNormal);
}

TEST(ImgBtn, ReleasingOutsideRaisesNoClick) {
    ButtonHost h;
    Enter(h.button);
    Press(h.button);
    // (40, 20) is outside the 10 x 10 button. The release there must still end the press, or the
    // button would stay pressed with no click to show for it.
    Move(h.button, {40, 20}, Qt::LeftButton);
    Release(h.button, {40, 20});
    EXPECT_EQ(h.clicks, 0);
    EXPECT_FALSE(h.button->Pressed());
    EXPECT_EQ(h.button->Face(), bfNormal);
}

TEST(ImgBtn, ReleaseAfterDoubleClickClicksAgain) {
    ButtonHost h;
    Click(h.button);
    DoubleClick(h.button);
    // Qt sends press, release, double-click, release for a double-click. The second release counts
    // as a click of its own, hence 2 clicks beside 1 double-click.
    Release(h.button);
    EXPECT_EQ(h.clicks, 2);
    EXPECT_EQ(h.doubleClicks, 1);
}

TEST(ImgBtn, MissingOverOrPressedFaceFallsBackToNormal) {
    ButtonHost h;
    // An empty picture means that the face is missing. Face() then reports bfNormal, not merely
    // paints the normal picture.
    h.button->SetPicUp(TPicture());
    Enter(h.button);
    EXPECT_EQ(h.button->Face(), bfNormal);
    h.button->SetPicDown(TPicture());
    Press(h.button);
    EXPECT_EQ(h.button->Face(), bfNormal);
}

TEST(ImgBtn, ResizingAHoveredButtonShowsTheNormalFace) {
    ButtonHost h;
    Enter(h.button);
    ASSERT_EQ(h.button->Face(), bfOver);
    // No leave event is sent here: the change of size alone resets the face.
    h.button->resize(12, 12);
    EXPECT_EQ(h.button->Face(), bfNormal);
}

TEST(ImgBtn, PlainButtonNeverStaysDown) {
    ButtonHost h;
    // The button was given no group index, and without one a request to stay down is ignored, from
    // code as well as by a click.
    h.button->SetDown(true);
    EXPECT_FALSE(h.button->Down());
    Click(h.button);
    EXPECT_FALSE(h.button->Down());
}

TEST(ImgBtnGroup, OneButtonDownAndItStaysDownWithoutAllowAllUp) {
    QWidget host;
    TVelImgBtn* first = GroupButton(&host, 0, 1);
    TVelImgBtn* second = GroupButton(&host, 20, 1);
    TVelImgBtn* other = GroupButton(&host, 40, 2);
    // Put down before the clicks, so that a click in group 1 reaching into group 2 would show at
    // the end.
    other->SetDown(true);
    Click(first);
    EXPECT_TRUE(first->Down());
    Click(first); // clicking the down button again leaves it down
    EXPECT_TRUE(first->Down());
    EXPECT_EQ(first->Face(), bfDown);
    Click(second);
    EXPECT_TRUE(second->Down());
    EXPECT_FALSE(first->Down());
    // Being pushed out by another button clears the pressed state along with the down state, so no
    // pressed face lingers.
    EXPECT_FALSE(first->Pressed());
    EXPECT_TRUE(other->Down()); // another group is not touched
}

TEST(ImgBtnGroup, AllowAllUpIsSharedByTheGroup) {
    QWidget host;
    TVelImgBtn* a = GroupButton(&host, 0, 4);
    TVelImgBtn* b = GroupButton(&host, 20, 4);
    TVelImgBtn* c = GroupButton(&host, 40, 4);
    // Set on one button after all three have joined. The other two must report it without being
    // told.
    b->SetAllowAllUp(true);
    EXPECT_TRUE(a->AllowAllUp());
    EXPECT_TRUE(c->AllowAllUp());
    Click(a);
    ASSERT_TRUE(a->Down());
    Click(a); // now a down button may go up
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(a->Face(), bfNormal);
}

TEST(ImgBtnGroup, ButtonsOfAnotherClassAreNotInTheGroup) {
    QWidget host;
    TVelImgBtn* picture = GroupButton(&host, 0, 1);
    auto* sizable = new TVelHorzSizableImgBtn(&host);
    sizable->SetGroupIndex(1);
    // Parent and index match those of the picture button, so the class is the one thing keeping
    // them apart. Neither this setting nor the exclusion by SetDown may cross over.
    sizable->SetAllowAllUp(true);
    sizable->SetDown(true);
    EXPECT_FALSE(picture->AllowAllUp());
    picture->SetDown(true);
    EXPECT_TRUE(sizable->Down());
}

TEST(ImgBtnPainting, CaptionLiftsOnHoverAndIconSinksWhenPressed) {
    QWidget host;
    host.resize(60, 40);
    auto* b = new TVelImgBtn(&host);
    b->SetBounds(0, 0, 60, 40);
    // The three faces look the same, so a difference between the shots comes from the caption or
    // the icon.
    b->SetPic(Solid(60, 40, '.'));
    b->SetPicUp(Solid(60, 40, '.'));
    b->SetPicDown(Solid(60, 40, '.'));
    b->SetCaption(QStringLiteral("I"));
    b->setFont(SkinFont(-20, true));
    b->SetFontColor(clBlack);
    b->SetPicIcon(Solid(3, 3, 'b'));
    b->SetPicIconH(4);
    b->SetPicIconV(4);
    ShowExposed(host);

    // Top-left corner of the pixels of one colour.
    const auto corner = [](const QImage& image, auto match) {
        // Goes row by row and returns the first match: the leftmost pixel of the topmost row that
        // has one. For an upright "I" and a square icon that is the corner.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (match(At(image, x, y)))
                    return QPoint(x, y);
        // With no match in either shot the hover check compares (-1, -1) with (-2, -2) and fails,
        // so a missing caption cannot pass.
        return QPoint(-1, -1);
    };
    const auto dark = [](QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; };
    const auto blue = [](QRgb c) { return c == ColorOf('b'); };

    // Each shot is taken before the next event, because the states build on one another: the
    // pressed shot is of a hovered button.
    const QImage rest = Shot(b);
    Enter(b);
    const QImage hover = Shot(b);
    Press(b);
    const QImage pressed = Shot(b);
    // A caption whose corner rests at (28, 12) is at (27, 11) when hovered. The icon stays at its
    // offsets of 4 and 4 until the press moves it by 1 each way.
    EXPECT_EQ(corner(hover, dark), corner(rest, dark) - QPoint(1, 1));
    EXPECT_EQ(corner(rest, blue), QPoint(4, 4));
    EXPECT_EQ(corner(hover, blue), QPoint(4, 4));
    EXPECT_EQ(corner(pressed, blue), QPoint(5, 5));
}

// A caption taller than what the text margins leave of the button is drawn
// whole, where the layout puts it, as on a button without margins.
TEST(ImgBtnPainting, ACaptionTallerThanTheMarginsLeaveIsNotCut) {
    // How many rows of a 60 x 30 button show the caption's dark pixels.
    const auto captionRows = [](int textOffset, TTextLayout layout) {
        // Every call builds its own host and button, so nothing carries over between offsets and
        // layouts.
        QWidget host;
        host.resize(60, 30);
        auto* b = new TVelImgBtn(&host);
        b->SetBounds(0, 0, 60, 30);
        b->SetPic(Solid(60, 30, '.'));
        b->SetCaption(QStringLiteral("I"));
        b->setFont(SkinFont(-20, true));
        b->SetFontColor(clBlack);
        // The offset is kept free above and below: 10 on a button 30 high leaves 30 - 2 * 10 = 10
        // rows.
        b->SetTextOffset(textOffset);
        b->SetLayout(layout);
        ShowExposed(host);
        const QImage image = Shot(b);
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(At(image, x, y)) < 100) {
                    ++rows;
                    // One dark pixel is enough for a row. Going on would count the row once per
                    // pixel.
                    break;
                }
        return rows;
    };
    for (const TTextLayout layout : {tlTop, tlCenter, tlBottom}) {
        // Offset 0 gives the reference height. It has to exceed 10 rows, or the margins would have
        // nothing to cut and the comparison would prove nothing.
        const int whole = captionRows(0, layout);
        ASSERT_GT(whole, 10) << "taller than the 10 rows the margins leave";
        EXPECT_EQ(captionRows(10, layout), whole) << "layout " << int(layout);
    }
}

TEST(ImgBtnShape, CroppedButtonTakesTheShapeOfItsPicture) {
    QWidget host;
    host.resize(40, 40);
    auto* b = new TVelImgBtn(&host);
    b->SetBounds(0, 0, 4, 3);
    b->SetPic(Pic({"R..R", "....", "R..R"}));
    // With transparent cropping off, the cut-outs come from a window mask, which is what this test
    // reads.
    b->SetTransparentCrop(false);
    b->SetCropped(true);
    ShowExposed(host);
    // The red corners of the 4 x 3 picture are cut, so the first and last rows lose both ends and
    // the middle row stays whole.
    EXPECT_EQ(RegionRows(b->mask(), 4, 3), ".XX.\nXXXX\n.XX.\n");

    // A new size is shaped at the next paint, not before.
    b->resize(6, 3);
    // The resize just marks the region as out of date. The old mask stays, so columns 4 and 5 are
    // still outside it.
    EXPECT_FALSE(b->RegionBuilt());
    EXPECT_EQ(RegionRows(b->mask(), 6, 3), ".XX...\nXXXX..\n.XX...\n");
    // repaint() paints at once, unlike update(), so the new mask can be read on the next line.
    // Columns 4 and 5 lie beyond the picture and are kept whole; the picture's own cut-outs stay
    // where they were.
    b->repaint();
    EXPECT_EQ(RegionRows(b->mask(), 6, 3), ".XX.XX\nXXXXXX\n.XX.XX\n");

    // Showing the parent through the cut-outs needs no region.
    b->SetTransparentCrop(true);
    // An empty region is how Qt reports that no mask is set, not that everything is hidden.
    EXPECT_TRUE(b->mask().isEmpty());
    b->SetCropped(false);
    EXPECT_TRUE(b->mask().isEmpty());
}

TEST(ImgBtnShape, TransparentCropShowsTheParentWhereThePictureIsRed) {
    QWidget host;
    host.resize(10, 10);
    // Without this the host need not paint its palette colour, and there would be nothing definite
    // to see through the cut-out.
    host.setAutoFillBackground(true);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(ColorOf('c')));
    host.setPalette(pal);
    auto* b = new TVelImgBtn(&host);
    b->SetBounds(0, 0, 2, 1);
    b->SetPic(Pic({"Ra"}));
    b->SetCropped(true);
    ShowExposed(host);
    // The host is shot, not the button, since the colour behind the red pixel is the parent's.
    const QImage shot = Shot(&host);
    EXPECT_EQ(At(shot, 0, 0), ColorOf('c'));
    EXPECT_EQ(At(shot, 1, 0), ColorOf('a'));
}

TEST(ImgBtnFamily, FamilyPicturesAreSharedAndLocked) {
    QWidget host;
    auto* upper = new TVelImgBtn(&host);
    auto* lower = new TVelImgBtn(&host);
    upper->SetPicResource(QStringLiteral("CHECKBOXBRBUTTON"));
    // Family names are matched without regard to case: both buttons end up with the same picture
    // data, not two equal copies.
    lower->SetPicResource(QStringLiteral("checkboxbrbutton"));
    EXPECT_TRUE(upper->Pic().SharesDataWith(lower->Pic()));
    EXPECT_TRUE(upper->PicUp().SharesDataWith(lower->PicUp()));
    // The pressed face is the resource named after the family with _DOWN added.
    EXPECT_TRUE(upper->PicDown().SharesDataWith(GetResourcePicture(QStringLiteral("CHECKBOXBRBUTTON_DOWN"))));

    upper->SetPic(Solid(5, 5, 'a')); // ignored while the family is set
    EXPECT_TRUE(upper->Pic().SharesDataWith(lower->Pic()));

    // Clearing the family keeps the pictures shown and frees the properties.
    const TPicture shown = upper->Pic();
    // After this SetPic works again, as the green of 'a' read back below shows.
    upper->SetPicResource(QString());
    EXPECT_TRUE(upper->Pic().SharesDataWith(shown));
    upper->SetPic(Solid(5, 5, 'a'));
    EXPECT_EQ(upper->Pic().Pixel(0, 0), RGBColor(10, 200, 10));
}

TEST(ImgBtnFamily, AutoSizeTakesThePictureSize) {
    QWidget host;
    auto* b = new TVelImgBtn(&host);
    // Switched on while the button has no picture yet, so the size has to follow when the family
    // is loaded.
    b->SetAutoSize(true);
    b->SetPicResource(QStringLiteral("SELECTBRBUTTON"));
    EXPECT_EQ(b->size(), GetResourcePicture(QStringLiteral("SELECTBRBUTTON")).Size());
}

TEST(ButtonAnimation, RefusesZeroFrames) {
    TVelImgBtn button;
    try {
        TAnimationForButton animation(&button, QStringLiteral("LEFT_LAMP_"), 0);
        // Reached if the constructor does not throw. FAIL records the failure and returns, so the
        // handler below is not involved.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("An animated picture cannot have zero frames"));
    }
}

TEST(ButtonAnimation, PlaysTheFramesInALoop) {
    QWidget host;
    auto* lamp = new TVelImgBtn(&host);
    ShowExposed(host);
    // Frames are numbered from 1: the prefix gives LEFT_LAMP_1 to LEFT_LAMP_4.
    TAnimationForButton animation(lamp, QStringLiteral("LEFT_LAMP_"), 4);
    animation.SetInterval(300);
    animation.Start();
    EXPECT_TRUE(animation.Running());
    const auto showing = [&](int frame) {
        const QImage expected =
            GetResourcePicture(QStringLiteral("LEFT_LAMP_%1").arg(frame)).Image();
        return lamp->Pic().Image() == expected;
    };
    // The first tick shows frame 1, not 2, and the fifth wraps from 4 back to 1. Ticks are made by
    // hand, so the check does not wait on the timer's 300.
    for (int frame : {1, 2, 3, 4, 1}) {
        animation.Tick();
        EXPECT_TRUE(showing(frame)) << frame;
    }
    animation.Stop();
    EXPECT_FALSE(animation.Running());
    EXPECT_TRUE(showing(1)); // the frame shown stays
}

TEST(ButtonAnimation, MissingFramesNeverStopTheButtonFromShowing) {
    QWidget host;
    auto* lamp = new TVelImgBtn(&host);
    lamp->SetPic(Solid(4, 4, 'a'));
    ShowExposed(host);
    TAnimationForButton partly(lamp, QStringLiteral("RIGHT_LAMP_"), 6); // 5 and 6 do not exist
    // The count is of the frames found, not the 6 asked for, so the loop would not run into the
    // missing ones.
    EXPECT_EQ(partly.FrameCount(), 4);
    TAnimationForButton none(lamp, QStringLiteral("NO_SUCH_LAMP_"), 3);
    EXPECT_EQ(none.FrameCount(), 0);
    // Starting with no frames must leave the animation stopped, and a tick must not replace the
    // button's own picture with an empty one.
    none.Start();
    none.Tick();
    EXPECT_FALSE(none.Running());
    EXPECT_EQ(lamp->Pic().Pixel(0, 0), RGBColor(10, 200, 10));
    EXPECT_TRUE(lamp->isVisible());
}

TEST(IconImgBtn, TogglesWhenPressedAndShowsTheFittingPicture) {
    QWidget host;
    auto* icon = new TVelIconImgBtn(&host);
    icon->SetBounds(0, 0, 4, 4);
    icon->SetPic(Solid(4, 4, 'a'));
    icon->SetPicUp(Solid(4, 4, 'b'));
    icon->SetPicDown(Solid(4, 4, 'c'));
    ShowExposed(host);
    // Unlike the plain picture button, this one changes its state on the press itself. That is why
    // the presses in this test have no releases between them.
    Press(icon); // index 0: pressing never keeps it down
    EXPECT_FALSE(icon->Down());
    icon->SetGroupIndex(7);
    Enter(icon);
    EXPECT_TRUE(icon->Picture().SharesDataWith(icon->PicUp()));
    Press(icon);
    EXPECT_TRUE(icon->Down());
    EXPECT_TRUE(icon->Picture().SharesDataWith(icon->PicDown()));
    // The second press raises it again without AllowAllUp having been set.
    Press(icon);
    EXPECT_FALSE(icon->Down());
    Leave(icon);
    EXPECT_TRUE(icon->Picture().SharesDataWith(icon->Pic()));
    // The same index elsewhere does not exclude it.
    auto* other = new TVelIconImgBtn(&host);
    // Same parent, index and class as the first, which would exclude one another as TVelImgBtn.
    // Here a nonzero index just turns toggling on, so both stay down.
    other->SetGroupIndex(7);
    icon->SetDown(true);
    Press(other);
    EXPECT_TRUE(icon->Down());
    EXPECT_TRUE(other->Down());
}
