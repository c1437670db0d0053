#pragma once
// The files grid: the content of the folder selected in a folder tree as
// cells of thumbnails, sub-folders first (in the tree's order, with a picture
// of their kind), then the files the host accepts, sorted by name. Listing
// reads only the directory; thumbnails are made afterwards, so a folder of
// thousands of pictures opens at once and fills in while the user looks.
// Picture files get theirs on the workers (TGridThumbnails), the host's own
// entries (LoadGridItem) on the GUI thread, a few milliseconds a timer tick;
// each tick also places what the workers have made. The workers start at the
// first tick, after the folder was shown. The cells in view come first.
// Showing the same folder again (a refresh) keeps every entry's thumbnail
// and what is being made for it; the workers look at the kept ones again and
// make anew only those whose file or folder changed since, so a folder that
// keeps changing still fills.
//
// The thumbnail size and the drag start point belong to each grid.
//
// GUI thread only.

#include "EntryStamp.h"
#include "GalleryCustomize.h"
#include "GridThumbnails.h"
#include "foundation/controls/VelIGrid.h"
#include "model/ModelHooks.h"

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTreeWidgetItem;
class QTreeWidget;
class TVelCImagesGrid;

// One grid entry.
struct TFileInfo {
    enum State { Icon = 0, Folder = 1, Ready = 2 };
    int state = Icon;
    QString type; // first text line
    QString name; // second text line
    QString hint;
    QImage thumbnail; // none while state is Icon
    QIcon icon;       // the file's icon, once its cell was drawn without a thumbnail
    bool isFolder = false;
    int kind = -1; // a folder entry's tree icon kind
    QString path;  // full path
    // What the thumbnail, type and hint were made from (also when they could
    // not be made); none until they were.
    std::optional<TEntryStamp> madeFrom;
};
using TFileInfoList = std::vector<std::unique_ptr<TFileInfo>>;

// The host callbacks of one opening of a grid; any may be absent.
using TGridCallbacks = TGalleryCallbacks;

// Lists a folder into entries: the files the host accepts (sorted by name
// without regard to case), preceded by one folder entry per child of the tree
// item (in the tree's order; a file of the same path becomes that entry).
void FillDirectoryGrid(const QTreeWidgetItem* treeItem, const QString& folder, TFileInfoList& entries,
                       const std::function<bool(const QString&)>& accept);

// The picture readers of the grid by extension (".gif", ".bmp", ".jpg",
// ".tga", ".png", ".fdib"): true when the path is one of them.
bool IsGridPictureFile(const QString& path);

// The grid's layout for a requested column count and a usable width.
struct TGridLayout {
    int columns = 1;
    int rows = 1;
    int columnWidth = 80;
    int rowHeight = 80;
    int thumbnail = 60;
};
// Columns narrower than 80 pixels are merged (never fewer than one column);
// thumbnail side = usable width / columns - 20; row height = thumbnail + 50.
TGridLayout ComputeGridLayout(int usableWidth, int requestedColumns, int entryCount);
// The largest column count whose columns are still 80 pixels wide (at least 1).
int MaxGridColumns(int usableWidth);

// Drives one grid: fills it, draws its cells, makes thumbnails, reports
// selection, double click and drag to the host.
class TDirectoryGridHandler : public QObject {
    Q_OBJECT
public:
    TDirectoryGridHandler();
    ~TDirectoryGridHandler() override;

    void Attach(TVelCImagesGrid* grid, std::function<void(TFileInfo&, QSize)> loadGridItem);
    void Detach();
    TVelCImagesGrid* Grid() const { return m_grid; }
    void SetCallbacks(TGridCallbacks callbacks) { m_callbacks = std::move(callbacks); }
    const TGridCallbacks& Callbacks() const { return m_callbacks; }

    // Shows a folder; the same folder again keeps the selection by name, or by index.
    void Fill(QTreeWidgetItem* treeItem, const QString& folder);
    const QString& Folder() const { return m_folder; }
    const TFileInfoList& Entries() const { return m_entries; }

    QString GetSelectedPath() const;
    QString GetSelectedName() const;
    bool SelectName(const QString& name);
    void SelectIndex(int index);
    int SelectedIndex() const;

    // The requested column count (as the zoom buttons set it) and the one shown.
    int RequestedColumns() const { return m_requestedColumns; }
    void SetColumnCount(int columns);
    int ColumnCount() const;
    // Lays the cells out again for the grid's present width.
    void Relayout();
    int ThumbnailSide() const { return m_thumbnail; }

    // Every entry's thumbnail was made and placed.
    bool ThumbnailsDone() const;

    // A double click was released on the selected entry.
    void OpenSelected();

    // A folder entry was opened that the host did not take: the folder to enter.
    std::function<void(const QString& folder)> OnEnterFolder;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BeforeResize(int& columns, int& rows, int& columnWidth, int& rowHeight);
    void DrawCell(int column, int row, QImage& bitmap, int drawState, QString& hint) const;
    void Tick();
    // Frees a slice of the entries of the folder shown before.
    void FreeLeftEntries();
    void RedrawEntry(int index);
    // Starts making what the entries lack: with a restart, all of them anew
    // (at a new size); else those not made yet, keeping what is being made.
    enum class TStart { Restart, KeepMade };
    void StartThumbnails(TStart start = TStart::Restart);
    void StopThumbnails();
    // Forgets what is to be made and placed, but not the workers.
    void ResetProgress();
    // Before the shown folder is listed again: what was made and not yet
    // placed goes to its entry.
    void PlaceReadyNow();
    // The made part of each entry listed before goes to its new entry of the
    // same path, to be looked at again on the workers.
    void TakeOverMade(TFileInfoList& before);
    // The entries whose cells are in view: [first, last).
    std::pair<int, int> VisibleEntries() const;
    // The next entry made on the GUI thread, those in view first; none when all are.
    std::optional<int> NextGuiEntry();
    void LoadGuiEntry(int index);
    void PlacePicture(const TGridThumbnails::TMade& made);

    QPointer<TVelCImagesGrid> m_grid;
    std::function<void(TFileInfo&, QSize)> m_loadGridItem;
    TGridCallbacks m_callbacks;
    TFileInfoList m_entries;
    // The entries of the folder shown before, with their thumbnails, freed a
    // slice per turn of the event loop rather than all at once on a switch.
    TFileInfoList m_leftEntries;
    QTimer m_leftEntriesTimer;
    QString m_folder;
    bool m_shown = false;
    int m_requestedColumns = 3;
    int m_thumbnail = 60;
    std::unique_ptr<TGridThumbnails> m_pictures;
    // The workers' task for each entry (none for those made on the GUI
    // thread), from showing a folder until its first tick starts the workers.
    std::optional<std::vector<TGridThumbnails::TTask>> m_picturesToMake;
    // Thumbnails made and not yet placed.
    std::deque<TGridThumbnails::TMade> m_ready;
    // The entries made on the GUI thread, and whether each is done.
    std::vector<int> m_onGui;
    std::vector<char> m_guiDone;
    size_t m_guiNext = 0;
    int m_guiLeft = 0;
    QTimer m_timer;
    std::optional<QPoint> m_dragStart;
    bool m_openOnRelease = false;
    QPointer<QTreeWidget> m_tree;
};
