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

#include <QFile>
#include <QImage>
#include <QMap>
#include <QTest>
#include <QTreeWidget>

#include <map>
#include <set>

namespace {

QStringList Names(const TFileInfoList& entries) {
    QStringList names;
    for (const auto& entry : entries)
        names << entry->name;
    return names;
}

// The first row of numbers goes into ComputeGridLayout, the second is what must come out.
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

// A thumbnail to make for each path; nothing for an empty one.
std::vector<TGridThumbnails::TTask> Tasks(const std::vector<QString>& paths) {
    std::vector<TGridThumbnails::TTask> tasks;
    for (const QString& path : paths)
        tasks.push_back({path, std::nullopt, false});
    return tasks;
}

} // namespace

TEST_P(GridLayout, ColumnsNarrowerThan80PixelsAreMerged) {
    const LayoutCase& c = GetParam();
    const TGridLayout layout = ComputeGridLayout(c.width, c.requested, c.entries);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.thumbnail, c.thumbnail);
    EXPECT_EQ(layout.rowHeight, c.rowHeight);
}

// A cell is the width divided by the columns, the thumbnail is 20 less, and the row is 50 more
// than the thumbnail. 250 / 4 = 62 is under 80, so one column goes: 250 / 3 = 83 gives 63 and 113,
// and 7 entries fill 3 rows. Nine columns in 400 shrink to five, as 400 / 5 = 80 is just enough.
// At 50 pixels a single column stays, however narrow.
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
    // b was made before a, so the order is not that of creation, and skip.txt was turned away by
    // the filter.
    EXPECT_EQ(Names(entries), QStringList({"a", "b", "Y.bmp", "z.png"}));
    EXPECT_EQ(entries[0]->state, TFileInfo::Folder);
    EXPECT_EQ(entries[0]->type, "Folder");
    EXPECT_EQ(entries[0]->hint, "Folder \"a\"");
    EXPECT_EQ(entries[2]->state, TFileInfo::Icon);
    // A folder that cannot be listed gives nothing.
    FillDirectoryGrid(nullptr, m_root.file("missing"), entries, {});
    // The list still held the four entries from above, so a failed listing empties it instead of
    // leaving it as it was.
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
    // Three columns in 400 pixels: 400 / 3 = 133, less 20 is 113.
    EXPECT_EQ(handler.ThumbnailSide(), 113);
    // Fill returns with icons only; the thumbnails are put in while the wait below runs the event
    // loop.
    EXPECT_EQ(handler.Entries()[0]->state, TFileInfo::Icon);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.ThumbnailsDone(); }, 60000));
    const TFileInfo& jpeg = *handler.Entries()[0];
    EXPECT_EQ(jpeg.state, TFileInfo::Ready);
    // 1600 x 1200 fitted into 113 x 113 keeps its proportions: 113 x 1200 / 1600 = 84.75, rounded
    // to 85.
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
    // Folders stand before files, so index 0 is inner and index 1 is a.png.
    handler.SelectIndex(1);
    ASSERT_EQ(handler.GetSelectedPath(), folder + "/a.png");

    TShiftState held;
    held.buttons = Qt::LeftButton;
    // The distance is the sum of both axes, counted from the press at (10, 10): (17, 17) gives 7 +
    // 7 = 14 and (18, 17) gives 8 + 7 = 15. Measured as a straight line, neither would reach 14.
    grid.OnMouseDown(nullptr, TMouseButton::mbLeft, held, 10, 10);
    grid.OnMouseMove(nullptr, held, 17, 17); // 14: not yet
    EXPECT_TRUE(dragged.isEmpty());
    grid.OnMouseMove(nullptr, held, 18, 17); // 15
    EXPECT_EQ(dragged, QStringList({folder + "/a.png"}));

    // With no callbacks left, no host takes the opening of inner, and it falls to OnEnterFolder.
    // OpenSelected stands in for the double click.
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
    // Draws the cell anew in the given state and reads it back. RGB32 gives each pixel full alpha,
    // as qRgb does, so colours can be compared with ==.
    const auto drawn = [&](int state) {
        grid.DrawCell(0, 0, state);
        return grid.CellAt(0, 0)->Picture().Image().convertToFormat(QImage::Format_RGB32);
    };
    // Row 66 is level with the middle of the thumbnail square, clear of the corners, so each
    // vertical line shows there as one pixel.
    const auto lines = [&](const QImage& cell) {
        int count = 0;
        for (int x : {8, 7, 6})
            count += cell.pixel(x, 66) == line ? 1 : 0;
        return count;
    };
    // All six columns and all six rows of the frame have to match the tiles, which start at 4; a
    // single differing pixel counts as not framed.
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

    // The mouse wins over the state: with it inside, even the selected cell shows the frame, and
    // once it has left, the three lines are back.
    testing_controls::Enter(grid.CellAt(0, 0));
    ASSERT_EQ(grid.CellUnderMouse(), 0);
    for (int state : {0, 1, 2})
        EXPECT_TRUE(framed(drawn(state))) << state;
    testing_controls::Leave(grid.CellAt(0, 0));
    EXPECT_EQ(lines(drawn(2)), 3);
}

TEST_F(GalleryGrid, ThumbnailsMadeOnManyWorkersEqualThoseOfOneAndARefillDropsTheOldFolders) {
    const QString folder = m_root.mkdir("many");
    // Each picture has its own size and hue, so a thumbnail put into the wrong entry changes the
    // result. The zero-padded names sort in the order of i.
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
    // p00.jpg now exists in both folders with different pictures, so a thumbnail left over from
    // the other folder would show up as a difference.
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
    // Waits for the thumbnails and turns every entry into one line of text, the pixels as a hash,
    // so that two runs can be compared with a single check.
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
    // One worker sets the reference. The later run has to give the same list in the same order,
    // whichever worker finishes first.
    Workers::setThreadCount(1);
    handler.Fill(nullptr, folder);
    const QStringList alone = filled();
    // 24 numbered JPEG files, tall.png, broken.png and notes.txt.
    ASSERT_EQ(alone.size(), 27);
    // The text file has no thumbnail, so its hash is that of zero bytes; the type Text comes from
    // the host's function.
    EXPECT_TRUE(alone.contains(QStringLiteral("notes.txt|Text|notes.txt|0|%1").arg(qHashBits(nullptr, 0))));
    // Shown again after another folder, it is made anew. Another folder
    // shown while the workers are busy leaves nothing of its own behind.
    Workers::setThreadCount(4);
    // Showing the other folder in between takes the first one off the grid, so the next call has
    // to make its thumbnails with four workers instead of keeping the old ones.
    handler.Fill(nullptr, other);
    handler.Fill(nullptr, folder);
    EXPECT_EQ(filled(), alone);
    // An empty folder has nothing to make, at once.
    handler.Fill(nullptr, m_root.mkdir("empty"));
    EXPECT_TRUE(handler.ThumbnailsDone());
    // The worker count outlasts the test, so the tests that change it end by setting it to 0.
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
    // There are 30 entries, but widgets for 2 rows of 3 columns only. Row 1 covers y 163 to 325
    // and counts as shown, although the grid ends at 300.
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
    // The thumbnails fit in 20 pixels and the view runs from 8 up to 12. With several workers the
    // order of finishing could vary; the exact order checked below holds for one.
    TGridThumbnails thumbnails(Tasks(paths), 20, 8, 12);
    std::vector<int> order;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Results are collected in the order in which they are handed out, over as many calls
            // as the wait needs.
            for (const TGridThumbnails::TMade& made : thumbnails.TakeReady())
                order.push_back(made.index);
            return thumbnails.Done();
        },
        60000));
    Workers::setThreadCount(0);
    // 8, 10 and 11 lead, then the rest follow from the start. Entry 9 has an empty path and is
    // left out, but the others keep their indexes.
    EXPECT_EQ(order, (std::vector<int>{8, 10, 11, 0, 1, 2, 3, 4, 5, 6, 7}));
}

namespace {

// A JPEG of one colour, width x 100.
void WritePicture(const QString& path, const QColor& color, int width = 200) {
    QImage image(width, 100, QImage::Format_RGB32);
    image.fill(color);
    SaveJpegFile(TFastDIB::FromQImage(image), path, 90);
}

// Gives null when the name is not listed. The entry belongs to the handler, so the tests look it
// up again after each Fill.
const TFileInfo* EntryNamed(const TDirectoryGridHandler& handler, const QString& name) {
    for (const auto& entry : handler.Entries())
        if (entry->name == name)
            return entry.get();
    return nullptr;
}

// The colour in the middle of an entry's thumbnail.
QColor Middle(const TFileInfo* entry) {
    // Without an entry or a thumbnail this is an invalid colour, so a colour check fails instead
    // of following a null pointer.
    return entry && !entry->thumbnail.isNull()
               ? entry->thumbnail.pixelColor(entry->thumbnail.width() / 2, entry->thumbnail.height() / 2)
               : QColor();
}

// JPEG is lossy, so a plain colour does not come back exactly; each channel may be off by up to
// 23.
bool Near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}

} // namespace

// A folder that keeps changing (a download, a sync tool) is shown again and
// again: what did not change keeps its thumbnail, what changed is made anew.
TEST_F(GalleryGrid, ShowingTheFolderAgainKeepsTheThumbnailsOfWhatDidNotChange) {
    const QString folder = m_root.mkdir("changing");
    for (int i = 0; i < 8; ++i)
        WritePicture(folder + QStringLiteral("/p%1.jpg").arg(i), Qt::darkCyan);
    m_root.write("changing/notes.txt", "x");
    TVelCImagesGrid grid;
    grid.resize(400, 300);
    TDirectoryGridHandler handler;
    int loads = 0;
    // The count rises once for each entry the host has to make; here that is notes.txt alone, as
    // the JPEG files do not come through this function.
    handler.Attach(&grid, [&](TFileInfo& entry, QSize) {
        ++loads;
        entry.type = "Text";
    });
    handler.SetColumnCount(3);
    handler.Fill(nullptr, folder);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.ThumbnailsDone(); }, 60000));
    ASSERT_EQ(loads, 1);
    // A cache key stays with an image and its copies, and a thumbnail made anew gets another, so
    // equal keys show that none was remade. Equal pixels would not.
    const auto keys = [&] {
        QMap<QString, qint64> made;
        for (const auto& entry : handler.Entries())
            made[entry->name] = entry->thumbnail.cacheKey();
        return made;
    };
    const QMap<QString, qint64> first = keys();

    // Nothing changed: the same thumbnails at once, and none made again.
    handler.Fill(nullptr, folder);
    // Checked before any waiting, so the thumbnails were carried over by Fill itself; the second
    // check catches one that is replaced later.
    EXPECT_EQ(keys(), first);
    EXPECT_EQ(EntryNamed(handler, "notes.txt")->type, "Text");
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.ThumbnailsDone(); }, 60000));
    EXPECT_EQ(keys(), first);
    EXPECT_EQ(loads, 1);

    // One comes, two change (one the host's), one goes.
    WritePicture(folder + "/new.jpg", Qt::blue);
    // With a width of 300 in place of 200, the remade picture shows itself by its hint as well as
    // by its colour.
    WritePicture(folder + "/p3.jpg", Qt::red, 300);
    m_root.write("changing/notes.txt", "longer");
    ASSERT_TRUE(QFile::remove(folder + "/p5.jpg"));
    handler.Fill(nullptr, folder);
    EXPECT_EQ(EntryNamed(handler, "new.jpg")->state, TFileInfo::Icon);
    EXPECT_EQ(EntryNamed(handler, "p5.jpg"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.ThumbnailsDone(); }, 60000));
    const QMap<QString, qint64> now = keys();
    for (const QString& name : first.keys()) {
        if (name != "p3.jpg" && name != "p5.jpg") {
            EXPECT_EQ(now.value(name), first.value(name)) << name.toStdString();
        }
    }
    // Only the changed notes.txt went to the host again, which makes 1 + 1; the refill with
    // nothing changed added none.
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(Near(Middle(EntryNamed(handler, "p3.jpg")), Qt::red));
    EXPECT_EQ(EntryNamed(handler, "p3.jpg")->hint, "Image p3.jpg\r\nsize 300 x 100 dots");
    EXPECT_TRUE(Near(Middle(EntryNamed(handler, "new.jpg")), Qt::blue));
}

// A picture that changes while the workers make the folder's thumbnails,
// perhaps its own, shows as it is now once the folder is shown again (twice
// over, before the workers hear of the first); every other keeps its own.
TEST_F(GalleryGrid, APictureChangedWhileTheThumbnailsAreMadeShowsItsNewContent) {
    // Every other picture large, so that the workers are still at them.
    const QString folder = m_root.mkdir("busy");
    QImage large(3000, 2000, QImage::Format_RGB32);
    large.fill(Qt::darkCyan);
    SaveJpegFile(TFastDIB::FromQImage(large), folder + "/p00.jpg", 90);
    QMap<QString, QColor> colors;
    for (int i = 0; i < 24; ++i) {
        const QString name = QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        // The expected colour by name. Each round overwrites the one of the picture it changes,
        // and the later rounds go on expecting the new colour.
        colors[name] = i % 2 ? QColor::fromHsv(i * 15, 200, 220) : QColor(Qt::darkCyan);
        if (i % 2) {
            WritePicture(folder + "/" + name, colors[name]);
        } else if (i > 0) {
            ASSERT_TRUE(QFile::copy(folder + "/p00.jpg", folder + "/" + name));
        }
    }
    TVelCImagesGrid grid;
    grid.resize(400, 300);
    TDirectoryGridHandler handler;
    handler.Attach(&grid, {});
    handler.SetColumnCount(3);
    Workers::setThreadCount(2);
    for (int round = 0; round < 3; ++round) {
        // Gives 4, 12 and 20: even numbers, so it is one of the large pictures that is replaced
        // each time.
        const QString changed = QStringLiteral("p%1.jpg").arg(round * 8 + 4, 2, 10, QLatin1Char('0'));
        colors[changed] = QColor::fromHsv(round * 100 + 50, 220, 220);
        handler.Fill(nullptr, m_root.mkdir("elsewhere")); // shown afresh below
        handler.Fill(nullptr, folder);
        // Goes on as soon as the first thumbnail is in place, when others may still be in the
        // making. The second condition ends the wait if everything is done without p00.jpg having
        // become ready.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return EntryNamed(handler, "p00.jpg")->state == TFileInfo::Ready || handler.ThumbnailsDone(); },
            60000));
        WritePicture(folder + "/" + changed, colors[changed], 800 + round);
        handler.Fill(nullptr, folder);
        handler.Fill(nullptr, folder);
        ASSERT_TRUE(QTest::qWaitFor([&] { return handler.ThumbnailsDone(); }, 60000));
        EXPECT_EQ(EntryNamed(handler, changed)->hint,
                  QStringLiteral("Image %1\r\nsize %2 x 100 dots").arg(changed).arg(800 + round));
        ASSERT_EQ(handler.Entries().size(), 24u);
        // Every entry is checked, not just the changed one, since a result that arrives late for
        // an earlier listing could land in the wrong place.
        for (const auto& entry : handler.Entries()) {
            EXPECT_EQ(entry->state, TFileInfo::Ready) << entry->name.toStdString();
            EXPECT_TRUE(Near(Middle(entry.get()), colors[entry->name])) << round << " " << entry->name.toStdString();
        }
    }
    Workers::setThreadCount(0);
}

TEST_F(GalleryGrid, ThumbnailsBeingMadeGoToTheSamePathsNewEntriesOnce) {
    const QString folder = m_root.mkdir("moving");
    std::vector<QString> paths;
    for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
        paths.push_back(folder + "/" + name + ".jpg");
        WritePicture(paths.back(), Qt::darkGreen, 600);
    }
    Workers::setThreadCount(2);
    // How far the workers are when Retarget is called differs from run to run, so it is tried ten
    // times: in even rounds at once, in odd rounds after at least one result has been taken.
    for (int round = 0; round < 10; ++round) {
        // The empty path takes up index 4, so e.jpg starts at index 5.
        TGridThumbnails thumbnails(Tasks({paths[0], paths[1], paths[2], paths[3], QString(), paths[4]}), 40);
        // Those the GUI thread took before the folder was listed again are its own.
        std::set<QString> placed;
        if (round % 2) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    for (const TGridThumbnails::TMade& made : thumbnails.TakeReady())
                        placed.insert(made.path);
                    return !placed.empty();
                },
                60000));
        }
        std::vector<QString> listed;
        // b and d are dropped, f is new and the rest change places: a goes from 0 to 3, c from 2
        // to 1 and e from 5 to 4. Paths already taken are blanked, so receiving one a second time
        // would fail the count.
        for (const QString& path : {paths[5], paths[2], QString(), paths[0], paths[4]})
            listed.push_back(placed.count(path) ? QString() : path);
        thumbnails.Retarget(Tasks(listed));
        std::map<int, int> made;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const TGridThumbnails::TMade& one : thumbnails.TakeReady()) {
                    ++made[one.index];
                    // The path has to fit the new list at that index; a result still numbered by
                    // the old list would fail here.
                    EXPECT_EQ(one.path, listed[size_t(one.index)]) << round;
                    EXPECT_TRUE(one.picture) << round;
                }
                return thumbnails.Done();
            },
            60000));
        // One result is due for each path still asked for: fewer would mean a lost thumbnail, more
        // would mean one handed out twice.
        std::map<int, int> expected;
        for (size_t i = 0; i < listed.size(); ++i)
            if (!listed[i].isEmpty())
                expected[int(i)] = 1;
        EXPECT_EQ(made, expected) << round;
    }
    Workers::setThreadCount(0);
}
