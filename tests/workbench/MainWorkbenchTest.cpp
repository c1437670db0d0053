// The main workbench: switching steps through the table of steps, what is
// written when a step is left and when the workbench closes, the current
// card's thumbnail, the buttons, and starting and opening projects.

#include "workbench/mainpanel/MainPanelPlacement.h"
#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/mainpanel/SnailPanel.h"
#include "workbench/mainpanel/WorkbenchParts.h"

#include "foundation/Films.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/files/br_StorageFolders.h"
#include "model/Card.h"
#include "model/CardWindowBase.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/elements/ElementFiles.h"
#include "tests/support/RegistrySandbox.h"
#include "tests/support/TestFolder.h"

#include "resources/strings/WorkbenchStrings.h"

#include "platform/Color.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Points at the running fixture's log from the end of SetUp until TearDown clears it. Free
// functions, hooks and destructors can then write to the log without knowing the fixture, and what
// runs outside that span is dropped instead of reaching a dead list.
QStringList* gLog = nullptr;

void Log(const QString& line) {
    if (gLog)
        *gLog << line;
}

// Objects released with deleteLater live until their DeferredDelete event is delivered, and a test
// runs no event loop that would do so. The null receiver delivers those events for all objects, so
// a test can check first that a released film still exists and then that it is gone.
void FreeReleased() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A card window as the lists see it, with a stack of controller names. Made
// on the heap: the windows list destroys windows when the workbench closes.
class TFakeCardWindow : public TCardWindowBase {
public:
    // Enters the window in two lists: Live, through which the tests reach it, and the windows
    // list, through which the workbench closes it.
    explicit TFakeCardWindow(TCard* card) : m_card(card) {
        Live().insert(this);
        WindowsList()->Add(this);
    }
    // Reads the card for the log line, so the card must outlive its window. The line records the
    // card's state at the moment of destruction, which is how the closing tests tell whether the
    // card was written before or after its window went.
    ~TFakeCardWindow() override {
        Live().erase(this);
        Log(QStringLiteral("window of %1 closes, card %2")
                .arg(m_card->Name(), m_card->IsChanged() ? QStringLiteral("unsaved") : QStringLiteral("saved")));
        // The windows list may be gone before the last fake window is.
        if (TWindowsList* list = WindowsList())
            list->Remove(this);
    }
    TCard* Card() const override { return m_card; }
    TCardHistory* History() const override { return nullptr; }
    TZRecepient* CardRecepient() const override { return nullptr; }
    void BringToFront() override {}
    void EnableControls() override {}
    void DisableControls() override {}
    void HideWindow() override {}
    void ShowWindow() override {}
    void RebuildCardView() override {}
    void ReleaseWindow() override {}

    static std::set<TFakeCardWindow*>& Live() {
        static std::set<TFakeCardWindow*> live;
        return live;
    }
    // The destructor takes the window out of Live, which would invalidate a running iterator.
    // Taking the first element anew each round avoids that, and the set shrinks until the loop
    // ends.
    static void DeleteAll() {
        while (!Live().empty())
            delete *Live().begin();
    }
    // The action must not create or destroy windows, since that would change the set while it is
    // being walked.
    static void ForEach(const std::function<void(TFakeCardWindow*)>& action) {
        for (TFakeCardWindow* window : Live())
            action(window);
    }

    // Works as a stack: opening a card step appends a name such as "step2" and its leave hook
    // takes the last one off. An empty list after a switch shows that the two were paired.
    QStringList controllers;

private:
    TCard* m_card;
};

// The main film of each step, with the step's help key.
template <int Step>
class TStepFilm : public TFilm {
public:
    // TStepFilm<5> gets the key "S5". Each step number makes a type of its own, so a dynamic_cast
    // can tell which step's main film is current.
    explicit TStepFilm(QWidget* owner) : TFilm(owner) { SetHelpFile(QStringLiteral("S%1").arg(Step)); }
};
// A sub-film without a help key.
class TSubFilm : public TFilm {
public:
    using TFilm::TFilm;
};
// Adds nothing to TFilm but a type of its own, by which the tests recognize the settings film with
// a dynamic_cast.
class TSettingsFilm : public TFilm {
public:
    using TFilm::TFilm;
};
// A film whose own button switches the step.
class TSwitchingFilm : public TFilm {
public:
    using TFilm::TFilm;
    // Returns whether the film was still whole, and hidden, after the switch.
    bool PressButtonShowing(int step) {
        // The switch may destroy this film, and the guarded pointer turns null if it does. It is
        // tested before FilmBase() is called, so a destroyed film gives false instead of a call on
        // freed memory.
        QPointer<TSwitchingFilm> self(this);
        ShowStep(step);
        return self && !FilmBase()->isVisible();
    }
};

// Logs every NCardChanged of the list of open cards.
class TCardChangedLog : public TZRecepient {
public:
    // Other notifications are passed over. The index is the card's place in the list, so the
    // second card opened logs "NCardChanged 1".
    void Notify(Notification& notification) override {
        if (const auto* changed = dynamic_cast<NCardChanged*>(&notification))
            Log(QStringLiteral("NCardChanged %1").arg(changed->Index()));
    }
};

QString ThumbnailOf(const TCard* card) { return card->Folder() + QLatin1Char('/') + kThumbnailFileName; }

// Each test starts with empty hooks and parts and adds only those it needs. What the tests check
// is largely the order of lines in the shared log, to which the fake windows, the step hooks and
// the notification recipient all write.
class MainWorkbenchTest : public RegistrySandbox {
protected:
    void SetUp() override {
        RegistrySandbox::SetUp();
        SetMainStorageFolder(m_storage.path());
        // A fixed work area keeps the workbench's size independent of the screen the tests run on.
        SetDesktopWorkAreaProvider([] { return TRect(0, 0, 1280, 1000); });
        FilmList().SetTransitionPauses(0, 0);
        ModelHooks() = {};
        // Has to follow the reset above, which would otherwise wipe it out. Messages are collected
        // here so that a test can count and read them.
        ModelHooks().messageWindow.show = [this](const QString& text) { messages << text; };
        WorkbenchParts() = {};
        gLog = &log;
    }
    // The order matters: fake windows read their cards when destroyed, so they go before the cards
    // list is released, and objects waiting for deletion go after both. The hooks capture the
    // fixture and are cleared before it ends. The log pointer stays set until then because the
    // window destructors still write through it.
    void TearDown() override {
        DestroyMainWorkbench();
        TFakeCardWindow::DeleteAll();
        ReleaseCardsList();
        FreeReleased();
        WorkbenchParts() = {};
        ModelHooks() = {};
        SetDesktopWorkAreaProvider({});
        gLog = nullptr;
        RegistrySandbox::TearDown();
    }

    // Every step shows its main film; Steps I to III put their controller on
    // every card window and take it off again, writing every card, when left,
    // as the step films do.
    void fillSteps(bool cardStepsHaveLeaveHooks = true) {
        // Step IV gets no entry, so showing it leaves the holder without a film.
        auto& steps = WorkbenchParts().steps;
        steps[kFirstStep].open = [] { openStep<kFirstStep>(); };
        steps[kBackgroundStep].open = [] { openStep<kBackgroundStep>(); };
        steps[kEditStep].open = [] { openStep<kEditStep>(); };
        steps[kLayoutStep].open = [] { openStep<kLayoutStep>(); };
        steps[kPrintStep].open = [] { openStep<kPrintStep>(); };
        // Without leave hooks the workbench itself has to write the cards, and the controllers put
        // on by openStep stay on the windows.
        if (!cardStepsHaveLeaveHooks)
            return;
        for (int step = kFirstStep; step <= kEditStep; ++step)
            steps[size_t(step)].close = [step] {
                Log(QStringLiteral("close %1").arg(step));
                // Writes each card in the list whether changed or not, which also clears its
                // changed mark.
                for (int i = 0; i < CardsList().Count(); ++i)
                    SaveElement(CardsList().GetCard(i));
                // removeLast needs a non-empty list, so a window has to be open before its card
                // step is shown. One added later would have no controller to take off.
                TFakeCardWindow::ForEach([](TFakeCardWindow* window) { window->controllers.removeLast(); });
            };
    }
    template <int Step>
    static void openStep() {
        // Logged before the film is made, so the line's place in the log marks when the workbench
        // called the hook.
        Log(QStringLiteral("open %1").arg(Step));
        FilmList().Open<TStepFilm<Step>>();
        if (Step <= 3)
            TFakeCardWindow::ForEach(
                [](TFakeCardWindow* window) { window->controllers << QStringLiteral("step%1").arg(Step); });
    }

    // Call it once per test: each call registers another recipient, and with two of them every
    // notification would be logged twice. The registry takes ownership of the recipient.
    TBrindleMainPanel* workbench() {
        TBrindleMainPanel* panel = CreateMainWorkbench();
        CardsList().Registry().Register(std::make_unique<TCardChangedLog>());
        return panel;
    }
    // A new card, open in one window, made current.
    TCard* openCard(const QString& name) {
        // The plain pointer is taken before the card moves into the list, which owns it from then
        // on. The window needs no variable, as it enters itself in the lists that later destroy
        // it.
        std::unique_ptr<TCard> card = CreateNewCard(name, QStringLiteral("businesscard"));
        TCard* opened = card.get();
        CardsList().Add(std::move(card));
        new TFakeCardWindow(opened);
        return opened;
    }

    TestFolder m_storage;
    QStringList log;
    QStringList messages;
};

TEST_F(MainWorkbenchTest, LeavingACardStepWritesEveryCardAfterTheCurrentThumbnail) {
    fillSteps();
    TBrindleMainPanel* panel = workbench();
    TCard* a = openCard(QStringLiteral("A"));
    TCard* b = openCard(QStringLiteral("B"));
    // The windows are already open, so the step's hook finds both and gives each a controller.
    panel->ShowStep2();
    ASSERT_EQ(panel->CurrentStep(), 2);
    TFakeCardWindow::ForEach([](TFakeCardWindow* w) { EXPECT_EQ(w->controllers, QStringList{"step2"}); });
    a->MarkChanged();
    b->MarkChanged();
    // Drops the lines from opening the cards and Step II, leaving only what the next switch
    // causes.
    log.clear();

    panel->ShowStep5();

    // The current card (B, index 1) is taken up first, then the step's leave hook runs.
    EXPECT_EQ(log, (QStringList{"NCardChanged 1", "close 2", "open 5"}));
    EXPECT_FALSE(a->IsChanged());
    EXPECT_FALSE(b->IsChanged());
    // B was added last and is the current card, so only its picture is written, although both
    // cards are saved.
    EXPECT_TRUE(QFileInfo::exists(ThumbnailOf(b)));
    EXPECT_FALSE(QFileInfo::exists(ThumbnailOf(a)));
    TFakeCardWindow::ForEach([](TFakeCardWindow* w) { EXPECT_TRUE(w->controllers.isEmpty()); });
    EXPECT_EQ(panel->CurrentStep(), 5);
    EXPECT_EQ(panel->PreviousStep(), 2);
    EXPECT_EQ(panel->StepNumberLabel()->Caption(), sStep5Title());

    // Steps V and VI write nothing.
    a->MarkChanged();
    // With the old picture removed, its absence after the switch shows that leaving Step V
    // rendered nothing. Without this the file from the first switch would hide the answer.
    QFile::remove(ThumbnailOf(b));
    log.clear();
    panel->ShowStep6();
    EXPECT_EQ(log, QStringList{"open 6"});
    EXPECT_TRUE(a->IsChanged());
    EXPECT_FALSE(QFileInfo::exists(ThumbnailOf(b)));
}

TEST_F(MainWorkbenchTest, ACardStepWithoutLeaveHookHasTheWorkbenchWriteEveryCard) {
    // With no leave hook there is nothing in the test that saves, so the cleared changed marks
    // below can only come from the workbench.
    fillSteps(/*cardStepsHaveLeaveHooks=*/false);
    TBrindleMainPanel* panel = workbench();
    TCard* a = openCard(QStringLiteral("A"));
    TCard* b = openCard(QStringLiteral("B"));
    panel->ShowStep3();
    a->MarkChanged();
    b->MarkChanged();

    panel->ShowStep4();

    EXPECT_FALSE(a->IsChanged());
    EXPECT_FALSE(b->IsChanged());
    EXPECT_TRUE(QFileInfo::exists(a->Folder() + QLatin1Char('/') + kElementFileName));
    EXPECT_TRUE(QFileInfo::exists(ThumbnailOf(b)));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainWorkbenchTest, TheThumbnailIsRenderedOnceByTheStripWhenThereIsOne) {
    // The strip renders on NCardChanged; here it only counts.
    WorkbenchParts().createCardsListView = [](QWidget* host, TVelImgBtn*, TVelImgBtn*) {
        // Logged when the workbench creates the strip. The log is cleared before the switch under
        // test, so this line does not appear in the comparison.
        Log(QStringLiteral("strip on %1").arg(host->objectName()));
    };
    fillSteps(false);
    TBrindleMainPanel* panel = workbench();
    TCard* a = openCard(QStringLiteral("A"));
    panel->ShowStep2();
    log.clear();

    panel->ShowStep5();

    // There is no "close 2" because the leave hooks were left out. The single notification is what
    // a real strip would render on.
    EXPECT_EQ(log, (QStringList{"NCardChanged 0", "open 5"}));
    EXPECT_FALSE(QFileInfo::exists(ThumbnailOf(a)));
    EXPECT_FALSE(a->IsChanged());
}

TEST_F(MainWorkbenchTest, AThumbnailThatCannotBeWrittenIsReportedAndTheCardsAreStillWritten) {
    fillSteps(false);
    TBrindleMainPanel* panel = workbench();
    TCard* a = openCard(QStringLiteral("A"));
    ASSERT_TRUE(QDir().mkpath(ThumbnailOf(a))); // a folder stands where the picture goes
    panel->ShowStep2();
    a->MarkChanged();

    // The failed picture must neither stop the switch nor keep the card from being saved, which
    // the next two checks confirm.
    EXPECT_NO_THROW(panel->ShowStep5());

    EXPECT_EQ(panel->CurrentStep(), 5);
    EXPECT_FALSE(a->IsChanged());
    // Exactly one message, naming the card in quotes, so the failure is reported once and not
    // again for the saving.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\"A\""))) << messages[0].toStdString();
}

TEST_F(MainWorkbenchTest, PressingTheCurrentStepsButtonReturnsToItsMainFilmWithoutLeaving) {
    fillSteps();
    TBrindleMainPanel* panel = workbench();
    TCard* a = openCard(QStringLiteral("A"));
    panel->ShowStep2();
    // Two films on top of the main one show that the button goes all the way back, not just one
    // film.
    FilmList().Push<TSubFilm>();
    FilmList().Push<TSettingsFilm>();
    a->MarkChanged();
    log.clear();

    SnailPanel()->StepButton(2)->Click();
    // The films taken off are only released by the click. Delivering their deletion here also
    // shows that the main film is not among them.
    FreeReleased();

    // An empty log rules out a leave hook, a reopened step and a card notification at once.
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
    EXPECT_EQ(panel->CurrentStep(), 2);
    EXPECT_TRUE(a->IsChanged());
    EXPECT_NE(dynamic_cast<TStepFilm<2>*>(FilmList().CurrentFilm()), nullptr);
    // No film before it means that the main film is the bottom of the stack again.
    EXPECT_EQ(FilmList().CurrentFilm()->PreviousFilm(), nullptr);
    TFakeCardWindow::ForEach([](TFakeCardWindow* w) { EXPECT_EQ(w->controllers, QStringList{"step2"}); });

    // Another step's button switches.
    SnailPanel()->StepButton(5)->Click();
    EXPECT_EQ(panel->CurrentStep(), 5);
    EXPECT_FALSE(a->IsChanged());
}

TEST_F(MainWorkbenchTest, ShowStepOutsideOneToSixShowsStepThree) {
    fillSteps();
    TBrindleMainPanel* panel = workbench();
    for (int step : {0, 7, -1}) {
        ShowStep(1);
        ShowStep(step);
        EXPECT_EQ(panel->CurrentStep(), 3) << step;
        EXPECT_EQ(panel->StepNumberLabel()->Caption(), sStep3Title());
        EXPECT_FALSE(panel->CoversVisible());
    }
}

TEST_F(MainWorkbenchTest, StepFourAndStepsWithoutFilmsLeaveNoFilmOfTheStepBefore) {
    auto& steps = WorkbenchParts().steps;
    // Only Step III has a film here. Steps IV and V have no open hook, so nothing would replace
    // that film by itself.
    steps[kEditStep].open = [] { FilmList().Open<TSwitchingFilm>(); };
    TBrindleMainPanel* panel = workbench();
    openCard(QStringLiteral("A"));
    panel->ShowStep3();
    auto* film = dynamic_cast<TSwitchingFilm*>(FilmList().CurrentFilm());
    ASSERT_NE(film, nullptr);
    // Turns null when the film is destroyed, so it can be asked after the plain pointer has become
    // useless.
    QPointer<TSwitchingFilm> watched(film);

    // The film's own button starts the switch: it outlives its handler, hidden.
    EXPECT_TRUE(film->PressButtonShowing(4));
    EXPECT_EQ(panel->CurrentStep(), 4);
    EXPECT_EQ(panel->StepNumberLabel()->Caption(), sStep4Title());
    EXPECT_EQ(FilmList().CurrentFilm(), nullptr);
    // Up to here the film was hidden but alive, since its own handler was still on the stack. Only
    // the delivered deletion ends it.
    FreeReleased();
    EXPECT_TRUE(watched.isNull());

    // Step V, whose films this program lacks, shows an empty holder as well.
    ShowStep(3);
    // This is a new film: the first one was destroyed above, and Step III opened another.
    watched = dynamic_cast<TSwitchingFilm*>(FilmList().CurrentFilm());
    ASSERT_FALSE(watched.isNull());
    EXPECT_TRUE(watched->PressButtonShowing(5));
    EXPECT_EQ(FilmList().CurrentFilm(), nullptr);
    FreeReleased();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(MainWorkbenchTest, TheHelpButtonShowsTheCurrentFilmsPage) {
    QStringList shown;
    // Pages shown without force get a suffix, so one list records both the keyword and the flag.
    WorkbenchParts().showHelp = [&](const QString& keyword, bool forced) {
        shown << keyword + (forced ? "" : " (not forced)");
    };
    fillSteps();
    StartNewProject(); // Step I under the covers
    TBrindleMainPanel* panel = MainPanel();
    ASSERT_NE(panel, nullptr);
    panel->ShowHelp();
    panel->ClosePanelCover();
    panel->ShowHelp();
    FilmList().Push<TSubFilm>();
    panel->ShowHelp();
    panel->ShowStep4();
    panel->ShowHelp();
    panel->AboutClick();

    // Six pages come from five direct help calls, so one comes up by itself around the covers. The
    // sub-film has no key and gives "FNoHelp", while Step IV gives "S4" although no film is open.
    EXPECT_EQ(shown, (QStringList{"Start (not forced)", "StartWork", "S1", "FNoHelp", "S4", "About"}));
}

TEST_F(MainWorkbenchTest, TheSettingsButtonActsOutsideTheCoversOnly) {
    int opened = 0;
    WorkbenchParts().openSettingsFilm = [&] {
        ++opened;
        // A settings film goes on top of the current film where there is one, so that the back
        // button can return to it. In Step IV there is none, so it is opened as the first.
        if (FilmList().CurrentFilm())
            FilmList().Push<TSettingsFilm>();
        else
            FilmList().Open<TSettingsFilm>();
    };
    fillSteps();
    StartNewProject();
    TBrindleMainPanel* panel = MainPanel();
    ASSERT_TRUE(panel->CoversVisible());
    EXPECT_FALSE(panel->SettingsButton()->isEnabled());

    panel->OpenSettings(); // under the covers
    // The call is made directly, past the disabled button, so the workbench itself must refuse it.
    EXPECT_EQ(opened, 0);

    panel->ClosePanelCover();
    EXPECT_TRUE(panel->SettingsButton()->isEnabled());
    panel->OpenSettings();
    panel->OpenSettings(); // open already
    EXPECT_EQ(opened, 1);

    // Leaves the settings film, after which it can be opened again and the count goes to 2.
    panel->ReturnClick();
    FreeReleased();
    panel->OpenSettings();
    EXPECT_EQ(opened, 2);

    // Step IV has no film: the settings film is the only one, and the back
    // button and the step's own button take it away again.
    panel->ShowStep4();
    ASSERT_EQ(FilmList().CurrentFilm(), nullptr);
    // Both ways out are tried in turn, each starting from a freshly opened settings film over an
    // empty step.
    for (TVelImgBtn* away : {panel->ReturnButton(), SnailPanel()->StepButton(4)}) {
        panel->OpenSettings();
        ASSERT_NE(dynamic_cast<TSettingsFilm*>(FilmList().CurrentFilm()), nullptr);
        // Asks whether the button would show inside the panel, whatever the panel's own
        // visibility.
        EXPECT_TRUE(panel->ReturnButton()->isVisibleTo(panel));
        panel->OpenSettings(); // open already
        away->Click();
        FreeReleased();
        EXPECT_EQ(FilmList().CurrentFilm(), nullptr) << away->objectName().toStdString();
        EXPECT_FALSE(panel->ReturnButton()->isVisibleTo(panel));
        EXPECT_EQ(panel->CurrentStep(), 4);
    }
    // The count was 2 before the loop, and each of the two rounds adds one. The repeated calls
    // while the film is open add nothing.
    EXPECT_EQ(opened, 4);
}

TEST_F(MainWorkbenchTest, ButtonsOfMissingPartsAreDisabled) {
    workbench();
    TBrindleMainPanel* panel = MainPanel();
    // The covers disable the settings button too, so they are closed first. What is still disabled
    // is so for want of its part.
    panel->ClosePanelCover();
    EXPECT_FALSE(panel->SettingsButton()->isEnabled());
    EXPECT_FALSE(panel->ErrorButton()->isEnabled());
    EXPECT_FALSE(SnailPanel()->HelpButton()->isEnabled());
    EXPECT_FALSE(SnailPanel()->AboutButton()->isEnabled());
}

struct CloseCase {
    int step;
    // Either "saved" or "unsaved", exactly as the window's destructor logs it. It also becomes
    // part of the test's name, so it may hold only letters, digits and underscores.
    const char* cardState; // when its window closes
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << "Step " << c.step << ", card " << c.cardState; }

// The base fixture is already a testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second testing::Test base.
class MainWorkbenchCloseTest : public MainWorkbenchTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(MainWorkbenchCloseTest, ClosingWritesTheCardsOfACardStepBeforeTheWindowsClose) {
    // Without leave hooks, any saving on the way out is the workbench's own work.
    fillSteps(false);
    TBrindleMainPanel* panel = workbench();
    TCard* a = openCard(QStringLiteral("A"));
    ShowStep(GetParam().step);
    // Marked after the step is shown, so that the state logged at the end depends on the closing
    // alone.
    a->MarkChanged();
    log.clear();

    CloseMainWorkbench();

    // Closing hides the workbench and leaves the object alive, so it can still be asked here.
    // TearDown destroys it.
    EXPECT_TRUE(panel->Closing());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(FilmList().CurrentFilm(), nullptr);
    // The state was noted while the window was being destroyed, so "saved" proves that writing
    // came first. In Step V the card stays "unsaved", as that step writes nothing.
    EXPECT_TRUE(log.contains(QStringLiteral("window of A closes, card %1").arg(GetParam().cardState)))
        << log.join(", ").toStdString();
    EXPECT_EQ(WindowsList()->Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, MainWorkbenchCloseTest,
                         testing::Values(CloseCase{1, "saved"}, CloseCase{3, "saved"}, CloseCase{5, "unsaved"}),
                         [](const testing::TestParamInfo<CloseCase>& info) {
                             // Step 1 with a saved card gives "step_1_card_saved".
                             return "step_" + std::to_string(info.param.step) + "_card_" + info.param.cardState;
                         });

TEST_F(MainWorkbenchTest, StartNewProjectShowsStepOneUnderTheCovers) {
    fillSteps();
    StartNewProject();
    TBrindleMainPanel* panel = MainPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CurrentStep(), 1);
    EXPECT_TRUE(panel->CoversVisible());
    EXPECT_TRUE(panel->isVisible());
    // Step IV's button is not part of this check.
    for (int step : {2, 3, 5, 6})
        EXPECT_TRUE(SnailPanel()->StepButton(step)->isHidden()) << step;
    EXPECT_TRUE(SnailPanel()->StepButton(1)->Down());
    EXPECT_EQ(panel->StepNumberLabel()->Caption(), sStep1Title());

    // The last card closing starts a new project; it does nothing while the workbench closes.
    panel->ClosePanelCover();
    panel->ShowStep3();
    CloseMainWorkbench();
    StartNewProject();
    // A closed workbench has step -1. Had the second StartNewProject taken effect, the step would
    // be 1 again.
    EXPECT_EQ(panel->CurrentStep(), -1);
}

namespace {

// The relative luminance of a colour (WCAG 2).
double Luminance(const QColor& colour) {
    // Turns a channel from 0 to 255 into linear light from 0 to 1: a straight line for very dark
    // values, a power curve above. 0 gives 0 and 255 gives 1.
    const auto channel = [](double value) {
        value /= 255.0;
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white has luminance 1 and black 0. Green counts most because the
    // eye is most sensitive to it.
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

// The lighter colour goes on top whichever argument it is, so the order does not matter. Black and
// white give 1.05 / 0.05 = 21, two equal colours give 1. The added 0.05 also keeps the divisor
// above zero.
double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// The step title and "Projects:" are read on the header's plates.
TEST_F(MainWorkbenchTest, TheHeadersTitlesStandOutOfTheirPlates) {
    StartNewProject();
    TBrindleMainPanel* panel = MainPanel();
    ASSERT_NE(panel, nullptr);
    for (const char* name : {"step_number_label", "choose_label"}) {
        SCOPED_TRACE(name);
        auto* label = panel->findChild<TVelElHTMLLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        // Grabs the parent and not the label, so that the plate drawn behind the text is in the
        // picture.
        const QImage plate = label->parentWidget()->grab().toImage();
        // The plate beside the text, where nothing is written.
        const QColor background = plate.pixelColor(plate.width() - 2, plate.height() / 2);
        const QColor text = ToQColor(label->FontColor());
        // 4.5 to 1 is the smallest contrast WCAG 2 accepts for text of normal size at level AA.
        EXPECT_GE(Contrast(text, background), 4.5) << background.name().toStdString();
    }
}

TEST_F(MainWorkbenchTest, OpenRecentWorkOpensALoadableCardInStepThree) {
    QList<TCard*> windowsOpened;
    // Only records the card and makes no fake window, so the leave hook of Step III later finds no
    // controllers to take off.
    WorkbenchParts().openCardWindow = [&](TCard* card) { windowsOpened << card; };
    fillSteps();
    std::unique_ptr<TCard> stored = CreateNewCard(QStringLiteral("Stored"), QStringLiteral("businesscard"));
    SaveElement(stored.get());
    // The folder has to be asked for while the card still exists.
    const QString folder = GetCardRootFolder(stored.get());
    // The card was never in the list and is now gone from memory, so what opens below must have
    // been read from disk.
    stored.reset();

    EXPECT_TRUE(OpenRecentWork(folder));
    TBrindleMainPanel* panel = MainPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(CardsList().Count(), 1);
    EXPECT_EQ(CardsList().CurrentCard()->Name(), QStringLiteral("Stored"));
    EXPECT_EQ(windowsOpened, QList<TCard*>{CardsList().CurrentCard()});
    EXPECT_EQ(panel->CurrentStep(), 3);
    EXPECT_FALSE(panel->CoversVisible());

    // A folder that is gone starts a new project instead, once the user was
    // told which work could not be found.
    const QString gone = m_storage.file(QStringLiteral("Gone.card/Source"));
    int stepWhenTold = 0;
    // Replaces the fixture's hook to note the step at the moment of the message as well. The panel
    // captured here is the one already showing Step III.
    ModelHooks().messageWindow.show = [&](const QString& text) {
        messages << text;
        stepWhenTold = panel->CurrentStep();
    };
    EXPECT_FALSE(OpenRecentWork(gone));
    EXPECT_EQ(panel->CurrentStep(), 1);
    EXPECT_TRUE(panel->CoversVisible());
    ASSERT_EQ(messages.size(), 1);
    // The name in the message comes from the path alone, as there is no card to ask:
    // "Gone.card/Source" gives "Gone".
    EXPECT_EQ(messages[0], sRecentWorkNotFound(QStringLiteral("Gone"), gone));
    // The new project shows Step I, so a 3 noted in the hook means that the message came before
    // the switch.
    EXPECT_EQ(stepWhenTold, 3) << "told before the new project started";
}

} // namespace
