// The start panel: a new project, the recent works two at a time with paging,
// and the keys that start a project.

#include "foundation/files/lib_Registry.h"
#include "model/Card.h"
#include "platform/codecs/JpegFile.h"
#include "storage/RecentWorks.h"
#include "tests/support/StorageSandbox.h"
#include "workbench/startup/StartPanel.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

// Runs the start panel against a sandboxed registry and folder, with fakes for the two actions
// that would reach the workbench. AddWork() fills the recent works, MakePanel() builds a panel
// from the list as it stands, and the tests then click buttons or send key events and read the
// result from the counters, the list and the registry. Works must therefore be added before the
// panel is made. m_newProjects and m_opened gather over all panels of one test, so a test that
// makes several resets the counter or reckons with the earlier ones.
class StartPanel : public StorageSandbox {
protected:
    void SetUp() override {
        StorageSandbox::SetUp();
        LoadRecentWorks(); // an empty list from the fresh registry
    }
    void TearDown() override {
        // The panel goes while the sandbox is still in place; as a plain member it would outlive
        // StorageSandbox::TearDown().
        m_panel.reset();
        StorageSandbox::TearDown();
    }

    // A project with a thumbnail, entered as the most recent work.
    QString AddWork(const QString& name) {
        const QString folder = m_root.mkdir(QStringLiteral("works/%1.card/Source").arg(name));
        TFastDIB thumbnail(120, 80, 24);
        thumbnail.FillColor(RGBColor(200, 120, 40));
        SaveJpegFile(thumbnail, folder + QLatin1Char('/') + kThumbnailFileName, 90);
        // The newest work goes to the end of the list, so index 0 is the oldest.
        AddRecentWork(folder, name);
        return folder;
    }

    // Makes the panel with fakes in place of the workbench.
    TBrindleStartPanel& MakePanel(bool cardsLoad = true) {
        // The new panel is constructed before the assignment destroys the previous one, so for a
        // moment two exist. References from an earlier call are dead afterwards.
        m_panel = std::make_unique<TBrindleStartPanel>();
        m_panel->Actions().startNewProject = [this] { ++m_newProjects; };
        // Records the folder before answering, so a work that fails to load is still seen as asked
        // for. Returning false stands for cards that could not be loaded.
        m_panel->Actions().openRecentWork = [this, cardsLoad](const QString& folder) {
            m_opened << folder;
            return cardsLoad;
        };
        return *m_panel;
    }

    // The search goes down through all descendants, as the buttons are children of the picture and
    // not of the panel itself. A name that isn't found gives null.
    TVelImgBtn* Button(const char* name) const {
        return m_panel->findChild<TVelImgBtn*>(QString::fromLatin1(name));
    }
    // The recent work a button shows (its hint names it), or "hidden".
    QString Shows(const char* name) const {
        TVelImgBtn* button = Button(name);
        // isHidden() looks at the button's own state. isVisible() would be false for every button
        // while the panel itself is not shown, and several tests never show it.
        if (button->isHidden())
            return QStringLiteral("hidden");
        // Takes the part between the first two quotation marks: a hint ending in "Work 2" in
        // quotes gives Work 2.
        return button->Hint().section(QLatin1Char('"'), 1, 1);
    }
    QStringList RecentNames() const {
        QStringList names;
        for (int i = 0; i < RecentWorkCount(); ++i)
            names << RecentWorkName(i);
        return names;
    }
    // Slots count from zero like the list, padded to three digits: slot 2 reads the value
    // 002WorkFolder. A missing value comes back as an empty string.
    static QString StoredFolder(int slot) {
        return ReadRegistryString(RegistryRoot::CurrentUser, QStringLiteral("\\Software\\Quillon\\Brindle\\WorkList"),
                                  QStringLiteral("%1WorkFolder").arg(slot, 3, 10, QLatin1Char('0')), QString());
    }

    std::unique_ptr<TBrindleStartPanel> m_panel;
    int m_newProjects = 0;
    QStringList m_opened;
};

// Delivers the event at once and straight to the target, so the keyboard focus plays no part.
// autoRepeat marks the events a held key produces.
void Key(QWidget* target, QEvent::Type type, int key, bool autoRepeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &event);
}

} // namespace

TEST_F(StartPanel, IsThePicturesShapeInTheMiddleOfTheScreenWithItsButtonsInPlace) {
    TBrindleStartPanel& panel = MakePanel();
    // The leading :: picks the global function; inside the test the bare name means the fixture
    // class.
    EXPECT_EQ(::StartPanel(), &panel);
    EXPECT_TRUE(panel.isHidden()) << "made hidden; the start-up chain shows it";
    EXPECT_EQ(panel.windowTitle(), "Brindle");
    EXPECT_TRUE(panel.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(panel.size(), QSize(600, 376));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Whole-number halves: on a screen of 1024 by 768 the panel sits 212 from the left and 196
    // from the top.
    EXPECT_EQ(panel.pos(), QPoint(screen.left() + (screen.width() - 600) / 2, screen.top() + (screen.height() - 376) / 2));

    // Bounds are relative to the picture, the buttons' parent. The two recent-work buttons have
    // empty hints because no work has been added here.
    const struct {
        const char* name;
        QRect bounds;
        const char* hint;
    } buttons[] = {
        {"start_button", {40, 92, 200, 150}, "Start new project"},
        {"storage_button", {40, 300, 200, 40}, "Open Storage"},
        {"open_recent_work1_button", {370, 130, 69, 42}, ""},
        {"open_recent_work2_button", {370, 230, 69, 42}, ""},
        {"show_next_button", {452, 130, 28, 42}, "Show previous project"},
        {"show_prev_button", {452, 230, 28, 42}, "Show next project"},
        {"minimize_button", {516, 18, 28, 28}, "Minimize Brindle"},
        {"exit_button", {552, 18, 28, 28}, "Close Brindle"},
    };
    for (const auto& b : buttons) {
        TVelImgBtn* button = Button(b.name);
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->parentWidget(), panel.StartPanelImage()) << b.name;
        EXPECT_EQ(button->geometry(), b.bounds) << b.name;
        EXPECT_EQ(button->Hint(), b.hint) << b.name;
    }
    // It opens the storage window of Step IV.
    EXPECT_FALSE(Button("storage_button")->isHidden());
}

TEST_F(StartPanel, ShowsTheTwoNewestWorksAndPagesThroughTheOlderOnes) {
    // Each row gives the number of works, what the two buttons show and which paging buttons are
    // visible. A single work leaves the second button hidden, and with three only the way to the
    // older ones is open.
    const struct {
        int works;
        const char* first;
        const char* second;
        bool next, prev;
    } cases[] = {
        {0, "hidden", "hidden", false, false},
        {1, "Work 1", "hidden", false, false},
        {3, "Work 3", "Work 2", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.works);
        // The works of the previous row are still on the list, so it is emptied one by one before
        // this row's are added.
        LoadRecentWorks();
        while (RecentWorkCount() > 0)
            RemoveRecentWork(0);
        for (int i = 1; i <= c.works; ++i)
            AddWork(QStringLiteral("Work %1").arg(i));
        MakePanel();
        // The index points at the work on the first button: 2 for three works, and -1 for an empty
        // list.
        EXPECT_EQ(m_panel->RecentIndex(), c.works - 1);
        EXPECT_EQ(Shows("open_recent_work1_button"), c.first);
        EXPECT_EQ(Shows("open_recent_work2_button"), c.second);
        EXPECT_EQ(!Button("show_next_button")->isHidden(), c.next);
        EXPECT_EQ(!Button("show_prev_button")->isHidden(), c.prev);
    }

    // Three works: back to the oldest, and forward again; paging stops at both ends.
    Button("show_prev_button")->Click();
    // A step moves the pair by one work, not two: index 2 shows Work 3 and Work 2, index 1 shows
    // Work 2 and Work 1.
    EXPECT_EQ(Shows("open_recent_work1_button"), "Work 2");
    EXPECT_EQ(Shows("open_recent_work2_button"), "Work 1");
    EXPECT_FALSE(Button("show_next_button")->isHidden());
    EXPECT_TRUE(Button("show_prev_button")->isHidden());
    // Called directly because the button is hidden by now; at the oldest pair the index has to
    // stay at 1.
    m_panel->ShowPrevClick();
    EXPECT_EQ(m_panel->RecentIndex(), 1);
    Button("show_next_button")->Click();
    // The click before this goes from 1 to 2, and this further step must not pass the newest work.
    m_panel->ShowNextClick();
    EXPECT_EQ(m_panel->RecentIndex(), 2);
    EXPECT_EQ(Shows("open_recent_work1_button"), "Work 3");
    EXPECT_TRUE(Button("show_next_button")->isHidden());
    EXPECT_EQ(m_newProjects, 0);
    EXPECT_TRUE(m_opened.isEmpty());
}

TEST_F(StartPanel, OpeningAShownWorkMakesItTheMostRecentAndHidesThePanelForGood) {
    AddWork("A");
    const QString b = AddWork("B");
    const QString c = AddWork("C");
    MakePanel().show();
    // With C the newest on the first button, the second one shows B.
    Button("open_recent_work2_button")->Click();

    EXPECT_EQ(m_opened, QStringList({b}));
    // B moves from the middle to the end and the others keep their order. The registry slots below
    // follow the same positions.
    EXPECT_EQ(RecentNames(), QStringList({"A", "C", "B"}));
    EXPECT_EQ(StoredFolder(1), c);
    EXPECT_EQ(StoredFolder(2), b);
    EXPECT_TRUE(m_panel->isHidden());
    EXPECT_EQ(m_newProjects, 0);

    // The picture and its buttons go once the click is handled; the panel stays.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deferred deletes wait for an event loop, which the test does not run, so they are sent by
    // hand above. Until then the clicked button still exists.
    EXPECT_EQ(m_panel->StartPanelImage(), nullptr);
    EXPECT_EQ(Button("start_button"), nullptr);
    EXPECT_EQ(::StartPanel(), m_panel.get());
}

TEST_F(StartPanel, AWorkThatCannotBeLoadedIsTakenOffTheList) {
    AddWork("A");
    const QString b = AddWork("B");
    const QString c = AddWork("C");
    MakePanel(/*cardsLoad=*/false).show();
    Button("open_recent_work1_button")->Click();

    EXPECT_EQ(m_opened, QStringList({c}));
    // C was the newest and is dropped after the failed load; A and B move neither up nor down.
    EXPECT_EQ(RecentNames(), QStringList({"A", "B"}));
    EXPECT_EQ(StoredFolder(1), b);
    EXPECT_EQ(StoredFolder(2), QString()) << "the slot is gone from the registry too";
    // Reading the list again shows that the removal was stored and not just made in memory.
    LoadRecentWorks();
    EXPECT_EQ(RecentNames(), QStringList({"A", "B"}));
    // The panel hides after a failed load as well, not only after a successful one.
    EXPECT_TRUE(m_panel->isHidden());
}

TEST_F(StartPanel, TheStartAndExitButtons) {
    MakePanel().show();
    Button("exit_button")->Click();
    EXPECT_TRUE(m_panel->isHidden());
    EXPECT_EQ(m_newProjects, 0);

    // The exit button hid the first panel, so the start button gets a fresh one. The counter is
    // still 0, so the 1 below comes from this click.
    MakePanel().show();
    Button("start_button")->Click();
    EXPECT_EQ(m_newProjects, 1);
    EXPECT_TRUE(m_panel->isHidden());
}

TEST_F(StartPanel, EnterOrSpaceStartAProjectOnlyWhenThePanelSawTheKeyGoDown) {
    using Steps = std::vector<std::pair<QEvent::Type, int>>;
    constexpr auto Press = QEvent::KeyPress;
    constexpr auto Release = QEvent::KeyRelease;
    // A project needs a press and a release of the same key. In the row with another key's
    // release, letting go of Space drops the pending Return, so the Return release after it starts
    // nothing.
    const struct {
        const char* what;
        Steps steps;
        int projects;
    } cases[] = {
        {"Enter", {{Press, Qt::Key_Return}, {Release, Qt::Key_Return}}, 1},
        {"keypad Enter", {{Press, Qt::Key_Enter}, {Release, Qt::Key_Enter}}, 1},
        {"Space", {{Press, Qt::Key_Space}, {Release, Qt::Key_Space}}, 1},
        {"a release whose press went elsewhere", {{Release, Qt::Key_Return}}, 0},
        {"a press alone", {{Press, Qt::Key_Return}}, 0},
        {"another key's release", {{Press, Qt::Key_Return}, {Release, Qt::Key_Space}, {Release, Qt::Key_Return}}, 0},
        {"other keys", {{Press, Qt::Key_Escape}, {Release, Qt::Key_Escape}, {Press, Qt::Key_A}, {Release, Qt::Key_A}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Panels share the counter, so each row starts it from zero.
        m_newProjects = 0;
        MakePanel().show();
        for (const auto& [type, key] : c.steps)
            Key(m_panel.get(), type, key);
        EXPECT_EQ(m_newProjects, c.projects);
        // The panel hides only when a project was started; otherwise it stays for the next key.
        EXPECT_EQ(m_panel->isHidden(), c.projects > 0);
    }

    // A held key repeats: one project. The focus going elsewhere between
    // press and release forgets the press.
    MakePanel().show();
    m_newProjects = 0;
    // The first press is remembered, the repeated release and press change nothing, and the real
    // release starts the project. The last release finds no press left, so the count stays at 1.
    Key(m_panel.get(), Press, Qt::Key_Return);
    Key(m_panel.get(), Release, Qt::Key_Return, true);
    Key(m_panel.get(), Press, Qt::Key_Return, true);
    Key(m_panel.get(), Release, Qt::Key_Return);
    Key(m_panel.get(), Release, Qt::Key_Return);
    EXPECT_EQ(m_newProjects, 1);

    MakePanel().show();
    m_newProjects = 0;
    Key(m_panel.get(), Press, Qt::Key_Return);
    // Sent by hand, so the test does not depend on a window manager moving the focus.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(m_panel.get(), &focusOut);
    Key(m_panel.get(), Release, Qt::Key_Return);
    EXPECT_EQ(m_newProjects, 0);
    EXPECT_EQ(Button("start_button")->Face(), bfNormal) << "the start button no longer looks pressed";
}
