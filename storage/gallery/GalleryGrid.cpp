/*
 * Lists a folder as grid entries, lays them out in columns, draws their cells and fills in
 * thumbnails little by little. Fill builds the list, Relayout makes the grid ask for its sizes,
 * and StartThumbnails sorts the work: picture files go to workers, other entries to the host's
 * loader on the GUI thread. Tick then collects results and loads host entries within a time limit,
 * arming itself again until nothing is left. Work refers to entries by index, so the progress
 * lists must be reset whenever the entries change. Listing the same folder again keeps finished
 * entries by path and stamp.
 */
#include "GalleryGrid.h"

#include "GallerySkin.h"
#include "GalleryTree.h"
#include "GridThumbnails.h"
#include "foundation/controls/VelCImageGrid.h"
#include "foundation/controls/VelIGrid.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/files/lib_Files.h"
#include "foundation/files/lib_WindowsFileSystem.h"
#include "foundation/lib_Strings.h"
#include "foundation/pictures/PictureDecoding.h"
#include "foundation/pictures/lib_Thumbnails.h"
#include "platform/Errors.h"
#include "resources/strings/GalleryStrings.h"

#include <QCollator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QResizeEvent>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {

constexpr int kMinColumnWidth = 80;
constexpr int kDragThreshold = 14; // |dx| + |dy| must exceed it
constexpr int kTickMs = 10;
// The time a tick may spend on the entries made on the GUI thread.
constexpr int kGuiMsPerTick = 8;
// The grid's draw states of a cell besides the normal one.
constexpr int kSelectedState = 1;
constexpr int kFocusedState = 2;
const QColor kLineColor(50, 69, 96);
const QColor kTypeColor(104, 119, 141);

// Built once, at the first sort. Names that differ only in case compare equal, so their order
// among themselves is not fixed.
const QCollator& NameCollator() {
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// The desktop's large icon of a file; the system icon list keeps one copy of each.
QIcon FileIcon(const QFileInfo& info) {
    return QIcon(GetSystemIcon(GetSystemIconIndex(info.filePath(), true, false)));
}

QImage KindPicture(int kind) {
    const QString name = QStringLiteral("GRID_ICON_%1").arg(kind);
    // A kind without a picture of its own falls back to number 14; when that is empty too, the
    // cell gets a null image and DrawCell shows the file icon.
    const TPicture& picture =
        HasResourcePicture(name) ? GetResourcePicture(name) : GetResourcePicture(QStringLiteral("GRID_ICON_14"));
    return picture.IsEmpty() ? QImage() : picture.Keyed();
}

QImage FitImage(const QImage& image, int side) {
    // Small pictures are never enlarged. For the others FittedSize has already worked out both
    // sides, so the scaling is told not to adjust them again.
    if (image.width() <= side && image.height() <= side)
        return image;
    const TSize fitted = FittedSize(image.width(), image.height(), side, side);
    return image.scaled(fitted.Width, fitted.Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The picture frame's pieces: ends 1 and 3 with the tile 2 between them, per side.
struct FramePieces {
    QImage top[3], bottom[3], left[3], right[3];
};

const FramePieces& Frame() {
    // Loaded on the first hover and kept for the life of the process. The resource names count
    // from 1, the arrays from 0, so index 1 is the tile and indexes 0 and 2 are the ends.
    static const FramePieces pieces = [] {
        FramePieces made;
        const auto load = [](QImage(&side)[3], const char* name) {
            for (int i = 0; i < 3; ++i) {
                const QString piece =
                    QLatin1String(GallerySkin::kFramePiece) + QLatin1String(name) + QString::number(i + 1);
                side[i] = GetResourcePicture(piece).Keyed();
            }
        };
        load(made.top, "TOP");
        load(made.bottom, "BOTTOM");
        load(made.left, "LEFT");
        load(made.right, "RIGHT");
        return made;
    }();
    return pieces;
}

// One side of the frame over the strip: the tile repeated along it, the ends over its two ends.
void DrawFrameStrip(QPainter& p, const QRect& strip, const QImage (&side)[3], Qt::Orientation along) {
    // The tile goes down first over the whole strip; the ends are painted over it and hide where
    // the tiling is cut off.
    p.drawTiledPixmap(strip, QPixmap::fromImage(side[1]));
    p.drawImage(strip.topLeft(), side[0]);
    if (along == Qt::Horizontal)
        p.drawImage(strip.x() + strip.width() - side[2].width(), strip.y(), side[2]);
    else
        p.drawImage(strip.x(), strip.y() + strip.height() - side[2].height(), side[2]);
}

// The frame around the t x t square of a cell w wide whose picture stands 10 pixels down.
void DrawPictureFrame(QPainter& p, int w, int t) {
    const FramePieces& frame = Frame();
    const int leftWidth = frame.left[0].width();
    const int rightWidth = frame.right[0].width();
    // With a cell 100 wide and t = 80 the square runs from x = 10 to 90. The side strips stand
    // outside it, and the top and bottom strips are longer by both side widths so that they cover
    // the corners.
    const int left = (w - t) / 2;
    const int right = (w + t) / 2;
    DrawFrameStrip(p, QRect(left - leftWidth, 10, leftWidth, t), frame.left, Qt::Vertical);
    DrawFrameStrip(p, QRect(right, 10, rightWidth, t), frame.right, Qt::Vertical);
    const int across = t + leftWidth + rightWidth;
    DrawFrameStrip(p, QRect(left - leftWidth, 10 - frame.top[0].height(), across, frame.top[0].height()), frame.top,
                   Qt::Horizontal);
    DrawFrameStrip(p, QRect(left - leftWidth, t + 10, across, frame.bottom[0].height()), frame.bottom, Qt::Horizontal);
}

void DrawCenteredLine(QPainter& p, const QRect& line, const QColor& color, const QString& text) {
    p.setPen(color);
    p.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(text, Qt::ElideRight, line.width()));
}

// The thumbnail, type and hint of a picture file as a worker made them.
void TakeMadePicture(TFileInfo& entry, const TGridThumbnails::TMade& made) {
    if (made.picture) {
        entry.thumbnail = *made.picture;
        entry.type = sGridImageType();
        entry.hint = sGridImageHint()
                         .replace(QStringLiteral("%s"), entry.name)
                         .replace(QStringLiteral("%d x %d"),
                                  QStringLiteral("%1 x %2").arg(made.fullSize.width()).arg(made.fullSize.height()));
        entry.state = TFileInfo::Ready;
    } else {
        // A null thumbnail with the Icon state makes DrawCell show the file's desktop icon and
        // name.
        entry.thumbnail = QImage();
        entry.type.clear();
        entry.hint = entry.name;
        entry.state = TFileInfo::Icon;
    }
    // The stamp is kept for a failed picture as well, so listing the folder again does not decode
    // the same unreadable file unless it changed.
    entry.madeFrom = made.stamp;
}

} // namespace

// ---- listing -------------------------------------------------------------------

void FillDirectoryGrid(const QTreeWidgetItem* treeItem, const QString& folder, TFileInfoList& entries,
                       const std::function<bool(const QString&)>& accept) {
    // Works in two passes: the files on disk, filtered and sorted, then the children of the tree
    // item. Either source may be missing: an empty folder gives only the tree's folders, a null
    // item only the files.
    entries.clear();
    QString path = folder;
    // Trailing slashes go so that the paths built below have a single one and can equal the tree's
    // paths; a lone "/" is kept, and the prefix then adds no second slash.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (!path.isEmpty()) {
        const QString prefix = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
        for (const QString& name : NamesOfFilesIn(path).files) {
            const QString full = prefix + name;
            if (accept && !accept(full))
                continue;
            auto entry = std::make_unique<TFileInfo>();
            entry->state = TFileInfo::Icon;
            entry->name = name;
            entry->hint = entry->name;
            entry->path = full; // its icon is looked up when its cell is first drawn
            entries.push_back(std::move(entry));
        }
        // Only the files are sorted; the folders added later keep the order of the tree.
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return NameCollator().compare(a->name, b->name) < 0; });
    }
    if (!treeItem)
        return;
    // The file entries by path, so that a folder finds its file in one look.
    QHash<QString, TFileInfo*> files;
    files.reserve(qsizetype(entries.size()));
    // The raw pointers stay good while the list is rearranged, because the entries live on the
    // heap and only their owners move.
    for (const auto& entry : entries)
        files.insert(entry->path, entry.get());
    TFileInfoList folders;
    for (int i = 0; i < treeItem->childCount(); ++i) {
        const QTreeWidgetItem* child = treeItem->child(i);
        if (IsPlaceholder(child))
            continue;
        const QString childFolder = TreeItemFolder(child);
        if (TFileInfo* same = files.value(childFolder)) {
            // The tree shows this file as an item of its own. Its entry is marked as a folder
            // instead of getting a second cell, and keeps its place among the files;
            // StartThumbnails then leaves it to the host's loader even if it has a picture's name.
            same->isFolder = true;
            same->kind = TreeItemKind(child);
            continue;
        }
        auto entry = std::make_unique<TFileInfo>();
        entry->state = TFileInfo::Folder;
        entry->isFolder = true;
        entry->name = child->text(0);
        entry->kind = TreeItemKind(child);
        if (entry->kind == tiFolder) {
            entry->type = sGridFolderType();
            entry->hint = sGridFolderHint().replace(QStringLiteral("%s"), entry->name);
        } else {
            entry->hint = entry->name;
        }
        entry->thumbnail = KindPicture(entry->kind);
        entry->path = childFolder;
        folders.push_back(std::move(entry));
    }
    // The folders come before all files.
    entries.insert(entries.begin(), std::make_move_iterator(folders.begin()), std::make_move_iterator(folders.end()));
}

bool IsGridPictureFile(const QString& path) {
    return PictureKindOf(path).has_value();
}

// ---- layout --------------------------------------------------------------------

int MaxGridColumns(int usableWidth) {
    return std::max(1, usableWidth / kMinColumnWidth);
}

TGridLayout ComputeGridLayout(int usableWidth, int requestedColumns, int entryCount) {
    TGridLayout layout;
    usableWidth = std::max(1, usableWidth);
    int n = std::max(1, requestedColumns);
    // Example: 400 pixels and 6 requested columns would give 66 each, below 80, so 5 columns of 80
    // are used. The thumbnail is then 60 and the row 110 high, and 12 entries take (12 + 4) / 5 =
    // 3 rows.
    if (usableWidth / n < kMinColumnWidth)
        n = MaxGridColumns(usableWidth);
    layout.columns = n;
    layout.columnWidth = std::max(1, usableWidth / n);
    layout.thumbnail = std::max(1, layout.columnWidth - 20);
    layout.rows = entryCount > 0 ? (entryCount + n - 1) / n : 0;
    // The 50 pixels hold what DrawCell places around the picture: 10 above it and two text lines
    // of 16 that end at thumbnail + 47.
    layout.rowHeight = layout.thumbnail + 50;
    return layout;
}

// ---- the handler ---------------------------------------------------------------

TDirectoryGridHandler::TDirectoryGridHandler() {
    // Single-shot, and armed again by Tick itself, so ticks cannot pile up however long one takes.
    m_timer.setSingleShot(true);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &TDirectoryGridHandler::Tick);
    // An interval of 0 fires on each turn of the event loop; FreeLeftEntries stops the timer once
    // the list is empty.
    m_leftEntriesTimer.setInterval(0);
    connect(&m_leftEntriesTimer, &QTimer::timeout, this, &TDirectoryGridHandler::FreeLeftEntries);
}

TDirectoryGridHandler::~TDirectoryGridHandler() {
    Detach();
}

// Every callback set here captures this handler, so Detach has to clear them before the handler
// goes; the destructor sees to that.
void TDirectoryGridHandler::Attach(TVelCImagesGrid* grid, std::function<void(TFileInfo&, QSize)> loadGridItem) {
    m_grid = grid;
    m_loadGridItem = std::move(loadGridItem);
    grid->installEventFilter(this);
    grid->OnBeforeResize = [this](TVelCImagesGrid*, int& columns, int& rows, int& width, int& height) {
        BeforeResize(columns, rows, width, height);
    };
    grid->OnDrawCell = [this](TVelCImagesGrid*, int column, int row, QImage& bitmap, int state, QString& hint) {
        DrawCell(column, row, bitmap, state, hint);
    };
    grid->OnCanSelectCell = [this](TVelCImagesGrid* g, int column, int row, bool& allowed) {
        // The last row may have cells without an entry, which must not be selected. The first cell
        // is allowed even in an empty listing, since Fill and SelectIndex go there when nothing
        // else can be selected.
        allowed = column + row * g->ColCount() < int(m_entries.size()) || (column == 0 && row == 0);
    };
    grid->OnPaintEmpty = [](TVelCImagesGrid* g, QPainter& p) {
        p.setPen(kLineColor);
        p.setFont(g->font());
        p.drawText(g->rect(), Qt::AlignCenter | Qt::TextSingleLine, sGridNoFiles());
    };
    grid->OnSelectionChanged = [this](QObject*) {
        if (m_callbacks.SelectionChanged)
            m_callbacks.SelectionChanged(GetSelectedPath());
    };
    // Opening waits for the button's release. OpenSelected may fill the grid anew or even destroy
    // this handler, so OnMouseUp settles the drag start and this flag before calling it.
    grid->OnDblClick = [this](QObject*) { m_openOnRelease = true; };
    grid->OnMouseUp = [this](QObject*, TMouseButton, TShiftState, int, int) {
        m_dragStart.reset();
        if (!m_openOnRelease)
            return;
        m_openOnRelease = false;
        OpenSelected();
    };
    grid->OnMouseDown = [this](QObject*, TMouseButton button, TShiftState, int x, int y) {
        if ((button == TMouseButton::mbLeft || button == TMouseButton::mbRight) && m_callbacks.AcceptItem &&
            m_callbacks.StartDrag)
            m_dragStart = QPoint(x, y);
    };
    grid->OnMouseMove = [this](QObject*, TShiftState shift, int x, int y) {
        if (!m_dragStart || !(shift.Left() || shift.Right()))
            return;
        // From a press at (100, 100) a move to (108, 106) adds up to 14 and starts nothing; (108,
        // 107) makes 15 and does.
        if (std::abs(x - m_dragStart->x()) + std::abs(y - m_dragStart->y()) <= kDragThreshold)
            return;
        // Cleared before the item is asked about, so one press leads to one attempt at most, even
        // when the item is refused.
        m_dragStart.reset();
        const QString path = GetSelectedPath();
        if (m_callbacks.AcceptItem && m_callbacks.StartDrag && m_callbacks.AcceptItem(path))
            m_callbacks.StartDrag(path);
    };
}

void TDirectoryGridHandler::Detach() {
    // The thumbnail work is stopped even when no grid is attached. Calling this a second time does
    // no harm, as the grid pointer is already null.
    StopThumbnails();
    if (!m_grid)
        return;
    m_grid->removeEventFilter(this);
    m_grid->OnBeforeResize = nullptr;
    m_grid->OnDrawCell = nullptr;
    m_grid->OnCanSelectCell = nullptr;
    m_grid->OnPaintEmpty = nullptr;
    m_grid->OnSelectionChanged = nullptr;
    m_grid->OnDblClick = nullptr;
    m_grid->OnMouseUp = nullptr;
    m_grid->OnMouseDown = nullptr;
    m_grid->OnMouseMove = nullptr;
    m_grid = nullptr;
}

bool TDirectoryGridHandler::eventFilter(QObject* watched, QEvent* event) {
    // The type is asked first: while the grid is being destroyed it still
    // sends events here, and it is no grid any more.
    if (event->type() == QEvent::Resize && watched == m_grid) {
        const auto* resize = static_cast<QResizeEvent*>(event);
        // Columns follow from the width alone, so a change of height needs no new layout. The
        // relayout waits for the event loop, after the grid has handled its own resize, and is
        // dropped if the handler is destroyed first.
        if (resize->oldSize().width() != resize->size().width())
            QTimer::singleShot(0, this, [this] { Relayout(); });
    }
    return false;
}

void TDirectoryGridHandler::BeforeResize(int& columns, int& rows, int& columnWidth, int& rowHeight) {
    if (!m_grid)
        return;
    const TGridLayout layout =
        ComputeGridLayout(m_grid->width() - m_grid->LeftMargin(), columns, int(m_entries.size()));
    columns = layout.columns;
    rows = layout.rows;
    columnWidth = layout.columnWidth;
    rowHeight = layout.rowHeight;
    // Thumbnails are made for one size. When columns go from 80 to 90 pixels the side goes from 60
    // to 70, and all of them are started again; a layout with the same side leaves the work alone.
    if (layout.thumbnail != m_thumbnail) {
        m_thumbnail = layout.thumbnail;
        StartThumbnails();
    }
}

void TDirectoryGridHandler::SetColumnCount(int columns) {
    if (columns <= 0)
        return;
    // Example: a grid 800 wide with a left margin of 4 has room for 796 / 80 = 9 columns, so a
    // request for 12 is stored as 9.
    m_requestedColumns = std::min(columns, MaxGridColumns(m_grid ? m_grid->width() - m_grid->LeftMargin() : 80));
    Relayout();
}

int TDirectoryGridHandler::ColumnCount() const {
    return m_grid ? std::max(1, m_grid->ColCount()) : m_requestedColumns;
}

void TDirectoryGridHandler::Relayout() {
    // It starts from the requested count, not the present one, so a grid that lost columns when
    // narrowed gets them back when widened. BeforeResize replaces the zeros with computed sizes.
    if (m_grid)
        m_grid->SetGridSize(m_requestedColumns, 0, 0, 0);
}

void TDirectoryGridHandler::Fill(QTreeWidgetItem* treeItem, const QString& folder) {
    const bool again = m_shown && folder == m_folder;
    std::optional<QString> keptName;
    int keptIndex = 0;
    if (again) {
        keptName = GetSelectedName();
        keptIndex = SelectedIndex();
        // Finished pictures are placed while m_entries is still the listing their indexes count
        // by; once it is replaced below, they would land on other files.
        PlaceReadyNow();
    } else {
        StopThumbnails();
    }
    m_tree = treeItem ? treeItem->treeWidget() : nullptr;
    if (m_grid)
        m_grid->SelectCell(0, 0);
    TFileInfoList before = std::move(m_entries);
    // A moved-from container has no promised content, so it is emptied explicitly.
    m_entries.clear();
    // The grid keeps the cells it has for the new entries: making and
    // deleting a widget for each of thousands of cells held the GUI thread
    // longer than the listing itself.
    FillDirectoryGrid(treeItem, QFileInfo(folder).isDir() ? folder : QString(), m_entries, m_callbacks.AcceptItem);
    // This must come before the selection is restored: a fresh entry carries the bare file name,
    // while the kept name may be the one the host's loader gave it. TakeOverMade brings that name
    // back, and SelectName can then find it.
    if (again)
        TakeOverMade(before);
    m_leftEntries.insert(m_leftEntries.end(), std::make_move_iterator(before.begin()),
                         std::make_move_iterator(before.end()));
    if (!m_leftEntries.empty() && !m_leftEntriesTimer.isActive())
        m_leftEntriesTimer.start();
    Relayout();
    if (m_grid) {
        if (!keptName) {
            m_grid->SetScrollOffset(0);
            m_grid->SelectCell(0, 0);
        } else if (!SelectName(*keptName)) {
            // The selected entry is gone, so the one now in its place is taken. If the last of 6
            // entries was removed, index 5 is clamped to 4; an index of -1, when nothing was
            // selected, becomes 0.
            SelectIndex(keptIndex);
        }
    }
    m_folder = folder;
    m_shown = true;
    if (m_grid)
        m_grid->update();
    StartThumbnails(again ? TStart::KeepMade : TStart::Restart);
}

void TDirectoryGridHandler::PlaceReadyNow() {
    // A tick must not run between here and the new listing, since it would work with progress
    // lists that are about to be replaced.
    m_timer.stop();
    // While the workers still count by an older listing (the folder was
    // listed again before a tick told them), what they made goes by its
    // path at that tick.
    if (m_pictures && !m_picturesToMake) {
        for (TGridThumbnails::TMade& made : m_pictures->TakeReady())
            m_ready.push_back(std::move(made));
    }
    // Whether the file changed since is asked again of every entry kept.
    for (const TGridThumbnails::TMade& made : m_ready) {
        if (made.isFile && made.index < int(m_entries.size()))
            TakeMadePicture(*m_entries[size_t(made.index)], made);
    }
    m_ready.clear();
}

void TDirectoryGridHandler::TakeOverMade(TFileInfoList& before) {
    QHash<QString, TFileInfo*> made;
    for (const auto& entry : before) {
        // Only entries with a stamp were finished; the others have nothing worth keeping and are
        // made as new ones.
        if (entry->madeFrom)
            made.insert(entry->path, entry.get());
    }
    if (made.isEmpty())
        return;
    for (const auto& entry : m_entries) {
        TFileInfo* old = made.value(entry->path);
        if (!old)
            continue;
        // What was shown moves over, so the cells do not fall back to icons while the files are
        // looked at again. Path, kind and the folder mark stay those of the new listing, and the
        // stamp goes along for the workers to compare.
        entry->state = old->state;
        entry->type = std::move(old->type);
        entry->name = std::move(old->name);
        entry->hint = std::move(old->hint);
        entry->thumbnail = std::move(old->thumbnail);
        entry->icon = std::move(old->icon);
        entry->madeFrom = old->madeFrom;
    }
}

void TDirectoryGridHandler::FreeLeftEntries() {
    constexpr size_t kEntriesFreedAtOnce = 200;
    const size_t count = std::min(kEntriesFreedAtOnce, m_leftEntries.size());
    // Thousands of images freed at once would hold up input, so they go in batches: 450 entries
    // take three turns of 200, 200 and 50. Erasing at the end leaves the remaining ones where they
    // are.
    m_leftEntries.erase(m_leftEntries.end() - std::ptrdiff_t(count), m_leftEntries.end());
    if (m_leftEntries.empty())
        m_leftEntriesTimer.stop();
}

int TDirectoryGridHandler::SelectedIndex() const {
    if (!m_grid)
        return -1;
    const int index = m_grid->Col() + m_grid->Row() * std::max(1, m_grid->ColCount());
    // With 5 columns and 12 entries, column 3 of row 2 is index 13 and gives -1. An empty listing
    // gives -1 too, although the first cell is selected there.
    return index < int(m_entries.size()) ? index : -1;
}

QString TDirectoryGridHandler::GetSelectedPath() const {
    const int index = SelectedIndex();
    return index >= 0 ? m_entries[size_t(index)]->path : QString();
}

QString TDirectoryGridHandler::GetSelectedName() const {
    const int index = SelectedIndex();
    return index >= 0 ? m_entries[size_t(index)]->name : QString();
}

bool TDirectoryGridHandler::SelectName(const QString& name) {
    // Compares the shown name exactly, case included, and takes the first match.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i]->name == name) {
            SelectIndex(int(i));
            return true;
        }
    }
    return false;
}

void TDirectoryGridHandler::SelectIndex(int index) {
    if (!m_grid)
        return;
    if (m_entries.empty()) {
        m_grid->SelectCell(0, 0);
        return;
    }
    index = std::clamp(index, 0, int(m_entries.size()) - 1);
    const int columns = std::max(1, m_grid->ColCount());
    // Entries run row by row: with 5 columns, index 7 is column 2 of row 1.
    m_grid->SelectCell(index % columns, index / columns);
}

void TDirectoryGridHandler::OpenSelected() {
    const QString path = GetSelectedPath();
    const int index = SelectedIndex();
    if (index < 0)
        return;
    // The callbacks may destroy this handler, so the guard is tested after them before any member
    // is touched. The path and index were copied beforehand for the same reason.
    QPointer<TDirectoryGridHandler> self(this);
    bool handled = false;
    bool accepted = false;
    if (m_callbacks.AcceptItem) {
        // With AcceptItem set, OpenItem is called for accepted items only. A refused item can
        // still be a folder, which is entered below.
        accepted = m_callbacks.AcceptItem(path);
        if (accepted && m_callbacks.OpenItem)
            m_callbacks.OpenItem(path, handled);
    } else if (m_callbacks.OpenItem) {
        m_callbacks.OpenItem(path, handled);
    }
    if (!self || handled || accepted)
        return;
    // The index is checked again because a callback may have listed something shorter in the
    // meantime.
    if (index < int(m_entries.size()) && m_entries[size_t(index)]->isFolder && OnEnterFolder)
        OnEnterFolder(path);
}

std::pair<int, int> TDirectoryGridHandler::VisibleEntries() const {
    if (!m_grid || m_grid->RowHeight() <= 0)
        return {0, 0};
    const int columns = std::max(1, m_grid->ColCount());
    // The scroll offset is zero or negative. With 5 columns, rows of 110, no margin, an offset of
    // -250 and a height of 300, rows 2 to 5 are in view, which gives entries 10 up to but not
    // including 30, cut to the number of entries.
    const int top = -m_grid->ScrollOffset() - m_grid->TopMargin();
    const int firstRow = std::max(0, top / m_grid->RowHeight());
    const int lastRow = std::max(0, (top + m_grid->height()) / m_grid->RowHeight() + 1);
    const int count = int(m_entries.size());
    return {std::min(firstRow * columns, count), std::min(lastRow * columns, count)};
}

void TDirectoryGridHandler::StopThumbnails() {
    ResetProgress();
    m_pictures.reset();
}

// Drops everything that counts by entry index but leaves the workers alone, so that the next tick
// can hand them a new list.
void TDirectoryGridHandler::ResetProgress() {
    m_timer.stop();
    m_picturesToMake.reset();
    m_ready.clear();
    m_onGui.clear();
    m_guiDone.clear();
    m_guiNext = 0;
    m_guiLeft = 0;
}

void TDirectoryGridHandler::StartThumbnails(TStart start) {
    if (start == TStart::Restart) {
        StopThumbnails();
        // Without this the workers would compare the stamps, find the files unchanged and leave
        // thumbnails of the old size in place.
        for (const auto& entry : m_entries)
            entry->madeFrom.reset();
    } else {
        // The workers go on with what they make for entries still listed.
        ResetProgress();
    }
    // A picture file is made on the workers, the host's entries here; an
    // entry made before is only looked at there, and made again when it
    // changed.
    std::vector<TGridThumbnails::TTask> tasks(m_entries.size());
    bool anyTask = false;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const TFileInfo& entry = *m_entries[i];
        const bool picture = !entry.isFolder && IsGridPictureFile(entry.path);
        if (entry.madeFrom || picture) {
            // The last field marks an entry the host makes. The worker only looks whether it
            // changed; Tick then has it loaded on the GUI thread.
            tasks[i] = {entry.path, entry.madeFrom, !picture};
            anyTask = true;
        } else {
            // Indexes are added in rising order, which the binary search in NextGuiEntry relies
            // on.
            m_onGui.push_back(int(i));
        }
    }
    m_guiDone.assign(m_entries.size(), 0);
    m_guiLeft = int(m_onGui.size());
    // When only host entries wait, the list of blank tasks is still handed on, because Tick goes
    // no further without m_pictures.
    if (!anyTask && m_onGui.empty()) {
        m_pictures.reset();
        return;
    }
    // The workers start at the first tick, once the GUI thread has shown the
    // folder: started here, they would all take a core at once, and on a
    // machine with as many workers as cores the showing waited for one.
    m_picturesToMake = std::move(tasks);
    m_timer.start();
}

bool TDirectoryGridHandler::ThumbnailsDone() const {
    return m_guiLeft == 0 && m_ready.empty() && !m_picturesToMake && (!m_pictures || m_pictures->Done());
}

std::optional<int> TDirectoryGridHandler::NextGuiEntry() {
    const auto [first, last] = VisibleEntries();
    // Host entries in view come first, then the rest in list order. The search may start at
    // m_guiNext because everything before it is done.
    for (int i = first; i < last; ++i) {
        if (!m_guiDone[size_t(i)] && std::binary_search(m_onGui.begin() + qsizetype(m_guiNext), m_onGui.end(), i))
            return i;
    }
    // Skips what was made out of turn. With entries 0, 3 and 7 waiting and 7 in view, the order is
    // 7, 0, 3; then 7 is passed over and nothing is left.
    while (m_guiNext < m_onGui.size() && m_guiDone[size_t(m_onGui[m_guiNext])])
        ++m_guiNext;
    if (m_guiNext >= m_onGui.size())
        return std::nullopt;
    return m_onGui[m_guiNext];
}

void TDirectoryGridHandler::LoadGuiEntry(int index) {
    // Counted as done before loading, so an entry the loader can make nothing of is not tried
    // again and again.
    m_guiDone[size_t(index)] = 1;
    --m_guiLeft;
    if (!m_loadGridItem)
        return;
    TFileInfo& entry = *m_entries[size_t(index)];
    // The stamp is taken before the file is read: a change during the reading then shows as a
    // difference at the next listing instead of being missed.
    entry.madeFrom = EntryStampOf(entry.path);
    m_loadGridItem(entry, QSize(m_thumbnail, m_thumbnail));
    if (!entry.thumbnail.isNull())
        entry.state = TFileInfo::Ready;
    RedrawEntry(index);
}

void TDirectoryGridHandler::PlacePicture(const TGridThumbnails::TMade& made) {
    TakeMadePicture(*m_entries[size_t(made.index)], made);
    RedrawEntry(made.index);
}

void TDirectoryGridHandler::Tick() {
    QElapsedTimer spent;
    spent.start();
    const auto [first, last] = VisibleEntries();
    if (m_picturesToMake) { // the first tick of a folder, or of its listing again
        // Workers kept from an earlier listing of this folder get the new tasks; after a restart
        // there are none, and they are made for the present thumbnail size.
        if (m_pictures)
            m_pictures->Retarget(std::move(*m_picturesToMake));
        else
            m_pictures = std::make_unique<TGridThumbnails>(std::move(*m_picturesToMake), m_thumbnail, first, last);
        m_picturesToMake.reset();
    }
    if (!m_pictures)
        return;
    // Sent on each tick, since the user may have scrolled since the last one.
    m_pictures->SetVisible(first, last);
    for (TGridThumbnails::TMade& made : m_pictures->TakeReady())
        m_ready.push_back(std::move(made));
    // What is ready and the host's entries, a few milliseconds a tick, so
    // that input is never held up; yet one step each tick, however busy the
    // machine, so that the grid always fills.
    bool stepped = false;
    // The first call says yes whatever the clock shows, later ones only within the limit. Both
    // loops share the flag, so the one guaranteed step goes to a ready result if there is one,
    // otherwise to a host entry.
    const auto timeLeft = [&] { return !std::exchange(stepped, true) || spent.elapsed() < kGuiMsPerTick; };
    while (!m_ready.empty() && timeLeft()) {
        const TGridThumbnails::TMade made = std::move(m_ready.front());
        m_ready.pop_front();
        // Host entries need no such test, as LoadGuiEntry takes a new stamp and reads them afresh.
        if (made.beforeRetarget && !made.byHost && EntryStampOf(made.path) != made.stamp) {
            // Looked at before the folder was listed again, and changed since.
            m_pictures->Requeue(made.index);
            continue;
        }
        // The entry already shows the thumbnail taken over from the earlier listing.
        if (made.unchanged)
            continue;
        if (made.isFile) {
            PlacePicture(made);
        } else {
            // Something the host makes, which changed, or a picture's name
            // on something that is no file: the host's reader decides.
            ++m_guiLeft;
            // LoadGuiEntry takes one off m_guiLeft, and this entry was not counted in it, hence
            // the increment before. Otherwise the count would end below 0, ThumbnailsDone would
            // stay false and the timer would run on without end.
            LoadGuiEntry(made.index);
        }
    }
    while (timeLeft()) {
        const std::optional<int> index = NextGuiEntry();
        if (!index)
            break;
        LoadGuiEntry(*index);
    }
    if (!ThumbnailsDone())
        m_timer.start();
}

void TDirectoryGridHandler::RedrawEntry(int index) {
    if (!m_grid || index >= int(m_entries.size()))
        return;
    // A cell in view is drawn now, within the tick's time, and its paint
    // only shows it; the others are drawn when they come into view. Only a
    // cell in view is asked of the grid, which makes a cell's widget when
    // first asked.
    const auto [first, last] = VisibleEntries();
    const int columns = std::max(1, m_grid->ColCount());
    TVelCImageForGrid* cell =
        index >= first && index < last ? m_grid->CellAt(index % columns, index / columns) : nullptr;
    if (cell) {
        // Drawn in the state the cell already has, so a selected cell keeps its lines. Clearing
        // the flag afterwards saves the paint from drawing the same picture again.
        m_grid->DrawCell(index % columns, index / columns, cell->DrawState());
        cell->SetNeedNewPicture(false);
    } else {
        m_grid->RefreshCellByIndex(index);
    }
}

void TDirectoryGridHandler::DrawCell(int column, int row, QImage& bitmap, int drawState, QString& hint) const {
    if (!m_grid)
        return;
    const int index = column + row * std::max(1, m_grid->ColCount());
    // Cells after the last entry of an unfilled row stay blank.
    if (index < 0 || index >= int(m_entries.size()))
        return;
    TFileInfo& entry = *m_entries[size_t(index)];
    const int w = bitmap.width();
    const int t = m_thumbnail;
    QPainter p(&bitmap);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setFont(m_grid->font());
    if (entry.state != TFileInfo::Icon && !entry.thumbnail.isNull()) {
        QImage picture = entry.thumbnail;
        // A thumbnail can be larger than the present side, for example just after the columns
        // became narrower and before it is made again; it is then scaled for this drawing only.
        if (picture.width() > t || picture.height() > t)
            picture = FitImage(picture, t);
        p.drawImage((w - picture.width()) / 2, (t - picture.height()) / 2 + 10, picture);
        DrawCenteredLine(p, QRect(0, t + 15, w, 16), kTypeColor, entry.type);
        DrawCenteredLine(p, QRect(0, t + 31, w, 16), kLineColor, entry.name);
        hint = entry.hint;
    } else {
        // Looked up here rather than for every file listed: most cells never
        // show theirs, a picture's thumbnail coming first.
        if (entry.icon.isNull())
            entry.icon = FileIcon(QFileInfo(entry.path));
        // The 32-pixel icon is centred in the same square a thumbnail would take, so the name line
        // below does not depend on the picture.
        entry.icon.paint(&p, QRect((w - 32) / 2, (t - 32) / 2 + 10, 32, 32));
        DrawCenteredLine(p, QRect(0, t + 15, w, 16), kLineColor, entry.name);
        hint = entry.name;
    }
    // The cell under the mouse gets the picture frame in place of the plain lines, also when it is
    // selected.
    if (m_grid->CellUnderMouse() == index) {
        DrawPictureFrame(p, w, t);
        return;
    }
    p.setPen(kLineColor);
    p.setBrush(Qt::NoBrush);
    const QRect frame(QPoint((w - t - 4) / 2, 8), QPoint((w + t + 4) / 2, t + 12));
    // The selected cell has three lines, with or without the focus.
    const int frames = drawState == kSelectedState || drawState == kFocusedState ? 3 : 1;
    // Each further line lies one pixel outside the one before, so the selection grows outwards and
    // never covers the picture.
    for (int i = 0; i < frames; ++i)
        p.drawRect(frame.adjusted(-i, -i, i, i));
}
