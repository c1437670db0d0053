// The help window over a small site beside a test program folder: keywords
// found in the names file, "Don't show again" kept per keyword, forced pages
// without the switch, links followed after their handler returns, the history
// with back and forward, placement from "page.dsk", and the tutorial command
// kept inside its folder.

#include "HelpSiteFixture.h"
#include "storage/help/HelpPageView.h"
#include "storage/help/HelpWindow.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/files/lib_ShellExecute.h"
#include "platform/RegistryHive.h"
#ifdef BRINDLE_TEST_XCB
#include "tests/support/X11Client.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A program folder holding Storage/Help.site with pages 1 to 5 and the names
// file; the workbench window the help window places itself over.
class HelpWindowTest : public testing::Test {
protected:
    // The program folder is set before the first help call, so that pages and names come from the
    // test's own folder. The history and the stored flags outlive a single test, so both are
    // emptied here; a flag left by an earlier test would keep an unforced page from opening.
    HelpWindowTest() {
        m_oldProgramDir = qgetenv("BRINDLE_PROGRAM_DIR");
        qputenv("BRINDLE_PROGRAM_DIR", m_program.path().toUtf8());
        m_program.mkdir(QStringLiteral("Storage/Help.site"));
        for (int page = 1; page <= 5; ++page)
            WritePage(page, {QStringLiteral("page-height=100")});
        // "S3" stands before "S3Help" on purpose: the search takes the first line that contains
        // the keyword, and "3=S3Help" contains "S3" too.
        WriteNames({QStringLiteral("1=Start"), QStringLiteral("2=S3"), QStringLiteral("3=S3Help"),
                    QStringLiteral("4=About")});
        workbench.setGeometry(100, 100, 800, 600);
        SetHelpReferenceWindow(&workbench);
        HelpHistory().Clear();
        RegistryHive(RegistryRoot::CurrentUser).deleteKey(kHelpFlagsKey);
        // Links are recorded instead of opened, and true tells the caller that the opening worked.
        // The opener captures this fixture, so the destructor has to put the old one back.
        m_oldOpener = SetShellOpener([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
    }
    // The window goes first, while the workbench it belongs to still exists. No event loop runs
    // between tests, so the pending deletions are carried out by hand; without that the window
    // could outlive the workbench, a member destroyed after this body.
    ~HelpWindowTest() override {
        CloseHelp();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetShellOpener(m_oldOpener);
        SetHelpReferenceWindow(nullptr);
        // A null value means that the variable was not set at all, which differs from set but
        // empty, so it is removed again rather than set to an empty text.
        if (m_oldProgramDir.isNull())
            qunsetenv("BRINDLE_PROGRAM_DIR");
        else
            qputenv("BRINDLE_PROGRAM_DIR", m_oldProgramDir);
    }

    void WritePage(int page, const QStringList& lines) {
        const QString folder = QStringLiteral("Storage/Help.site/p") + HelpNumberText(page);
        m_program.mkdir(folder);
        m_program.write(folder + QStringLiteral("/page.lx"), HelpFileBytes(lines));
    }
    void WriteDesk(int page, const QStringList& lines) {
        m_program.write(QStringLiteral("Storage/Help.site/p") + HelpNumberText(page) + QStringLiteral("/page.dsk"),
                        HelpFileBytes(lines));
    }
    // The names file is plain Latin-1 text with CR LF between the lines, while the page files go
    // through HelpFileBytes.
    void WriteNames(const QStringList& lines) {
        m_program.write(QStringLiteral("Storage/Help.site/internet_page_names.lx"),
                        lines.join(QStringLiteral("\r\n")).toLatin1());
    }
    QString ProgramFile(const QString& relative) const { return m_program.file(relative); }
    // Gives -1 while no page view exists or the view holds no page, so a comparison with a page
    // number fails instead of crashing.
    static int ShownPage() {
        TLPageView* view = CurrentPageView();
        return view && view->Page() ? view->Page()->Number() : -1;
    }
    // Finds the button by its object name in the open help window. The window must exist, and a
    // name that is not there gives null.
    static TVelImgBtn* Button(const char* name) {
        return HelpWindow()->findChild<TVelImgBtn*>(QLatin1String(name));
    }
    // LinkClicked only notes the link, and the page changes after the handler has returned.
    // Running the events here completes that step; without it ShownPage would still give the old
    // page.
    static void Follow(const QString& link) {
        HelpWindow()->LinkClicked(link);
        QCoreApplication::processEvents();
    }

    QWidget workbench;
    QStringList opened;

private:
    TestFolder m_program;
    QByteArray m_oldProgramDir;
    ShellOpener m_oldOpener;
};

} // namespace

TEST(HelpNames, AKeywordFindsTheFirstLineHoldingItAfterItsFirstCharacter) {
    const QStringList lines = {QStringLiteral("12=S3"), QStringLiteral("14=S3Help"), QStringLiteral("S5=16"),
                               QStringLiteral("x=S6")};
    // "14=S3Help" holds "S3" as well; 12 comes out because its line stands first. The longer
    // keyword on the next line skips "12=S3", which does not contain it.
    EXPECT_EQ(FindHelpPageNumber(lines, QStringLiteral("S3")), 12);
    EXPECT_EQ(FindHelpPageNumber(lines, QStringLiteral("S3Help")), 14);
    EXPECT_EQ(FindHelpPageNumber(lines, QStringLiteral("S5")), -1) << "a line beginning with it is not matched";
    EXPECT_EQ(FindHelpPageNumber(lines, QStringLiteral("S6")), -1) << "no number before the =";
    EXPECT_EQ(FindHelpPageNumber(lines, QString()), -1);
}

TEST(HelpHistoryTest, BackThenANewPageDropsTheLaterEntries) {
    THelpHistory history;
    for (int page : {1, 2, 3})
        history.Push(page);
    // From 1, 2, 3 with 3 shown, two steps back lead to 2 and 1. The third finds nothing earlier,
    // gives -1 and leaves the position at 1, which is why the new page 5 replaces both 2 and 3.
    EXPECT_EQ(history.Back(), 2);
    EXPECT_EQ(history.Back(), 1);
    EXPECT_EQ(history.Back(), -1);
    history.Push(5);
    EXPECT_EQ(history.Pages(), (std::vector<int>{1, 5}));
    EXPECT_FALSE(history.HasLater());
    history.Push(5);
    EXPECT_EQ(history.Pages().size(), 2u) << "the page shown now is not added again";
    EXPECT_EQ(history.Forward(), -1);
}

TEST(HelpLinks, PrefixesAndTheTutorialFolder) {
    EXPECT_EQ(AddLinkPrefix(QStringLiteral("http://"), QStringLiteral("example.org")),
              QStringLiteral("http://example.org"));
    // A link that brings its own scheme stays as it is; the prefix is put only before one without.
    EXPECT_EQ(AddLinkPrefix(QStringLiteral("http://"), QStringLiteral("ftp://example.org")),
              QStringLiteral("ftp://example.org"));
    TestFolder folder;
    folder.write(QStringLiteral("Tutorial/index.htm"), "<p>");
    folder.write(QStringLiteral("Tutorial/two.htm"), "<p>");
    folder.write(QStringLiteral("secret.txt"), "x");
    const QString tutorial = folder.file(QStringLiteral("Tutorial"));
    // The command alone means "index.htm"; what follows a separator names another file of the
    // folder, and a backslash serves as separator too. The result is a resolved path, so the
    // expected one is made canonical as well.
    EXPECT_EQ(TutorialFile(tutorial, QStringLiteral("OpenTutorial")),
              QFileInfo(folder.file(QStringLiteral("Tutorial/index.htm"))).canonicalFilePath());
    EXPECT_EQ(TutorialFile(tutorial, QStringLiteral("OpenTutorial\\two.htm")),
              QFileInfo(folder.file(QStringLiteral("Tutorial/two.htm"))).canonicalFilePath());
    // "secret.txt" does exist, so the empty answer comes from leaving the folder and not from a
    // missing file.
    EXPECT_TRUE(TutorialFile(tutorial, QStringLiteral("OpenTutorial\\..\\secret.txt")).isEmpty());
    // The link's own path lies inside the folder and only its target lies outside, so comparing
    // the path as written would let it through. The resolved path decides.
    QFile::link(folder.file(QStringLiteral("secret.txt")), folder.file(QStringLiteral("Tutorial/out.htm")));
    EXPECT_TRUE(TutorialFile(tutorial, QStringLiteral("OpenTutorial/out.htm")).isEmpty());
}

TEST_F(HelpWindowTest, UnforcedPagesRespectDontShowAgainAndForcedOnesHideIt) {
    // The stored "0" under the keyword means "don't show again". It stops the unforced call, while
    // the forced one opens page 2 regardless and hides the switch. The unforced call after it must
    // bring the switch back in the window that is already open.
    RegistryHive(RegistryRoot::CurrentUser)
        .setValue(kHelpFlagsKey, QStringLiteral("S3"), RegistryValue::fromText(QStringLiteral("0")));
    ShowHelp(QStringLiteral("S3"), false);
    EXPECT_EQ(HelpWindow(), nullptr);
    ShowHelp(QStringLiteral("S3"), true);
    ASSERT_NE(HelpWindow(), nullptr);
    EXPECT_EQ(ShownPage(), 2);
    EXPECT_FALSE(HelpWindow()->DontShowOffered());
    ShowHelp(QStringLiteral("S3Help"), false);
    EXPECT_EQ(ShownPage(), 3);
    EXPECT_TRUE(HelpWindow()->DontShowOffered());
}

TEST_F(HelpWindowTest, DontShowAgainIsKeptUnderTheKeywordAlsoAfterALink) {
    ShowHelp(QStringLiteral("Start"), false);
    // The first character is the kind of link and the rest its target: "14" is kind 1, page 4. The
    // window was opened for "Start", and that keyword, not the page now shown, names the flag
    // stored below.
    Follow(QStringLiteral("14"));
    EXPECT_EQ(ShownPage(), 4);
    TVelImgBtn* dontShow = Button("dont_show_button");
    QTest::mouseClick(dontShow, Qt::LeftButton, {}, dontShow->rect().center());
    ASSERT_TRUE(dontShow->Down());
    const auto value = RegistryHive(RegistryRoot::CurrentUser).value(kHelpFlagsKey, QStringLiteral("Start"));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->text(), QStringLiteral("0"));
    // The second click takes the value away instead of storing another one, so the registry is as
    // it was before the first.
    QTest::mouseClick(dontShow, Qt::LeftButton, {}, dontShow->rect().center());
    EXPECT_FALSE(RegistryHive(RegistryRoot::CurrentUser).value(kHelpFlagsKey, QStringLiteral("Start")).has_value());
}

TEST_F(HelpWindowTest, LinksBackAndForwardFollowTheHistory) {
    ShowHelpPage(1, true);
    Follow(QStringLiteral("12"));
    Follow(QStringLiteral("13"));
    EXPECT_EQ(ShownPage(), 3);
    // isVisibleTo asks whether the button would be seen once the window is shown, so the result
    // does not depend on the window really being on a screen.
    EXPECT_TRUE(Button("back_button")->isVisibleTo(HelpWindow()));
    EXPECT_FALSE(Button("forward_button")->isVisibleTo(HelpWindow()));
    Button("back_button")->Click();
    Button("back_button")->Click();
    EXPECT_EQ(ShownPage(), 1);
    EXPECT_FALSE(Button("back_button")->isVisibleTo(HelpWindow()));
    EXPECT_TRUE(Button("forward_button")->isVisibleTo(HelpWindow()));
    // With page 1 shown and 2 and 3 still ahead, following a link to page 5 drops both, and the
    // forward button goes with them.
    Follow(QStringLiteral("15"));
    EXPECT_EQ(HelpHistory().Pages(), (std::vector<int>{1, 5}));
    EXPECT_FALSE(Button("forward_button")->isVisibleTo(HelpWindow()));
}

TEST_F(HelpWindowTest, WebMailAndTutorialLinksGoToTheShellOnly) {
    QDir().mkpath(ProgramFile(QStringLiteral("Storage/Tutorial")));
    QFile index(ProgramFile(QStringLiteral("Storage/Tutorial/index.htm")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("<html></html>");
    index.close();
    ShowHelpPage(1, true);
    Follow(QStringLiteral("2example.org"));
    Follow(QStringLiteral("3someone@example.org"));
    Follow(QStringLiteral("2command:OpenTutorial"));
    Follow(QStringLiteral("2command:Unknown"));
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[0], QStringLiteral("http://example.org"));
    EXPECT_EQ(opened[1], QStringLiteral("mailto:someone@example.org"));
    EXPECT_TRUE(opened[2].endsWith(QStringLiteral("Storage/Tutorial/index.htm")));
}

TEST_F(HelpWindowTest, TheWindowSitsInsideThePlacementOverTheWorkbench) {
    WritePage(1, {QStringLiteral("page-height=100"), QStringLiteral("page-width=300")});
    // Negative values for right and bottom count back from the far edge of the workbench. Its 800
    // by 600 therefore leave 800 - 10 - 10 = 780 by 600 - 10 - 10 = 580, the rectangle expected
    // below.
    WriteDesk(1, {QStringLiteral("left=10"), QStringLiteral("top=10"), QStringLiteral("right=-10"),
                  QStringLiteral("bottom=-10"), QStringLiteral("min-height=100")});
    ShowHelpPage(1, true);
    const QPoint origin = workbench.mapToGlobal(QPoint(0, 0));
    const QRect frame = HelpWindow()->geometry();
    const QRect rect(origin.x() + 10, origin.y() + 10, 780, 580);
    EXPECT_TRUE(rect.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                      << frame.height();
    // The window is centred in the placement. Halving an odd size loses half a pixel, hence the
    // tolerance of 1.
    EXPECT_NEAR(frame.center().x(), rect.center().x(), 1);
    EXPECT_NEAR(frame.center().y(), rect.center().y(), 1);
}

// The window belongs to the workbench: above it and the program's other
// windows, never above other programs' (a browser a link opens comes in
// front of it). Wherever a page places it, it stays on the screen with its
// close button; Esc closes it as that button does; its title is its header's.
TEST_F(HelpWindowTest, TheWindowFloatsAboveTheWorkbenchOnTheScreenAndEscClosesIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The workbench fills the usable screen, so the placement reaches the screen's right and
    // bottom edges and a window that is too wide for the rest has to be moved back.
    workbench.setGeometry(screen.x(), screen.y(), screen.width(), screen.height());
    WritePage(1, {QStringLiteral("page-height=300"), QStringLiteral("page-width=600")});
    WriteDesk(1, {QStringLiteral("left=190"), QStringLiteral("top=60"), QStringLiteral("right=0"),
                  QStringLiteral("bottom=0")});
    ShowHelpPage(1, true);
    THelpWindow* window = HelpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowType(), Qt::Tool);
    // Being a tool window with the workbench as transient parent is what keeps it above the
    // workbench. The hint would lift it above other programs' windows as well.
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), workbench.windowHandle());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Help Window"));

    const QRect frame = window->geometry();
    // The window's own border comes on top of the page's 600, so it is the whole frame that must
    // fit on the screen.
    EXPECT_GT(frame.width(), 600);
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height();
    TVelImgBtn* close = Button("close_button");
    EXPECT_TRUE(screen.contains(QRect(close->mapToGlobal(QPoint(0, 0)), close->size())));

    // HelpWindow() must be null as soon as the key is handled; no later event is waited for.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(HelpWindow(), nullptr);
}

#ifdef BRINDLE_TEST_XCB
// On a real display the window manager reads it off the window: the help
// window is the workbench's (WM_TRANSIENT_FOR) and never asks to stay above
// other programs' windows.
TEST_F(HelpWindowTest, OnX11TheWindowIsTheWorkbenchsAndNotAboveOtherPrograms) {
    // The properties read below exist only on an X server, so on another platform the test is
    // skipped rather than failed.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X11 display (xvfb-run with QT_QPA_PLATFORM=xcb)";
    workbench.show();
    // Both windows must be on the display before their properties are read, as the window manager
    // takes part in setting the state.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&workbench));
    ShowHelpPage(1, true);
    ASSERT_NE(HelpWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(HelpWindow()));
    X11Client x11;
    ASSERT_TRUE(x11.Connected());
    const auto window = uint32_t(HelpWindow()->winId());
    EXPECT_EQ(x11.Values(window, "WM_TRANSIENT_FOR"), std::vector<uint32_t>{uint32_t(workbench.winId())});
    const std::vector<uint32_t> state = x11.Values(window, "_NET_WM_STATE");
    // The state is a list of atoms, and others may well be in it; just the one for "above" must be
    // missing.
    EXPECT_EQ(std::count(state.begin(), state.end(), x11.Atom("_NET_WM_STATE_ABOVE")), 0);
}
#endif

namespace {

// Placements and sizes at the ends of the integers are clamped when read and
// the window's arithmetic on them cannot overflow: the window opens at a size
// and place the window system takes.
TEST_F(HelpWindowTest, PlacementsAtTheEndsOfTheIntegersGiveAWindowOfSoundSize) {
    // These are the largest and smallest 32-bit integers. Adding the workbench's offset of 100 to
    // a left of 2147483647 would already overflow an int, so the values have to be cut down before
    // they are added.
    WritePage(1, {QStringLiteral("page-height=2147483647"), QStringLiteral("page-width=2147483647")});
    WriteDesk(1,
              {QStringLiteral("left=2147483647"), QStringLiteral("top=-2147483648"), QStringLiteral("right=2147483647"),
               QStringLiteral("bottom=2147483647"), QStringLiteral("min-height=2147483647")});
    ShowHelpPage(1, true);
    ASSERT_NE(HelpWindow(), nullptr);
    const QRect frame = HelpWindow()->geometry();
    // A place may be negative, to the left of or above the origin, so its distance from 0 is
    // compared with the bound.
    for (int v : {frame.x(), frame.y(), frame.width(), frame.height()})
        EXPECT_LE(std::abs(v), kMaxHelpCoordinate)
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_GT(frame.width(), 0);
    EXPECT_GT(frame.height(), 0);
}

} // namespace
