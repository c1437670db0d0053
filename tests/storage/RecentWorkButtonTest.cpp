// The start panel's buttons for recent works: the project's thumbnail on the
// panel's background, brighter under the mouse.

#include "tests/support/StorageSandbox.h"
#include "foundation/controls/VelImgBtn.h"
#include "model/Card.h"
#include "model/ModelHooks.h"
#include "platform/codecs/JpegFile.h"
#include "storage/RecentWorkButton.h"
#include "storage/RecentWorks.h"

#include <QDir>
#include <cstdlib>

namespace {

// Its green value, 69, is far from the thumbnail's 240 and 100, so panel and picture cannot be
// confused.
const QColor kPanel(50, 69, 96);

class RecentWorkButton : public StorageSandbox {
protected:
    // The base class goes first, because the list has to be loaded from the sandbox's registry.
    void SetUp() override {
        StorageSandbox::SetUp();
        LoadRecentWorks(); // an empty list from the fresh registry
        m_panel.setAutoFillBackground(true);
        QPalette palette = m_panel.palette();
        palette.setColor(QPalette::Window, kPanel);
        m_panel.setPalette(palette);
        m_panel.resize(200, 120);
        m_button = new TVelImgBtn(&m_panel);
        m_button->setGeometry(20, 20, 64, 64);
    }
    // The hooks outlive a single test, so they are reset before the sandbox goes.
    void TearDown() override {
        ModelHooks() = {};
        StorageSandbox::TearDown();
    }

    // A project folder whose thumbnail is 128 x 64: its left half light grey
    // (240), its right half dark grey (100).
    QString AddWork(const QString& name) {
        // Returns the folder so that a test can spoil the project afterwards. Works are numbered
        // from 0 in the order they are added.
        const QString folder = m_root.mkdir(QStringLiteral("works/%1.card/Source").arg(name));
        TFastDIB thumbnail(128, 64, 24);
        thumbnail.Window(TRect(0, 0, 64, 64)).FillColor(RGBColor(240, 240, 240));
        thumbnail.Window(TRect(64, 0, 128, 64)).FillColor(RGBColor(100, 100, 100));
        SaveJpegFile(thumbnail, folder + QLatin1Char('/') + kThumbnailFileName, 100);
        AddRecentWork(folder, name);
        return folder;
    }

    QWidget m_panel;
    TVelImgBtn* m_button = nullptr;
};

// The pictures are grey, so one channel is enough.
int Grey(const QImage& image, int x, int y) {
    return qGreen(image.pixel(x, y));
}

} // namespace

TEST_F(RecentWorkButton, ShowsTheThumbnailOnThePanelAndABrighterOneUnderTheMouse) {
    AddWork(QStringLiteral("First"));
    AddWork(QStringLiteral("Visiting card"));
    // Hidden first, so that the check below proves the call shows the button. The panel itself is
    // never shown, which is why isHidden() is asked and not isVisible().
    m_button->hide();
    SetButtonForRecentWork(1, m_button);

    EXPECT_FALSE(m_button->isHidden());
    EXPECT_EQ(m_button->Hint(), "Continue Editing \"Visiting card\"");
    const QImage normal = m_button->Pic().Image();
    const QImage hover = m_button->PicUp().Image();
    ASSERT_EQ(normal.size(), QSize(64, 64));
    ASSERT_EQ(hover.size(), QSize(64, 64));

    // The thumbnail is fitted to 64 x 32 and centred: the panel shows above and below it.
    for (const QPoint at : {QPoint(32, 4), QPoint(2, 15), QPoint(60, 48), QPoint(32, 60)}) {
        // The picture fills rows 16 to 47, since (64 - 32) / 2 = 16; the four points lie in rows
        // 4, 15, 48 and 60. The panel colour must stay unbrightened in the hover picture too.
        EXPECT_EQ(QColor(normal.pixel(at)), kPanel) << at.x() << "," << at.y();
        EXPECT_EQ(QColor(hover.pixel(at)), kPanel) << at.x() << "," << at.y();
    }
    // One point in each half, away from the edge between them. The tolerance allows for JPEG loss
    // and scaling.
    EXPECT_NEAR(Grey(normal, 8, 32), 240, 2);
    EXPECT_NEAR(Grey(normal, 56, 32), 100, 2);
    // A fifth brighter, at most 255: 240 becomes 255, 100 becomes 120.
    EXPECT_EQ(Grey(hover, 8, 32), 255);
    // Worked out from the pixel actually shown, so JPEG loss does not matter. Adding 50 rounds to
    // the nearest: 100 gives 12050 / 100 = 120.
    EXPECT_EQ(Grey(hover, 56, 32), std::min(255, (Grey(normal, 56, 32) * 120 + 50) / 100));
    EXPECT_NEAR(Grey(hover, 56, 32), 120, 3);
}

TEST_F(RecentWorkButton, StaysHiddenWithoutAWorkOrAReadableThumbnail) {
    AddWork(QStringLiteral("Fine"));
    const QString gone = AddWork(QStringLiteral("Gone"));
    const QString bare = AddWork(QStringLiteral("Bare"));
    const QString damaged = AddWork(QStringLiteral("Damaged"));
    // The damage is done after the works are added, so their entries stay in the list and keep
    // their indexes.
    QDir(gone).removeRecursively();
    QFile::remove(bare + QLatin1Char('/') + kThumbnailFileName);
    // The sandbox folder is given a path relative to its root, so the absolute one is converted.
    m_root.write(QDir(m_root.path()).relativeFilePath(damaged + QLatin1Char('/') + kThumbnailFileName),
                 "not a JPEG picture");

    const struct {
        const char* what;
        int index;
    } cases[] = {{"index -1", -1}, {"past the last entry", 4}, {"folder gone", 1},
                 {"no thumbnail", 2}, {"thumbnail damaged", 3}};
    for (const auto& c : cases) {
        // Entry 0 is intact and shows the button again, so each case proves its own hiding and not
        // that of the case before.
        SetButtonForRecentWork(0, m_button);
        ASSERT_FALSE(m_button->isHidden());
        SetButtonForRecentWork(c.index, m_button);
        EXPECT_TRUE(m_button->isHidden()) << c.what;
    }
}
