// The colour films: the colour of a point, where a colour is shown, the
// hexadecimal and number fields, and what the opener is told.

#include "MainWorkbenchSandbox.h"

#include "workbench/steps/SelectColor2.h"
#include "workbench/steps/SelectColor.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelElIntegerEdit.h"
#include "foundation/controls/VelImgBtn.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// One point and the colour expected there. The coordinates run from 0 to 100. x grows with its
// channel, while y and z count down from the top, so z = 0 is the full end of the bar and z = 100
// is its zero end.
struct ColorAtCase {
    const char* name;
    int mode;
    double x, y, z;
    TColor expected;
};
// GoogleTest finds this by the type's namespace and prints the case's name; without it a failure
// would list the struct's raw bytes.
void PrintTo(const ColorAtCase& c, std::ostream* os) {
    *os << c.name;
}

class ColorAtTable : public ::testing::TestWithParam<ColorAtCase> {};

// In blue mode the point (20, 60, 0) gives red 20 % = 51, green 100 - 60 = 40 % = 102 and blue 100
// - 0 = 100 % = 255.
TEST_P(ColorAtTable, GivesTheChannelsOfThePoint) {
    const ColorAtCase& c = GetParam();
    EXPECT_EQ(ColorAt(c.mode, c.x, c.y, c.z), c.expected);
}

// The last argument makes each case's name part of the test's name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, ColorAtTable,
    ::testing::Values(
        ColorAtCase{"red_bar_top_is_full_red", cmRed, 0, 100, 0, RGBColor(255, 0, 0)},
        ColorAtCase{"red_mode_green_across_blue_down", cmRed, 100, 0, 100, RGBColor(0, 255, 255)},
        ColorAtCase{"green_mode", cmGreen, 20, 100, 0, RGBColor(51, 255, 0)},
        ColorAtCase{"blue_mode", cmBlue, 20, 60, 0, RGBColor(51, 102, 255)},
        ColorAtCase{"hue_mode_top_of_bar_is_hue_360", cmHue, 100, 0, 0, RGBColor(255, 0, 0)},
        ColorAtCase{"hue_mode_half_bar_is_cyan", cmHue, 100, 0, 50, RGBColor(0, 255, 255)},
        ColorAtCase{"saturation_mode_grey_at_bottom_of_bar", cmSaturation, 30, 50, 100, RGBColor(128, 128, 128)},
        ColorAtCase{"value_mode_top_left_is_red", cmValue, 0, 0, 0, RGBColor(255, 0, 0)},
        ColorAtCase{"value_mode_bottom_of_bar_is_black", cmValue, 40, 10, 100, RGBColor(0, 0, 0)},
        ColorAtCase{"value_mode_bottom_of_palette_is_white", cmValue, 70, 100, 0, RGBColor(255, 255, 255)}),
    [](const ::testing::TestParamInfo<ColorAtCase>& info) { return std::string(info.param.name); });

// A text as typed, what cleaning leaves of it, and the colour read from the cleaned text.
struct HexCase {
    const char* name;
    const char* typed;
    const char* cleaned;
    TColor color;
};
void PrintTo(const HexCase& c, std::ostream* os) {
    *os << c.name;
}

class HexField : public ::testing::TestWithParam<HexCase> {};

// Web order puts red first, whereas TColor keeps red in its lowest byte, so "ff0000" is
// TColor(255). A short text is read as a number: "ff" is 0000ff, which is blue. Cleaning drops
// what is not a hexadecimal digit and keeps the case of the letters.
TEST_P(HexField, IsCleanedAndReadInWebOrder) {
    const HexCase& c = GetParam();
    EXPECT_EQ(CleanHexText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.cleaned));
    EXPECT_EQ(ColorOfHexText(CleanHexText(QString::fromUtf8(c.typed))), c.color);
}

INSTANTIATE_TEST_SUITE_P(Texts, HexField,
                         ::testing::Values(HexCase{"pure_red", "ff0000", "ff0000", TColor(255)},
                                           HexCase{"pasted_with_junk", "#12-34zz56", "123456",
                                                   RGBColor(0x12, 0x34, 0x56)},
                                           HexCase{"short_text_is_a_small_number", "ff", "ff", RGBColor(0, 0, 255)},
                                           HexCase{"nothing_readable_is_black", "zz", "", clBlack},
                                           HexCase{"upper_case", "ABCDEF", "ABCDEF", RGBColor(0xAB, 0xCD, 0xEF)}),
                         [](const ::testing::TestParamInfo<HexCase>& info) { return std::string(info.param.name); });

// The films over a film holder of their own; what the opener is told is kept.
class ColorFilms : public MainWorkbenchSandbox {
protected:
    // The plain film opened last lies beneath the colour films, so that popping one of them still
    // leaves a film in the list.
    void SetUp() override {
        MainWorkbenchSandbox::SetUp();
        holder.resize(700, 120);
        FilmList().SetHostPanel(&holder);
        FilmList().Open<TFilm>();
    }
    // The films go first, while their host panel still exists. The list must then let go of the
    // holder, which is destroyed with the fixture.
    void TearDown() override {
        FilmList().CloseAllFilms();
        FilmList().SetHostPanel(nullptr);
        MainWorkbenchSandbox::TearDown();
    }
    // The opener's colour is set before the film opens, so the film finds it whenever it asks.
    // Both callbacks capture the fixture, which is why TearDown closes the films.
    TStep3_0_3__SelectColorPanel* openColorFilm(TColor shown) {
        opener = shown;
        return OpenColorFilm([this](TColor c) { applied.push_back(c); }, [this] { return opener; });
    }
    TStep3_0_3_1__SelectColor2Panel* openExtraTools(TColor shown) {
        opener = shown;
        return OpenColorExtraTools([this](TColor c) { applied.push_back(c); }, [this] { return opener; });
    }

    QWidget holder;
    // The colour the film gets when it asks its opener.
    TColor opener = clBlack;
    // One entry for each time a film told the opener, in order, so tests can check how often it
    // was told as well as what.
    std::vector<TColor> applied;
};

// The largest channel is 153 = 0.6 of 255 and the smallest 51, so saturation is 102 / 153 = 2/3
// and hue 60 x (102 - 51) / 102 = 30 degrees. Showing a colour must not tell the opener.
TEST_F(ColorFilms, ShowColorPlacesTheMarksAtHueSaturationAndValue) {
    TStep3_0_3__SelectColorPanel* film = openColorFilm(RGBColor(153, 102, 51));
    ASSERT_TRUE(film);
    // Hue 30 degrees, saturation 2/3, value 0.6.
    EXPECT_NEAR(film->Point().x, 100.0 / 12, 1e-9);
    EXPECT_NEAR(film->Point().y, 100 - 200.0 / 3, 1e-9);
    EXPECT_NEAR(film->Point().z, 40, 1e-9);
    EXPECT_EQ(film->SampleColor(), RGBColor(153, 102, 51));
    QWidget* palette = film->PaletteField();
    const QPoint markerCentre = film->Marker()->geometry().topLeft() + QPoint(4, 4);
    EXPECT_EQ(markerCentre, palette->pos() + QPoint(10, 25));       // round(120 x 8.33 %), round(75 x 33.3 %)
    EXPECT_EQ(film->Slider()->y() + 5, film->BarField()->y() + 30); // round(74 x 40 %)
    EXPECT_EQ(film->SampleColorPanel()->palette().color(QPalette::Window), QColor(153, 102, 51));
    EXPECT_TRUE(applied.empty());
}

TEST_F(ColorFilms, ADragOnThePaletteTellsTheOpenerOnceAtTheRelease) {
    TStep3_0_3__SelectColorPanel* film = openColorFilm(RGBColor(0, 0, 255));
    QWidget* palette = film->PaletteField();
    QTest::mousePress(palette, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(palette, QPoint(40, 30));
    // This move ends far below the palette. It names no button as changed, only the left one as
    // held, as a real drag does.
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 200), palette->mapToGlobal(QPointF(60, 200)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(palette, &move);
    EXPECT_TRUE(applied.empty());
    // Clamped to the palette's last row.
    EXPECT_NEAR(film->Point().y, 100, 1e-9);
    // Taken before the release, which comes at the same column and on the last row, so letting go
    // must report this very colour.
    const TColor sample = film->SampleColor();
    QTest::mouseRelease(palette, Qt::LeftButton, {}, QPoint(60, 74));
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], sample);
    EXPECT_EQ(film->CurrentColor(), sample);
}

TEST_F(ColorFilms, TheBarAndItsSliderTellTheOpenerOnceAtTheRelease) {
    TStep3_0_3__SelectColorPanel* film = openColorFilm(RGBColor(255, 0, 0));
    // Pressing and releasing the slider without moving it still counts as one choice.
    QTest::mousePress(film->Slider(), Qt::LeftButton, {}, QPoint(15, 5));
    QTest::mouseRelease(film->Slider(), Qt::LeftButton, {}, QPoint(15, 5));
    ASSERT_EQ(applied.size(), 1u);
    // The bottom row of the bar stands for value 0, which is black whatever the hue and
    // saturation.
    QTest::mousePress(film->BarField(), Qt::LeftButton, {}, QPoint(4, 73));
    QTest::mouseRelease(film->BarField(), Qt::LeftButton, {}, QPoint(4, 73));
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[1], clBlack);
}

TEST_F(ColorFilms, ASwatchShowsAndAppliesItsColor) {
    TStep3_0_3__SelectColorPanel* film = openColorFilm(clWhite);
    film->Swatch(8)->Click();
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], TColor(9579050));
    EXPECT_EQ(film->SampleColor(), TColor(9579050));
    // Swatches are indexed from 0 but their object names count from 1.
    EXPECT_EQ(film->Swatch(8)->objectName(), QStringLiteral("color9_button"));
}

// In red mode x follows green, so 160 of 255 puts it at about 62.7. Only the axes change, so the
// opener hears nothing.
TEST_F(ColorFilms, AChannelSwitchKeepsTheColorAndRelaysThePalette) {
    TStep3_0_3_1__SelectColor2Panel* film = openExtraTools(RGBColor(40, 160, 90));
    ASSERT_EQ(film->Mode(), cmValue);
    film->ChannelButton(cmRed)->Click();
    EXPECT_EQ(film->Mode(), cmRed);
    EXPECT_EQ(film->SampleColor(), RGBColor(40, 160, 90));
    EXPECT_NEAR(film->Point().x, 160 * 100.0 / 255, 1e-9);
    EXPECT_EQ(film->ChannelEdit(cmRed)->AsInteger(), 40);
    EXPECT_EQ(film->HexEdit()->Text(), QStringLiteral("28A05A"));
    EXPECT_TRUE(applied.empty());
}

TEST_F(ColorFilms, TypedFieldsApplyTheirColor) {
    TStep3_0_3_1__SelectColor2Panel* film = openExtraTools(clBlack);
    film->HexEdit()->clear();
    // Drops whatever clearing the field may have reported, so the entries checked below come from
    // the typing.
    applied.clear();
    film->HexEdit()->TypeText(QStringLiteral("#12-34zz56"));
    ASSERT_FALSE(applied.empty());
    EXPECT_EQ(applied.back(), RGBColor(0x12, 0x34, 0x56));
    EXPECT_EQ(film->HexEdit()->Text(), QStringLiteral("123456"));

    // Saturation and value are typed first because a grey or black colour shows no hue; the last
    // entry then reflects all three fields.
    auto typeHue = [&](int hue) {
        film->ChannelEdit(cmSaturation)->setText(QStringLiteral("100"));
        film->ChannelEdit(cmValue)->setText(QStringLiteral("100"));
        film->ChannelEdit(cmHue)->setText(QString::number(hue));
        return applied.back();
    };
    EXPECT_EQ(typeHue(360), typeHue(0));
    EXPECT_EQ(typeHue(0), RGBColor(255, 0, 0));

    // Each field changes one channel and leaves the others, so the last report holds all three.
    film->ChannelEdit(cmRed)->setText(QStringLiteral("10"));
    film->ChannelEdit(cmGreen)->setText(QStringLiteral("20"));
    film->ChannelEdit(cmBlue)->setText(QStringLiteral("30"));
    EXPECT_EQ(applied.back(), RGBColor(10, 20, 30));
}

// A film that goes while one of its fields holds the keyboard hands it to
// no other field: the card's name beside the films is neither focused nor
// selected, so that the next keys do not rename the card.
TEST_F(ColorFilms, AFilmThatGoesLeavesTheOtherFieldsAlone) {
    auto* title = new QLineEdit(QStringLiteral("My card"), &holder);
    title->setGeometry(400, 90, 200, 24);
    holder.show();
    // A widget has the keyboard focus only in the active window, and the focus check below relies
    // on that.
    QApplication::setActiveWindow(&holder);
    // The film goes in two ways: first another film opens in its place, then it is popped.
    for (bool closing : {false, true}) {
        TStep3_0_3_1__SelectColor2Panel* film = openExtraTools(clBlack);
        film->HexEdit()->setFocus();
        // Without the focus in the film there would be nothing to hand on, and the checks below
        // would prove nothing.
        ASSERT_TRUE(film->HexEdit()->hasFocus());
        if (closing)
            FilmList().PopFilm();
        else
            openColorFilm(clBlack);
        EXPECT_FALSE(title->hasFocus()) << closing;
        // Qt selects a line edit's whole text when focus reaches it by the tab order, so a
        // selection would betray a focus that only passed through.
        EXPECT_FALSE(title->hasSelectedText()) << closing;
        // Back to the plain film, so the second round starts like the first.
        FilmList().PopToFirstFilm();
    }
}

TEST_F(ColorFilms, TheHexFieldRefusesOtherKeys) {
    TStep3_0_3_1__SelectColor2Panel* film = openExtraTools(clBlack);
    film->HexEdit()->clear();
    film->HexEdit()->setFocus();
    // Single key presses test what the field accepts while typing: g and z are refused, and the
    // six digits left read as pure red.
    QTest::keyClicks(film->HexEdit(), QStringLiteral("fgf0z000"));
    EXPECT_EQ(film->HexEdit()->Text(), QStringLiteral("ff0000"));
    EXPECT_EQ(applied.back(), TColor(255));
}

TEST_F(ColorFilms, ClosingWhilePickingFreesTheMouse) {
    TStep3_0_3__SelectColorPanel* film = openColorFilm(clBlack);
    film->PickerButton()->Click();
    EXPECT_TRUE(film->Picking());
    // A second click does not switch picking off.
    film->PickerButton()->Click();
    EXPECT_TRUE(film->Picking());
    FilmList().PopFilm();
    // The film is read after it was popped, so popping must not delete it at once.
    EXPECT_FALSE(film->Picking());
    // A mouse grab left behind would send every later click to a film that is gone.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_TRUE(applied.empty());
}

} // namespace
