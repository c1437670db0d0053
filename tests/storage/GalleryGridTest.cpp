// The gallery's files grid: listing order, layout, thumbnails, the drag
// threshold and entering folders.

#include "foundation/controls/VelCImageGrid.h"
#include "foundation/controls/VelIGrid.h"
#include "foundation/controls/VelResourceStorage.h"
#include "platform/Workers.h"
#include "platform/codecs/JpegFile.h"
#include "storage/gallery/GalleryGrid.h"
#include "storage/gallery/GalleryTree.h"
#include "storage/gallery/GridThumbnails.h"
#include "tests/support/ControlTestSupport.h"
#include "tests/support/StorageSandbox.h"

#include <QImage>
#include <QTest>
#include <QTreeWidget>

namespace {

QStringList Names(const TFileInfoList& entries) {
    QStringList names;
    for (const auto& entry : entries)
        names << entry->name;
    return names;
}

struct LayoutCase {
    const char* name;
    int width, requested, entries;
    int columns, rows, thumbnail, rowHeight;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class GridLayout : public testing::TestWithParam<LayoutCase> {};

using GalleryGrid = StorageSandbox;

} // namespace

TEST_P(GridLayout, ColumnsNarrowerThan80PixelsAreMerged) {
    const LayoutCase& c = GetParam();
    const TGridLayout layout = ComputeGridLayout(c.width, c.requested, c.entries);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.thumbnail, c.thumbnail);
    EXPECT_EQ(layout.rowHeight, c.rowHeight);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridLayout,
                         testing::Values(LayoutCase{"four_asked_in_250_gives_three", 250, 4, 7, 3, 3, 63, 113},
                                         LayoutCase{"seven_entries_three_columns", 300, 3, 7, 3, 3, 80, 130},
                                         LayoutCase{"narrower_than_80_has_one_column", 50, 3, 2, 1, 2, 30, 80},
                                         LayoutCase{"no_entries_no_rows", 400, 3, 0, 3, 0, 113, 163},
                                         LayoutCase{"zoom_out_in_400_stops_at_five", 400, 9, 10, 5, 2, 60, 110}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(GalleryGrid, FoldersInTreeOrderComeBeforeTheAcceptedFilesSortedByName) {
    const QString folder = m_root.mkdir("shown");
    m_root.mkdir("shown/b");
    m_root.mkdir("shown/a");
    m_root.write("shown/z.png", "x");
    m_root.write("shown/Y.bmp", "x");
    m_root.write("shown/skip.txt", "x");
    QTreeWidget tree;
    QTreeWidgetItem* item = FillDirectoryTree(&tree, folder, {}, {});
    TFileInfoList entries;
    FillDirectoryGrid(item, folder, entries, [](const QString& path) { return !path.endsWith(".txt"); });
    EXPECT_EQ(Names(entries), QStringList({"a", "b", "Y.bmp", "z.png"}));
    EXPECT_EQ(entries[0]->state, TFileInfo::Folder);
    EXPECT_EQ(entries[0]->type, "Folder");
    EXPECT_EQ(entries[0]->hint, "Folder \"a\"");
    EXPECT_EQ(entries[2]->state, TFileInfo::Icon);
    // A folder that cannot be listed gives nothing.
    FillDirectoryGrid(nullptr, m_root.file("missing"), entries, {});
    EXPECT_TRUE(entries.empty());
}

TEST_F(GalleryGrid, ThumbnailsAreMadeAfterTheListingAndADamagedPictureKeepsItsIcon) {
    const QString folder = m_root.mkdir("pics");
    QImage big(1600, 1200, QImage::Format_RGB32);
    big.fill(Qt::blue);
    SaveJpegFile(TFastDIB::FromQImage(big), folder + "/big.jpg", 90);
    m_root.write("pics/broken.png", "not a png");
    TVelCImagesGrid grid;
    grid.resize(400, 300);
    TDirectoryGridHandler handler;
    handler.Attach(&grid, {});
    handler.SetColumnCount(3);
    handler.Fill(nullptr, folder);
    ASSERT_EQ(handler.Entries().size(), 2u);
    EXPECT_EQ(handler.ThumbnailSide(), 113);
    EXPECT_EQ(handler.Entries()[0]->state, TFileInfo::Icon);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.ThumbnailsDone(); }, 60000));
    const TFileInfo& jpeg = *handler.Entries()[0];
    EXPECT_EQ(jpeg.state, TFileInfo::Ready);
    EXPECT_EQ(jpeg.thumbnail.size(), QSize(113, 85));
    EXPECT_EQ(jpeg.hint, "Image big.jpg\r\nsize 1600 x 1200 dots");
    const TFileInfo& broken = *handler.Entries()[1];
    EXPECT_EQ(broken.state, TFileInfo::Icon);
    EXPECT_EQ(broken.hint, "broken.png");
}

TEST_F(GalleryGrid, ADragStartsBeyond14PixelsAndADoubleClickEntersAFolderTheHostDoesNotTake) {
    const QString folder = m_root.mkdir("shown");
    m_root.mkdir("shown/inner");
    m_root.write("shown/a.png", "x");
    QTreeWidget tree;
    QTreeWidgetItem* item = FillDirectoryTree(&tree, folder, {}, {});
    TVelCImagesGrid grid;
    grid.resize(400, 300);
    TDirectoryGridHandler handler;
    handler.Attach(&grid, {});
    QStringList dragged;
    QString entered;
    handler.SetCallbacks({[&](const QString& path) { dragged << path; }, {}, [](const QString&) { return true; }, {}});
    handler.OnEnterFolder = [&](const QString& path) { entered = path; };
    handler.Fill(item, folder);
    handler.SelectIndex(1);
    ASSERT_EQ(handler.GetSelectedPath(), folder + "/a.png");

    TShiftState held;
    held.buttons = Qt::LeftButton;
    grid.OnMouseDown(nullptr, TMouseButton::mbLeft, held, 10, 10);
    grid.OnMouseMove(nullptr, held, 17, 17); // 14: not yet
    EXPECT_TRUE(dragged.isEmpty());
    grid.OnMouseMove(nullptr, held, 18, 17); // 15
    EXPECT_EQ(dragged, QStringList({folder + "/a.png"}));

    handler.SetCallbacks({});
    handler.SelectIndex(0);
    handler.OpenSelected();
    EXPECT_EQ(entered, folder + "/inner");
}

TEST_F(GalleryGrid, TheCellUnderTheMouseHasThePictureFrameTheSelectedOneThreeLinesTheOthersOne) {
    const QString folder = m_root.mkdir("framed");
    m_root.write("framed/notes.txt", "x");
    TVelCImagesGrid grid;
    grid.resize(400, 300);
    TDirectoryGridHandler handler;
    handler.Attach(&grid, {});
    handler.SetColumnCount(3);
    handler.Fill(nullptr, folder);
    // Cells 133 wide around a square of 113: the lines stand at x = 8, 7 and 6,
    // the frame's left side from x = 4 to 9, its top from y = 4 to 9.
    ASSERT_EQ(handler.ThumbnailSide(), 113);
    const QRgb line = qRgb(50, 69, 96);
    const QImage leftTile = GetResourcePicture("GRID_FRAME_LEFT2").Keyed();
    const QImage topTile = GetResourcePicture("GRID_FRAME_TOP2").Keyed();
    const auto drawn = [&](int state) {
        grid.DrawCell(0, 0, state);
        return grid.CellAt(0, 0)->Picture().Image().convertToFormat(QImage::Format_RGB32);
    };
    const auto lines = [&](const QImage& cell) {
        int count = 0;
        for (int x : {8, 7, 6})
            count += cell.pixel(x, 66) == line ? 1 : 0;
        return count;
    };
    const auto framed = [&](const QImage& cell) {
        for (int x = 4; x < 10; ++x)
            if (cell.pixel(x, 66) != leftTile.pixel(x - 4, 0))
                return false;
        for (int y = 4; y < 10; ++y)
            if (cell.pixel(66, y) != topTile.pixel(0, y - 4))
                return false;
        return true;
    };
    EXPECT_EQ(lines(drawn(0)), 1);
    EXPECT_EQ(lines(drawn(1)), 3);
    EXPECT_EQ(lines(drawn(2)), 3) << "selected and focused";
    EXPECT_FALSE(framed(drawn(2)));

    testing_controls::Enter(grid.CellAt(0, 0));
    ASSERT_EQ(grid.CellUnderMouse(), 0);
    for (int state : {0, 1, 2})
        EXPECT_TRUE(framed(drawn(state))) << state;
    testing_controls::Leave(grid.CellAt(0, 0));
    EXPECT_EQ(lines(drawn(2)), 3);
}

TEST_F(GalleryGrid, ThumbnailsMadeOnManyWorkersEqualThoseOfOneAndARefillDropsTheOldFolders) {
    const QString folder = m_root.mkdir("many");
    for (int i = 0; i < 24; ++i) {
        QImage picture(300 + 37 * i, 200 + 11 * i, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(i * 15, 200, 220));
        SaveJpegFile(TFastDIB::FromQImage(picture), folder + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QLatin1Char('0')),
                     90);
    }
    QImage png(90, 400, QImage::Format_ARGB32);
    png.fill(QColor(10, 200, 30, 128));
    ASSERT_TRUE(png.save(folder + "/tall.png"));
    m_root.write("many/broken.png", "not a png");
    m_root.write("many/notes.txt", "x");
    const QString other = m_root.mkdir("other");
    SaveJpegFile(TFastDIB::FromQImage(png.convertToFormat(QImage::Format_RGB32)), other + "/p00.jpg", 90);

    TVelCImagesGrid grid;
    grid.resize(400, 300);
    TDirectoryGridHandler handler;
    // The host's own entries are made on the GUI thread.
    handler.Attach(&grid, [](TFileInfo& entry, QSize) {
        if (entry.path.endsWith(".txt"))
            entry.type = "Text";
    });
    handler.SetColumnCount(3);
    const auto filled = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return handler.ThumbnailsDone(); }, 60000));
        QStringList shown;
        for (const auto& entry : handler.Entries())
            shown << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(entry->name, entry->type, entry->hint)
                         .arg(entry->state)
                         .arg(qHashBits(entry->thumbnail.constBits(), size_t(entry->thumbnail.sizeInBytes())));
        return shown;
    };
    Workers::setThreadCount(1);
    handler.Fill(nullptr, folder);
    const QStringList alone = filled();
    ASSERT_EQ(alone.size(), 27);
    EXPECT_TRUE(alone.contains(QStringLiteral("notes.txt|Text|notes.txt|0|%1").arg(qHashBits(nullptr, 0))));
    Workers::setThreadCount(4);
    handler.Fill(nullptr, folder);
    EXPECT_EQ(filled(), alone);
    // Another folder shown while the workers are busy leaves nothing of its own behind.
    handler.Fill(nullptr, other);
    handler.Fill(nullptr, folder);
    EXPECT_EQ(filled(), alone);
    // An empty folder has nothing to make, at once.
    handler.Fill(nullptr, m_root.mkdir("empty"));
    EXPECT_TRUE(handler.ThumbnailsDone());
    Workers::setThreadCount(0);
}

// Thumbnails placed as they are made draw the cells in view at once and
// leave the others, widgets and all, until they come into view.
TEST_F(GalleryGrid, PlacedThumbnailsMakeNoWidgetsForCellsOutOfView) {
    const QString folder = m_root.mkdir("long");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (int i = 0; i < 30; ++i)
        SaveJpegFile(TFastDIB::FromQImage(picture), folder + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QLatin1Char('0')),
                     90);
    TVelCImagesGrid grid;
    grid.resize(400, 300); // rows 163 high: rows 0 and 1 show
    TDirectoryGridHandler handler;
    handler.Attach(&grid, {});
    handler.SetColumnCount(3);
    handler.Fill(nullptr, folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.ThumbnailsDone(); }, 60000));
    EXPECT_EQ(grid.CellCount(), 30);
    EXPECT_EQ(grid.findChildren<TVelCImageForGrid*>().size(), 6u);
    EXPECT_FALSE(grid.CellAt(2, 1)->Picture().IsEmpty());
}

TEST_F(GalleryGrid, TheThumbnailsInViewAreMadeFirst) {
    const QString folder = m_root.mkdir("scrolled");
    std::vector<QString> paths;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (int i = 0; i < 12; ++i) {
        paths.push_back(folder + QStringLiteral("/p%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
        SaveJpegFile(TFastDIB::FromQImage(picture), paths.back(), 90);
    }
    paths[9].clear(); // an entry of the host's, made on the GUI thread
    // One worker makes them one after the other: the view at the folder's end first.
    Workers::setThreadCount(1);
    TGridThumbnails thumbnails(paths, 20, 8, 12);
    std::vector<int> order;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const TGridThumbnails::TMade& made : thumbnails.TakeReady())
                order.push_back(made.index);
            return thumbnails.Done();
        },
        60000));
    Workers::setThreadCount(0);
    EXPECT_EQ(order, (std::vector<int>{8, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7}));
}
