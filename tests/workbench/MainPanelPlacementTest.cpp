// Where the main workbench goes: fitting the stored rectangle into the work
// area, storing it, maximizing, the navigator docked at 1024 pixels and more
// and floating below, and resizing by hand.

#include "workbench/mainpanel/MainPanelPlacement.h"
#include "workbench/mainpanel/MainPanelSizing.h"
#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/mainpanel/SnailPanel.h"
#include "workbench/mainpanel/WorkbenchParts.h"

#include "MainWorkbenchSandbox.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/files/lib_Registry.h"
#include "foundation/Films.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "tests/support/CaseNames.h"
#include "tests/support/ChildTest.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

// Rectangles in failure messages (found by argument lookup, so at global scope).
inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

namespace {

struct FitCase {
    const char* what;
    std::optional<TRect> stored;
    TRect workArea;
    TRect expected;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.what; }

class FitMainPanelRectTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitMainPanelRectTest, Fits) {
    const FitCase& c = GetParam();
    EXPECT_EQ(FitMainPanelRect(c.stored, c.workArea), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitMainPanelRectTest,
    testing::Values(
        FitCase{"nothing stored: at the left screen edge, 1024 wide, the work area's height", std::nullopt,
                TRect(100, 20, 1380, 800), TRect(0, 20, 1024, 800)},
        FitCase{"nothing stored on a narrow work area: its width", std::nullopt, TRect(0, 0, 900, 700),
                TRect(0, 0, 900, 700)},
        FitCase{"an empty rectangle counts as nothing", TRect(300, 300, 300, 900), TRect(0, 0, 1280, 1000),
                TRect(0, 0, 1024, 1000)},
        FitCase{"inside: as stored", TRect(50, 60, 1000, 900), TRect(0, 0, 1280, 1000), TRect(50, 60, 1000, 900)},
        FitCase{"300 pixels beyond the right edge: keeps its left, ends at the edge", TRect(200, 100, 1580, 700),
                TRect(0, 0, 1280, 1000), TRect(200, 100, 1280, 700)},
        FitCase{"narrower than 800 after the cut: 800 before the edge", TRect(900, 100, 1580, 700),
                TRect(0, 0, 1280, 1000), TRect(480, 100, 1280, 700)},
        FitCase{"left of and above the work area: moved in", TRect(-50, -20, 950, 580), TRect(0, 30, 1280, 1000),
                TRect(0, 30, 1000, 630)},
        FitCase{"below the bottom and lower than 200 after the cut: 200 above the bottom",
                TRect(0, 900, 1024, 1200), TRect(0, 0, 1280, 1000), TRect(0, 800, 1024, 1000)}),
    CaseNameFrom(&FitCase::what));

class MainPanelPlacementTest : public MainWorkbenchSandbox {
protected:
    void SetUp() override {
        MainWorkbenchSandbox::SetUp();
        useWorkArea(TRect(0, 30, 1280, 1000));
    }
    void useWorkArea(TRect area) {
        m_workArea = area;
        SetDesktopWorkAreaProvider([this] { return m_workArea; });
    }
    static TRect bounds(const QWidget* w) { return TRect::fromQRect(w->geometry()); }
    // The navigator's picture is in the workbench's window (docked) or on its own.
    static bool navigatorDocked(TBrindleMainPanel* panel) {
        const auto* base = panel->findChild<QWidget*>(QStringLiteral("snail_base"));
        return base && base->window() == panel;
    }

    TRect m_workArea;
};

TEST_F(MainPanelPlacementTest, TheRectangleIsStoredAsSixteenLittleEndianBytes) {
    WriteMainPanelRect(TRect(-5, 20, 1019, 585));
    QByteArray bytes(16, '\0');
    ASSERT_TRUE(ReadRegistryBinary(RegistryRoot::CurrentUser, QStringLiteral("\\Software\\Quillon\\Brindle"),
                                   QStringLiteral("MainPanelRect"), bytes.data(), 16));
    EXPECT_EQ(bytes.toHex(), QByteArray("fbffffff14000000fb03000049020000"));
    EXPECT_EQ(ReadMainPanelRect(), TRect(-5, 20, 1019, 585));

    // A value of another size reads as nothing stored.
    WriteRegistryBinary(RegistryRoot::CurrentUser, QStringLiteral("\\Software\\Quillon\\Brindle"),
                        QStringLiteral("MainPanelRect"), bytes.constData(), 12);
    EXPECT_EQ(ReadMainPanelRect(), std::nullopt);
}

TEST_F(MainPanelPlacementTest, TheWorkbenchStoresItsRectangleAndTakesItBackNextTime) {
    TBrindleMainPanel* panel = CreateMainWorkbench();
    EXPECT_EQ(bounds(panel), TRect(0, 30, 1024, 1000));
    EXPECT_TRUE(navigatorDocked(panel));

    panel->SetRememberedRect(TRect(40, 50, 1140, 850));
    panel->ApplyMainPanelRect();
    DestroyMainWorkbench();
    EXPECT_EQ(MainPanel(), nullptr);
    EXPECT_EQ(ReadMainPanelRect(), TRect(40, 50, 1140, 850));

    panel = CreateMainWorkbench();
    EXPECT_EQ(bounds(panel), TRect(40, 50, 1140, 850));
}

TEST_F(MainPanelPlacementTest, ANarrowWorkbenchLetsTheNavigatorFloatAndAWideOneDocksIt) {
    useWorkArea(TRect(0, 0, 900, 700));
    TBrindleMainPanel* panel = CreateMainWorkbench();
    EXPECT_EQ(bounds(panel), TRect(0, 0, 900, 700));
    EXPECT_FALSE(panel->NavigatorDocked());
    EXPECT_FALSE(navigatorDocked(panel));
    // The control panel keeps the design width at the right: its left part is outside.
    EXPECT_EQ(bounds(panel->ControlPanel()), TRect(900 - 1024, 700 - 153, 900, 700));

    useWorkArea(TRect(0, 0, 1280, 1000));
    panel->Maximize();
    EXPECT_EQ(bounds(panel), TRect(0, 0, 1280, 1000));
    EXPECT_TRUE(panel->NavigatorDocked());
    EXPECT_TRUE(navigatorDocked(panel));
    EXPECT_EQ(bounds(panel->ControlPanel()), TRect(0, 1000 - 153, 1280, 1000));
    EXPECT_EQ(bounds(panel->HolderForFilm()), TRect(282, 11, 282 + 687 + 256, 125));
}

TEST_F(MainPanelPlacementTest, MaximizingTakesTheWorkAreaAndCancellingGoesBack) {
    TBrindleMainPanel* panel = CreateMainWorkbench();
    panel->SetRememberedRect(TRect(100, 100, 1124, 700));
    panel->ApplyMainPanelRect();
    ASSERT_FALSE(panel->MaximizeButton()->isHidden());
    ASSERT_TRUE(panel->NotMaximizedButton()->isHidden());

    panel->MaximizeButton()->Click();
    EXPECT_EQ(bounds(panel), TRect(0, 30, 1280, 1000));
    EXPECT_EQ(panel->RectBeforeMaximizing(), TRect(100, 100, 1124, 700));
    EXPECT_TRUE(panel->MaximizeButton()->isHidden());
    EXPECT_FALSE(panel->NotMaximizedButton()->isHidden());

    panel->NotMaximizedButton()->Click();
    EXPECT_EQ(bounds(panel), TRect(100, 100, 1124, 700));
    EXPECT_TRUE(panel->RectBeforeMaximizing().IsEmpty());
    EXPECT_FALSE(panel->MaximizeButton()->isHidden());
    EXPECT_TRUE(panel->NotMaximizedButton()->isHidden());

    // Closed while maximized, the next run fills the work area; cancelling
    // then goes to the stored value, fitted, since nothing else is known.
    panel->Maximize();
    DestroyMainWorkbench();
    panel = CreateMainWorkbench();
    EXPECT_EQ(bounds(panel), TRect(0, 30, 1280, 1000));
    EXPECT_FALSE(panel->MaximizeButton()->isHidden());
    WriteMainPanelRect(TRect(10, 40, 1100, 900));
    panel->CancelMaximize();
    EXPECT_EQ(bounds(panel), TRect(10, 40, 1100, 900));
}

TEST_F(MainPanelPlacementTest, ResizingByHandKeepsTheMinimumSize) {
    TBrindleMainPanel* panel = CreateMainWorkbench();
    panel->SetRememberedRect(TRect(100, 100, 1124, 700));
    panel->ApplyMainPanelRect();
    TMainPanelSizing& sizing = panel->Sizing();
    auto* border = panel->findChild<TVelCImage*>(QStringLiteral("border_right"));
    ASSERT_NE(border, nullptr);
    TShiftState left;
    left.buttons = Qt::LeftButton;

    // The right border: 400 pixels to the left stops at 800 wide.
    sizing.RightEdgeStart(border, TMouseButton::mbLeft, left, 5, 50);
    sizing.RightEdgeDrag(border, left, 5 - 400, 50);
    EXPECT_EQ(bounds(panel), TRect(100, 100, 900, 700));
    EXPECT_EQ(panel->RememberedRect(), TRect(100, 100, 900, 700));
    EXPECT_FALSE(panel->NavigatorDocked());

    // The control panel: its lowest 10 pixels change the height, at the
    // window's right edge the height and width; elsewhere it moves the window.
    QWidget* right = panel->findChild<QWidget*>(QStringLiteral("control_panel_3"));
    ASSERT_NE(right, nullptr);
    const int bottom = right->height() - 3;
    const int cornerX = right->width() - 3;
    TShiftState rightButton;
    rightButton.buttons = Qt::RightButton;

    sizing.ControlPanelMouseDown(right, TMouseButton::mbLeft, left, 20, bottom);
    EXPECT_EQ(sizing.ControlPanelMode(), TMainPanelSizing::BottomEdge);
    sizing.ControlPanelMouseMove(right, left, 20, bottom + 50);
    EXPECT_EQ(bounds(panel), TRect(100, 100, 900, 750));

    sizing.ControlPanelMouseDown(right, TMouseButton::mbLeft, left, cornerX, bottom);
    EXPECT_EQ(sizing.ControlPanelMode(), TMainPanelSizing::Corner);
    sizing.ControlPanelMouseMove(right, left, cornerX + 300, bottom - 400);
    EXPECT_EQ(bounds(panel), TRect(100, 100, 1200, 100 + 450));
    EXPECT_TRUE(panel->NavigatorDocked());

    sizing.ControlPanelMouseDown(right, TMouseButton::mbLeft, left, 20, 20);
    EXPECT_EQ(sizing.ControlPanelMode(), TMainPanelSizing::Move);
    // The right button alone does not drag over the control panel.
    sizing.ControlPanelMouseMove(right, rightButton, 70, 20);
    EXPECT_EQ(bounds(panel), TRect(100, 100, 1200, 550));
    sizing.ControlPanelMouseMove(right, left, 70, 30);
    EXPECT_EQ(bounds(panel), TRect(150, 110, 1250, 560));
}

// A mouse event of the header as the system makes it: the point in the
// control's coordinates as the control stood when the event was made.
void SendMouse(QWidget* control, QEvent::Type type, QPoint local, QPoint global) {
    QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &event);
}

TEST_F(MainPanelPlacementTest, TheHeaderDragsTheWindowWithTheMouseAlsoBeforeTheScreenCaughtUp) {
    TBrindleMainPanel* panel = CreateMainWorkbench();
    panel->SetRememberedRect(TRect(100, 100, 1124, 700));
    panel->ApplyMainPanelRect();
    auto* header = panel->findChild<QWidget*>(QStringLiteral("header_left_image"));
    ASSERT_NE(header, nullptr);

    SendMouse(header, QEvent::MouseButtonPress, {10, 10}, {110, 110});
    SendMouse(header, QEvent::MouseMove, {60, 30}, {160, 130});
    EXPECT_EQ(bounds(panel), TRect(150, 120, 1174, 720));
    // Made before the window reached its new place: the control point still
    // refers to the old one, the screen point does not.
    SendMouse(header, QEvent::MouseMove, {70, 30}, {170, 130});
    EXPECT_EQ(bounds(panel), TRect(160, 120, 1184, 720));
    EXPECT_EQ(panel->RememberedRect(), TRect(160, 120, 1184, 720));
}

} // namespace

// A process that ends without leaving its event loop (the X server went away,
// and the platform ends the process there and then) ends without a crash,
// which would leave a crash report for the next start to show over its first
// window.
TEST_F(MainPanelPlacementTest, AProcessEndingOutsideItsEventLoopEndsWithoutACrash) {
    const char* const child = "BRINDLE_TEST_ENDS_OUTSIDE_THE_LOOP";
    if (qEnvironmentVariableIsSet(child)) {
        CreateMainWorkbench();
        std::exit(7);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(child), QStringLiteral("1"));
    const ChildTestRun run = RerunThisTest(environment);
    ASSERT_TRUE(run.endedNormally()) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 7) << run.output.toStdString();
}
