// The settings film in the workbench, driven by synthetic clicks: the sounds
// switch, the unit of measurement, bringing back the help pages, and the
// workbench's "Error" button shown while the film is open.

#include "StepsFixture.h"

#include "workbench/settings/SettingsFilm.h"
#include "workbench/settings/SettingsWiring.h"

#include "workbench/mainpanel/SnailPanel.h"

#include "foundation/br_Measures.h"
#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/files/ProgramKey.h"
#include "foundation/files/lib_Registry.h"
#include "foundation/lib_Sounds.h"
#include "platform/RegistryHive.h"
#include "tests/support/SoundRecorder.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The key that holds the hidden state of the help pages; the tests below fill it and check that it
// is gone.
const QString kHelpKey = ProgramSubKey(QStringLiteral("Help"));
const QString kReturnSound = QStringLiteral("WAVE_02__RETURN_BUTTON");
const QString kSettingsSound = QStringLiteral("WAVE_01_0_16__SETTINGS_BUTTON");

// Fixture for the settings film. Each test starts with sounds on and millimetres in force, which
// the first checks of the buttons rely on. The sound player is tied to the program's key, where
// the tests look for the stored switch.
class SettingsFilm : public StepsInWorkbench {
protected:
    void SetUp() override {
        StepsInWorkbench::SetUp();
        ConnectSettings();
        SoundPlayer().SetRegistryKey(kProgramKey);
        SoundPlayer().SetSoundsOn(true);
        SetMeasureUnit(QStringLiteral("mm"));
    }
    // The sound player outlives a single test, so its key is taken away and the sounds are turned
    // on again, whatever state a test left them in.
    void TearDown() override {
        SoundPlayer().SetRegistryKey(QString());
        SoundPlayer().SetSoundsOn(true);
        StepsInWorkbench::TearDown();
    }
    // Step I with a card, then the settings button clicked.
    TSettingsPanel* openFilm() {
        // The result is null when the current film is of another type or there is none, so callers
        // assert it before use.
        openCardInStep(1);
        clickOn(MainPanel()->SettingsButton());
        settle();
        return dynamic_cast<TSettingsPanel*>(FilmList().CurrentFilm());
    }
    // isHidden reports the button's own state and does not depend on whether its parent windows
    // are on screen, as isVisible would.
    static bool errorButtonShown() { return !MainPanel()->ErrorButton()->isHidden(); }
    // The default is an empty string, so a unit that was never written cannot pass for "mm" or
    // "in".
    static QString storedUnit() {
        return ReadRegistryString(RegistryRoot::CurrentUser, kProgramKey, QStringLiteral("Measure"), {});
    }
};

TEST_F(SettingsFilm, TheSoundsSwitchIsWrittenAndTheNextButtonPlaysNothing) {
    // Created before the film is opened, so that the click on the settings button is already
    // recorded.
    SoundRecorder sounds({kReturnSound, kSettingsSound});
    TSettingsPanel* film = openFilm();
    ASSERT_TRUE(film);
    EXPECT_EQ(sounds.Played(), QStringList{kSettingsSound});
    EXPECT_TRUE(film->SoundsButton()->Down());

    clickOn(film->SoundsButton());
    EXPECT_FALSE(film->SoundsButton()->Down());
    // The default is the opposite of the expected value: a missing entry would read as true and
    // fail. The later read, after switching back on, uses false for the same reason.
    EXPECT_FALSE(ReadRegistryBool(RegistryRoot::CurrentUser, kProgramKey, QStringLiteral("Sounds"), true));
    // Drops the settings sound recorded on opening, so the next check concerns the return button
    // alone.
    sounds.Clear();
    clickOn(MainPanel()->ReturnButton());
    EXPECT_TRUE(sounds.Played().isEmpty());

    clickOn(MainPanel()->SettingsButton());
    settle();
    // The return button took the first film away, so the pointer is fetched again from the list;
    // the old one must not be used.
    film = dynamic_cast<TSettingsPanel*>(FilmList().CurrentFilm());
    ASSERT_TRUE(film);
    EXPECT_FALSE(film->SoundsButton()->Down()) << "the film shows the switch as it is";
    clickOn(film->SoundsButton());
    EXPECT_TRUE(ReadRegistryBool(RegistryRoot::CurrentUser, kProgramKey, QStringLiteral("Sounds"), false));
    clickOn(MainPanel()->ReturnButton());
    // The settings button was clicked a second time while sounds were off and left no entry, so
    // the return sound stands alone.
    EXPECT_EQ(sounds.Played(), QStringList{kReturnSound});
}

TEST_F(SettingsFilm, TheUnitButtonsAlwaysShowTheUnitInForce) {
    TSettingsPanel* film = openFilm();
    ASSERT_TRUE(film);
    EXPECT_TRUE(film->MillimetreButton()->Down());
    EXPECT_FALSE(film->InchButton()->Down());

    struct Click {
        const char* what;
        TVelImgBtn* button;
        const char* unit;
    };
    // Each button is clicked twice in a row, because a second click on a pressed button must not
    // release it. After the second click on inches the unit is still "in", with the inch button
    // down and the millimetre button up. The pointers stay valid as the film remains open
    // throughout.
    const Click clicks[] = {
        {"inches", film->InchButton(), "in"},
        {"inches again: the pressed button stays pressed", film->InchButton(), "in"},
        {"millimetres", film->MillimetreButton(), "mm"},
        {"millimetres again", film->MillimetreButton(), "mm"},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.what);
        clickOn(click.button);
        const QString unit = QLatin1String(click.unit);
        EXPECT_EQ(GetMeasureUnit(), unit);
        EXPECT_EQ(storedUnit(), unit);
        EXPECT_EQ(film->InchButton()->Down(), unit == QLatin1String("in"));
        EXPECT_EQ(film->MillimetreButton()->Down(), unit == QLatin1String("mm"));
    }
}

TEST_F(SettingsFilm, ChoosingInchesShowsStepOneInInches) {
    TSettingsPanel* film = openFilm();
    ASSERT_TRUE(film);
    clickOn(film->InchButton());
    clickOn(MainPanel()->ReturnButton());
    settle();
    ASSERT_TRUE(Step1Film());
    // 90 / 25.4 is 3.543 and 50 / 25.4 is 1.969, shown with two decimals.
    EXPECT_EQ(Step1Film()->WidthEdit()->Text(), QStringLiteral("3.54")) << "90 mm";
    EXPECT_EQ(Step1Film()->HeightEdit()->Text(), QStringLiteral("1.97")) << "50 mm";
}

TEST_F(SettingsFilm, ActivatingAllHelpWindowsDeletesTheHelpKeyWhetherAbsentOrFull) {
    TSettingsPanel* film = openFilm();
    ASSERT_TRUE(film);
    RegistryHive user(RegistryRoot::CurrentUser);
    // The absent round checks that the button copes with having nothing to delete; the full round
    // checks that a key with several values goes as a whole.
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "absent");
        // Makes both rounds start without the key; in the full round the writes below create it
        // again.
        user.deleteKey(kHelpKey);
        if (full) {
            WriteRegistryString(RegistryRoot::CurrentUser, kHelpKey, QStringLiteral("step1_new_work_text"),
                                QStringLiteral("0"));
            WriteRegistryString(RegistryRoot::CurrentUser, kHelpKey, QStringLiteral("S2"), QStringLiteral("0"));
            WriteRegistryString(RegistryRoot::CurrentUser, kHelpKey, QStringLiteral("Start"), QStringLiteral("0"));
        }
        clickOn(film->AllHelpButton());
        EXPECT_FALSE(user.keyExists(kHelpKey));
    }
    EXPECT_TRUE(user.keyExists(kProgramKey)) << "only the help pages' key goes";
}

TEST_F(SettingsFilm, TheStepOneExplanationTheUserHidComesBack) {
    openCardInStep(1);
    ASSERT_TRUE(Step1Film() && Step1Film()->NewWorksPanel());
    // Hides the explanation as the user would have left it, before the settings film is opened
    // over the step.
    Step1Film()->NewWorksPanel()->HideText();
    clickOn(MainPanel()->SettingsButton());
    settle();
    auto* film = dynamic_cast<TSettingsPanel*>(FilmList().CurrentFilm());
    ASSERT_TRUE(film);
    clickOn(film->AllHelpButton());
    clickOn(SnailPanel()->StepButton(2));
    clickOn(SnailPanel()->StepButton(1));
    settle();
    ASSERT_TRUE(Step1Film() && Step1Film()->NewWorksPanel());
    EXPECT_TRUE(Step1Film()->NewWorksPanel()->TextShown());
}

TEST_F(SettingsFilm, TheErrorButtonShowsWhileTheFilmIsOpen) {
    openCardInStep(1);
    EXPECT_FALSE(errorButtonShown());

    struct Leave {
        const char* how;
        std::function<void()> leave;
    };
    // The order matters: the first way returns to Step I, the second moves to Step II, and so the
    // third clicks the button of the step that is already current. Each way must take the film and
    // the Error button away.
    const Leave ways[] = {
        {"its back button", [] { clickOn(MainPanel()->ReturnButton()); }},
        {"a change of step", [] { clickOn(SnailPanel()->StepButton(2)); }},
        {"the current step's button", [] { clickOn(SnailPanel()->StepButton(2)); }},
    };
    for (const Leave& way : ways) {
        SCOPED_TRACE(way.how);
        clickOn(MainPanel()->SettingsButton());
        settle();
        ASSERT_TRUE(dynamic_cast<TSettingsPanel*>(FilmList().CurrentFilm()));
        EXPECT_TRUE(errorButtonShown());
        EXPECT_TRUE(MainPanel()->ErrorButton()->isEnabled());
        // A second click with the film already open. Had it opened another, the first would now be
        // the previous film of the current one; a null previous film also passes, as the cast of
        // null gives null.
        clickOn(MainPanel()->SettingsButton());
        settle();
        EXPECT_FALSE(dynamic_cast<TSettingsPanel*>(FilmList().CurrentFilm()->PreviousFilm()))
            << "a second click opens no second film";
        way.leave();
        settle();
        EXPECT_FALSE(dynamic_cast<TSettingsPanel*>(FilmList().CurrentFilm()));
        EXPECT_FALSE(errorButtonShown());
    }
}

// Step IV shows no film: the settings film opens alone in the holder, with
// the Error button, and its back button empties the holder again.
TEST_F(SettingsFilm, InStepFourTheFilmOpensAloneAndItsBackButtonTakesItAway) {
    // The card is opened in Step III and Step IV is reached by its button. The two assertions that
    // follow make sure the holder is empty before the settings film is opened.
    openCardInStep(3);
    clickOn(SnailPanel()->StepButton(4));
    settle();
    ASSERT_EQ(MainPanel()->CurrentStep(), 4);
    ASSERT_EQ(FilmList().CurrentFilm(), nullptr);

    clickOn(MainPanel()->SettingsButton());
    settle();
    ASSERT_TRUE(dynamic_cast<TSettingsPanel*>(FilmList().CurrentFilm()));
    EXPECT_TRUE(errorButtonShown());
    // The back button has to be shown although there is no film below to return to, as the next
    // click depends on it.
    ASSERT_FALSE(MainPanel()->ReturnButton()->isHidden());

    clickOn(MainPanel()->ReturnButton());
    settle();
    EXPECT_EQ(FilmList().CurrentFilm(), nullptr);
    EXPECT_FALSE(errorButtonShown());
    // With the holder empty the back button is hidden again, and closing the film has not changed
    // the step.
    EXPECT_TRUE(MainPanel()->ReturnButton()->isHidden());
    EXPECT_EQ(MainPanel()->CurrentStep(), 4);
}

} // namespace
