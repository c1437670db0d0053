// Step II: the background switches and their undo steps, the colour film's
// callbacks, the mosaic and colour settings, and the controllers of the
// steps on the card windows.

#include "StepsFixture.h"

#include "workbench/steps/Mosaic.h"
#include "workbench/steps/BackgroundColors.h"
#include "workbench/steps/SelectColor.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelSlider.h"
#include "model/ModelHooks.h"
#include "model/cardwindow/ControllerStack.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class Step2 : public StepsInWorkbench {
protected:
    // Looks the film up at each call, so a test that has opened and closed other films does not
    // hold on to an old pointer.
    TStep2Panel* film() const { return Step2Film(); }
};

TEST_F(Step2, ASwatchSetsColorAndFillInOneUndoState) {
    TCard* card = openCardInStep(2);
    // The fill starts switched off so that the swatch has two things to change, colour and fill.
    // UpdateFilm brings the film in line with a change made directly on the card.
    card->SetColorEnabled(false);
    film()->UpdateFilm();
    film()->BackgroundColorPanel()->Click();
    auto* colors = dynamic_cast<TStep3_0_3__SelectColorPanel*>(FilmList().CurrentFilm());
    ASSERT_TRUE(colors);
    const int before = undoCount(card);
    colors->Swatch(1)->Click();
    EXPECT_EQ(card->Color(), TColor(255));
    EXPECT_TRUE(card->ColorEnabled());
    // Two properties changed, but one Undo must take both back, so the count rises by one.
    EXPECT_EQ(undoCount(card), before + 1);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Change background color"));
    FilmList().PopFilm();
    EXPECT_TRUE(film()->ShowColorSwitch()->Down());
}

TEST_F(Step2, AColorCallbackWithoutACardDoesNothing) {
    StartNewProject();
    settle();
    SetBackgroundColorOfCurrentCard(RGBColor(1, 2, 3));
    // Without a card, setting is ignored and reading gives black instead of the colour just
    // passed.
    EXPECT_EQ(BackgroundColorOfCurrentCard(), clBlack);
}

TEST_F(Step2, SwitchesRecordTheirCaptions) {
    TCard* card = openCardInStep(2);
    toggle(film()->StretchButton());
    EXPECT_TRUE(card->BackgroundStretch());
    EXPECT_EQ(undoCaption(card), QStringLiteral("Stretch background image on the whole card On"));
    toggle(film()->StretchButton());
    EXPECT_EQ(undoCaption(card), QStringLiteral("Stretch background image on the whole card Off"));
    toggle(film()->ToningSwitch());
    EXPECT_EQ(card->BackgroundColorMode(), 1);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Change method of color filling"));
    // The fill is on for a new card, so this first toggle switches it off. Its caption is the one
    // a swatch records too, without the On or Off of the stretch switch.
    toggle(film()->ShowColorSwitch());
    EXPECT_FALSE(card->ColorEnabled());
    EXPECT_EQ(undoCaption(card), QStringLiteral("Change background color"));
}

TEST_F(Step2, ThePictureSwitchWithoutAPictureOpensTheGalleryAndSwitchesTheFillOff) {
    TGalleryRequest request;
    ModelHooks().gallery.open = [&](const TGalleryRequest& r) { request = r; };
    TCard* card = openCardInStep(2);
    EXPECT_FALSE(film()->MosaicSettingsButton()->isEnabled());
    // With no picture to show, the switch springs back up and the gallery is asked for one. The
    // fill goes off all the same, and that is the change recorded.
    toggle(film()->ShowWallpaperSwitch());
    EXPECT_FALSE(film()->ShowWallpaperSwitch()->Down());
    EXPECT_FALSE(card->BackgroundEnabled());
    EXPECT_FALSE(card->ColorEnabled());
    EXPECT_EQ(undoCaption(card), QStringLiteral("Change background color"));
    EXPECT_EQ(request.caption, QString::fromUtf8("Select Background Image"));
    EXPECT_TRUE(request.acceptItem(QStringLiteral("/a/b.png")));
    EXPECT_FALSE(request.acceptItem(QStringLiteral("/a/b.card")));
    // The mosaic and colour settings stay shut while the picture is off.
    film()->MosaicSettingsClick();
    // The handlers are called directly, past the disabled button, so they have to refuse by
    // themselves.
    film()->ColorSettingsClick();
    EXPECT_EQ(FilmList().CurrentFilm(), film());
}

TEST_F(Step2, WithoutAGalleryItsButtonIsOff) {
    openCardInStep(2);
    // This test sets no gallery.open hook, and the film answers by disabling the button that would
    // need it.
    EXPECT_FALSE(film()->SelectBackgroundButton()->isEnabled());
}

TEST(MosaicSlider, RangeAndValueFollowTheTileAndTheCard) {
    const TMosaicSliderRange range = MosaicSliderRange(20, 10, 90, 50);
    // The slider works with the side of a square of the tile's area. The 20 x 10 tile gives
    // sqrt(200) = 14.1, so 14. Grown in its 2:1 shape until it covers the 90 x 50 card it is 100 x
    // 50, and sqrt(5000) = 70.7 rounds to 71.
    EXPECT_EQ(range.max, 71);
    EXPECT_EQ(range.value, 14);
    // Zero sizes must still give a usable range, so both numbers are held at 1.
    const TMosaicSliderRange empty = MosaicSliderRange(0, 0, 0, 0);
    EXPECT_EQ(empty.max, 1);
    EXPECT_EQ(empty.value, 1);
}

TEST_F(Step2, TheMosaicSliderSetsTheTileAreaOnceAtItsRelease) {
    TCard* card = openCardInStep(2);
    card->SetTileWidth(20);
    card->SetTileHeight(10);
    OpenMosaicSettingsFilm();
    auto* mosaic = dynamic_cast<TStep2BackgroundPanel*>(FilmList().CurrentFilm());
    ASSERT_TRUE(mosaic);
    TVelSlider* slider = mosaic->SizeSlider();
    EXPECT_EQ(slider->Max(), 71);
    EXPECT_EQ(slider->Value(), 14);
    const int before = undoCount(card);
    slider->SetValue(20); // set by the program: nothing
    EXPECT_EQ(undoCount(card), before);
    // Stands for the release of the slider. Its value of 20 means an area of 20 * 20 = 400; in the
    // 2:1 shape that is a width of sqrt(800) = 28.3 and half of it in height.
    mosaic->SizeSliderFinished();
    EXPECT_NEAR(card->Tiling().width, std::sqrt(800.0), 1e-9);
    EXPECT_NEAR(card->Tiling().height, std::sqrt(800.0) / 2, 1e-9);
    EXPECT_EQ(undoCount(card), before + 1);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Change Mosaic Size"));
    // A key press has no release to wait for and counts as a finished change of its own.
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(undoCount(card), before + 2);
}

TEST_F(Step2, ATypedTileSideOfZeroStaysAboveZero) {
    TCard* card = openCardInStep(2);
    OpenMosaicSettingsFilm();
    auto* mosaic = dynamic_cast<TStep2BackgroundPanel*>(FilmList().CurrentFilm());
    mosaic->WidthEdit()->SetText(QStringLiteral("0"));
    mosaic->WidthEdit()->OnExit(mosaic->WidthEdit());
    // The zero is raised to 0.1, which keeps the proportion of the sides and the slider's range
    // computable.
    EXPECT_DOUBLE_EQ(card->Tiling().width, 0.1);
    EXPECT_GE(mosaic->SizeSlider()->Max(), 1);
}

TEST_F(Step2, TheColorSlidersRecordOneStateForEachFinishedChange) {
    TCard* card = openCardInStep(2);
    OpenBackgroundColorsFilm();
    auto* colors = dynamic_cast<TStep2BackgroundWorkWithColorPanel*>(FilmList().CurrentFilm());
    ASSERT_TRUE(colors);
    const int before = undoCount(card);
    TVelSlider* brightness = colors->BrightnessSlider();
    brightness->resize(210, 22); // a track of 200 pixels: one pixel a step
    // The press is at the middle of the track, where the value is 0, and the release 50 pixels
    // further right, which gives 50. The whole drag is one undo state, and the key press after it
    // is the second.
    QTest::mousePress(brightness, Qt::LeftButton, {}, QPoint(105, 10));
    QTest::mouseRelease(brightness, Qt::LeftButton, {}, QPoint(155, 10));
    EXPECT_EQ(card->BackgroundBrightness(), 50);
    QTest::keyClick(brightness, Qt::Key_Right);
    EXPECT_EQ(card->BackgroundBrightness(), 51);
    EXPECT_EQ(undoCount(card), before + 2);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Change brightness"));
    colors->LightnessZeroButton()->Click();
    EXPECT_EQ(undoCaption(card), QStringLiteral("Change luminosity"));
    // Refreshing the film sets its sliders again from the card; that must not be taken for a
    // change by the user.
    colors->UpdateFilm();
    EXPECT_EQ(undoCount(card), before + 3);
}

TEST(Spectrum, MinusNinetyDegreesTurnsTheStripBy66Pixels) {
    const QImage ideal = IdealSpectrum(88, 3);
    QImage current = ideal;
    ShiftSpectrum(-90, current, ideal);
    // A full turn of 360 degrees is the strip's 88 pixels, so -90 degrees is the same as 270, or
    // 66 pixels to the right. Pixel 0 then shows (0 - 66 + 88) % 88 = 22 of the ideal strip;
    // adding 88 keeps the remainder from going negative.
    for (int x = 0; x < 88; ++x)
        ASSERT_EQ(current.pixel(x, 1), ideal.pixel((x - 66 + 88) % 88, 1)) << x;
    // The shift is taken from the ideal strip and not from the current one, so 0 restores it and
    // turns do not add up.
    ShiftSpectrum(0, current, ideal);
    EXPECT_EQ(current, ideal);
}

TEST_F(Step2, StepsOneTwoOneTwoLeaveOneStep2ControllerAndNoNewWorksPanel) {
    openCardInStep(1);
    TCardWindow* window = CurrentCardWindow();
    const int base = window->Controllers().Count() - 1;
    ShowStep(2);
    ShowStep(1);
    ShowStep(2);
    settle();
    EXPECT_EQ(window->Controllers().Count(), base + 1);
    EXPECT_TRUE(window->Controllers().Contains(Step2Film()->Binding().Controller()));
    auto* strip = MainPanel()->findChild<QWidget*>(QStringLiteral("new_works_buttons_panel"));
    // The strip may be gone or merely hidden; either way the work window's holder must move back
    // to the edge of the left border.
    EXPECT_TRUE(!strip || strip->isHidden());
    EXPECT_EQ(MainPanel()->HolderForWorkWindow()->x(), MainPanel()->findChild<QWidget*>("border_left")->width());
}

TEST_F(Step2, ADoubleClickOnTheCardDoesNothing) {
    openCardInStep(2);
    TStep2Controller().DblClick(CurrentCardWindow()->CardView());
    EXPECT_EQ(MainPanel()->CurrentStep(), 2);
}

} // namespace
