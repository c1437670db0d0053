// Pictures of the main workbench, saved to the build folder (screenshots/) to
// be looked at: at the design size under the covers as a new project starts,
// in Step III, and narrower than 1024 pixels with the navigator floating.
// Drawn offscreen, and on a real X11 display when the tests run under
// xvfb-run with QT_QPA_PLATFORM=xcb.

#include "workbench/mainpanel/MainPanelPlacement.h"
#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/mainpanel/SnailPanel.h"
#include "workbench/mainpanel/WorkbenchParts.h"

#include "MainWorkbenchSandbox.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "tests/support/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The windows of the program on a desktop of the work area's size, each
// where it stands and in its shape.
QImage Desktop(const TRect& area) {
    QImage desktop(area.Width(), area.Height(), QImage::Format_RGB32);
    desktop.fill(QColor(58, 110, 165));
    QPainter p(&desktop);
    for (QWidget* window : {static_cast<QWidget*>(MainPanel()), static_cast<QWidget*>(SnailPanel())}) {
        if (!window || !window->isVisible())
            continue;
        p.save();
        p.translate(window->pos() - area.TopLeft().toQPoint());
        if (!window->mask().isEmpty())
            p.setClipRegion(window->mask());
        p.drawImage(0, 0, window->grab().toImage());
        p.restore();
    }
    return desktop;
}

class MainWorkbenchShots : public MainWorkbenchSandbox {
protected:
    void shoot(const TRect& area, const QString& name) {
        SetDesktopWorkAreaProvider([area] { return area; });
        StartNewProject();
        const QImage underCovers = Desktop(area);
        ASSERT_TRUE(underCovers.save(ScreenshotPath(name + QStringLiteral("-new.png"))));
        ShowStep(3);
        ASSERT_TRUE(Desktop(area).save(ScreenshotPath(name + QStringLiteral("-step3.png"))));
    }
};

TEST_F(MainWorkbenchShots, AtTheDesignSize) { shoot(TRect(0, 0, 1024, 565), QStringLiteral("workbench")); }

TEST_F(MainWorkbenchShots, NarrowWithTheNavigatorFloating) {
    shoot(TRect(0, 0, 900, 600), QStringLiteral("workbench-narrow"));
}

} // namespace
