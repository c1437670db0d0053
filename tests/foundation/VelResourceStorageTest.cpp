// The skin picture cache and the pictures the build carries.

#include "tests/support/ControlTestSupport.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"

#include <gtest/gtest.h>

using namespace testing_controls;

namespace {

// Number of pure-red pixels of a picture.
int KeyPixels(const TPicture& picture) {
    // Only exact matches with kKeyColor count; a red that is off by one level does not.
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.Pixel(x, y) == kKeyColor)
                ++count;
    return count;
}

} // namespace

// Compares addresses, not pixels: two equal copies would fail. The first reference is still used
// after the second lookup, so the cache must not move a picture when it is asked for another.
TEST(SkinResources, NamesDifferingInCaseShareOnePicture) {
    const TPicture& upper = GetResourcePicture(QStringLiteral("CHECKBOXBRBUTTON_UP"));
    const TPicture& lower = GetResourcePicture(QStringLiteral("checkboxbrbutton_up"));
    EXPECT_EQ(&upper, &lower);
    EXPECT_FALSE(upper.IsEmpty());
}

// A failed lookup is remembered too, under one entry for both spellings. The count only grows by
// one if nothing has asked for this name earlier in the same process, so the name must not be used
// in another test.
TEST(SkinResources, MissingPictureIsEmptyAndCachedOnce) {
    const int before = TResourceStorage::Instance().Count();
    const TPicture& first = GetResourcePicture(QStringLiteral("NO_SUCH_PICTURE_ANYWHERE"));
    const TPicture& again = GetResourcePicture(QStringLiteral("No_Such_Picture_Anywhere"));
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(TResourceStorage::Instance().Count(), before + 1);
    // The loader is called after the count was compared, so whether it touches the cache plays no
    // part in this test.
    EXPECT_TRUE(LoadResourcePicture(QStringLiteral("NO_SUCH_PICTURE_ANYWHERE")).IsEmpty());
}

// Names are gathered first and reported together, so one run lists all the missing pictures
// instead of stopping at the first.
TEST(SkinResources, EveryFamilyMemberTheCodeNamesHasAPicture) {
    QStringList missing;
    for (const QString& name : SkinFamilies::AllPictureNames())
        if (GetResourcePicture(name).IsEmpty())
            missing << name;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
}

// Pins down which members are absent on purpose. The vertical work window bar has no
// SLIDER_BUTTON, while its horizontal counterpart does have a SLIDER_MAIN, so the lack belongs to
// single families and not to scroll bars in general.
TEST(SkinResources, FamiliesWithoutThumbMarksLackThoseMembersOnly) {
    EXPECT_FALSE(HasResourcePicture(QStringLiteral("VSCROLL_GRID_SLIDER_MAIN")));
    EXPECT_FALSE(HasResourcePicture(QStringLiteral("VSCROLL_BR_WORK_WINDOW_SLIDER_BUTTON")));
    EXPECT_TRUE(HasResourcePicture(QStringLiteral("SCROLL_SLIDER_BUTTON_PRESS")));
    EXPECT_TRUE(HasResourcePicture(QStringLiteral("HSCROLL_BR_WORK_WINDOW_SLIDER_MAIN")));
}

TEST(SkinResources, FamilyPiecesFitTogether) {
    // The three faces of a family have one size; caps and tiles one height;
    // the film keeps the sizes its form is made for.
    for (const QString& family : SkinFamilies::SizableButtons()) {
        // The tile sets the height that both caps are measured against; a cap of another height
        // would leave a step where the pieces meet.
        const int h = GetResourcePicture(family + QStringLiteral("_TILE")).Height();
        for (const QString& member : {QStringLiteral("_LEFTUP"), QStringLiteral("_RIGHTDOWN")})
            EXPECT_EQ(GetResourcePicture(family + member).Height(), h) << family.toStdString();
    }
    // The three film pieces share the height 114 and differ only in width.
    EXPECT_EQ(GetResourcePicture(QStringLiteral("FILM_LEFT")).Size(), QSize(194, 114));
    EXPECT_EQ(GetResourcePicture(QStringLiteral("FILM_TILE")).Size(), QSize(8, 114));
    EXPECT_EQ(GetResourcePicture(QStringLiteral("FILM_RIGHT")).Size(), QSize(51, 114));
    EXPECT_EQ(GetResourcePicture(QStringLiteral("LEFT_LAMP_1")).Size(), QSize(78, 38));
    EXPECT_EQ(GetResourcePicture(QStringLiteral("MESSAGE_RESIZE_GRIP")).Size(), QSize(129, 43));
}

TEST(SkinResources, OnlyPicturesOfCroppedControlsHoldTheKeyColor) {
    // Rounded buttons and window corners are cut away in red...
    EXPECT_GT(KeyPixels(GetResourcePicture(QStringLiteral("SMALLBRBUTTON_LEFT"))), 0);
    EXPECT_GT(KeyPixels(GetResourcePicture(QStringLiteral("MESSAGE_TOP_LEFT"))), 0);
    EXPECT_GT(KeyPixels(GetResourcePicture(QStringLiteral("BR_HINT_RIGHTBOTTOM"))), 0);
    // ...but scroll bars, the film panel and tiles shown as they are never
    // show red on screen.
    QStringList red;
    QStringList uncropped = {QStringLiteral("FILM_LEFT"), QStringLiteral("FILM_TILE"), QStringLiteral("FILM_RIGHT"),
                             QStringLiteral("BACK"), QStringLiteral("SLIDER"), QStringLiteral("BT_UP"),
                             QStringLiteral("MESSAGE_HOLDER"), QStringLiteral("MESSAGE_LEFT_BORDER"),
                             QStringLiteral("MESSAGE_CLOSE_PLATE")};
    // Adds each member of each scroll bar family to the list, so a family added to SkinFamilies is
    // checked without a change here.
    for (const QString& family : SkinFamilies::ScrollBars())
        for (const QString& member : SkinFamilies::ScrollBarMembers(family))
            uncropped << family + member;
    uncropped << SkinFamilies::ScrollCorners();
    // Gathers the offending names as well, so a failure shows them all at once.
    for (const QString& name : uncropped)
        if (KeyPixels(GetResourcePicture(name)) > 0)
            red << name;
    EXPECT_TRUE(red.isEmpty()) << red.join(QLatin1Char(' ')).toStdString();
}

TEST(SkinResources, LampFramesShareTheHeaderShape) {
    // The lamps lie over the header's end pieces: same cut-outs, so the
    // window shape is the same whatever frame shows.
    const TPicture& header = GetResourcePicture(QStringLiteral("MESSAGE_TOP_LEFT"));
    // Frames are numbered from 1 up to and including kLampFrames, and the number is appended to
    // the common name, as in LEFT_LAMP_1.
    for (int frame = 1; frame <= SkinFamilies::kLampFrames; ++frame) {
        const TPicture& lamp = GetResourcePicture(SkinFamilies::kLeftLamp + QString::number(frame));
        // The sizes must match before the pixels are compared, because the loop runs over the
        // lamp's size and reads the header at the same places.
        ASSERT_EQ(lamp.Size(), header.Size());
        for (int y = 0; y < lamp.Height(); ++y)
            for (int x = 0; x < lamp.Width(); ++x)
                ASSERT_EQ(lamp.Pixel(x, y) == kKeyColor, header.Pixel(x, y) == kKeyColor) << x << "," << y;
    }
}

TEST(SkinResources, CursorsLoadWithTheirHotSpots) {
    for (const QString& name : SkinFamilies::Cursors()) {
        const QCursor cursor = LoadSkinCursor(name);
        // A bitmap shape shows that the picture was really loaded, since an unknown name gives the
        // plain arrow, as the last line of this test checks.
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << name.toStdString();
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
    }
    // The hot spot is the pixel that counts as the mouse position; here it lies near the lower
    // left corner of the 32 x 32 picture.
    EXPECT_EQ(LoadSkinCursor(QStringLiteral("crPicker")).hotSpot(), QPoint(2, 29));
    EXPECT_EQ(LoadSkinCursor(QStringLiteral("no such cursor")).shape(), Qt::ArrowCursor);
}

// Builds three kinds of control on names without pictures and takes them through showing,
// cropping, hovering and painting. The controls are children of the window, which deletes them
// when it goes.
TEST(SkinResources, MissingFamiliesNeverStopAWindowFromShowing) {
    QWidget window;
    window.resize(200, 80);
    auto* button = new TVelImgBtn(&window);
    button->SetPicResource(QStringLiteral("NO_SUCH_BUTTON"));
    button->SetTransparentCrop(false);
    // Cropping is asked for so that the mask is worked out even though there is no picture to take
    // it from.
    button->SetCropped(true);
    auto* sizable = new TVelHorzSizableImgBtn(&window);
    sizable->SetPicResource(QStringLiteral("NO_SUCH_SIZABLE"));
    sizable->SetCaption(QStringLiteral("Accept"));
    sizable->SetBounds(30, 0, 100, 24);
    auto* header = new TVelTripleCImage(&window);
    header->SetPicResource(QStringLiteral("NO_SUCH_HEADER"));
    header->SetCropped(true);
    header->SetBounds(0, 40, 200, 38);
    ShowExposed(window);
    EXPECT_TRUE(button->isVisible());
    // A QWidget without a mask reports an empty region, so this expects a mask that was set and
    // covers the whole button.
    EXPECT_EQ(button->mask(), QRegion(button->rect())); // nothing cut
    EXPECT_EQ(header->mask(), QRegion(header->rect()));
    Enter(sizable);
    // With no pictures for a hover face the button must stay on its normal one when the mouse
    // enters.
    EXPECT_EQ(sizable->Face(), bfNormal);
    // Grabbing renders the window with its children, so their painting runs without pictures as
    // well.
    EXPECT_FALSE(window.grab().isNull());
}
