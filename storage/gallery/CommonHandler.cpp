/*
 * Ties one or more folder trees, an optional image grid, the Back and Forward buttons and a folder
 * monitor into one browser. A selection in a tree arrives at TreeSelectionChanged, which records
 * it in the history, fills the grid, points the monitor at the folder and then tells the owner.
 * Other ways of moving, such as the grid, the history and the start folder, work by selecting a
 * tree item. m_busy keeps replayed moves out of the history, and m_focusTree decides whether the
 * tree or the grid supplies the selected path.
 */
#include "CommonHandler.h"

#include "foundation/controls/VelIGrid.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/WaitCursor.h"
#include "foundation/files/Trash.h"
#include "foundation/files/lib_Registry.h"
#include "foundation/lib_Sounds.h"
#include "model/ModelHooks.h"
#include "platform/Errors.h"
#include "resources/strings/GalleryStrings.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTreeWidget>

namespace {

const QString kHistorySubKey = QStringLiteral("\\History");
const QString kBackName = QStringLiteral("Back");
const QString kForwardName = QStringLiteral("Forward");

QString HistoryKey() {
    return GalleryKey() + kHistorySubKey;
}

// The tree index of a history entry "[i]path"; 0 when it is not a number.
int EntryTree(const QString& entry, QString& treePath) {
    const int close = entry.indexOf(QLatin1Char(']'));
    // An entry without a bracketed prefix is taken as a bare path in tree 0. "[1]A||B" gives tree
    // 1 and path "A||B".
    if (!entry.startsWith(QLatin1Char('[')) || close < 0) {
        treePath = entry;
        return 0;
    }
    treePath = entry.mid(close + 1);
    bool ok = false;
    const int index = entry.mid(1, close - 1).toInt(&ok);
    return ok ? index : 0;
}

// Why the trash refused an item, for the user.
QString TrashRefusalReason(const TTrashResult& result) {
    const QString folder = QFile::decodeName(result.trashFolder);
    switch (result.outcome) {
    case TTrashResult::UnsafeTrash: return sTrashFolderUnsafe(folder);
    case TTrashResult::NoTrash: return sTrashFolderMissing(folder);
    case TTrashResult::NameTooLong: return sTrashNameTooLong();
    case TTrashResult::NoRoom: return sTrashNoRoom();
    case TTrashResult::Moved:
    case TTrashResult::Failed: break;
    }
    // Reached for a plain failure, where the system's error is the only reason known.
    return SystemErrorText(result.error);
}

} // namespace

QString HistoryEntryCaption(const QString& entry) {
    QString treePath;
    EntryTree(entry, treePath);
    // The parts of a tree path are joined by "||", and only the last one names the folder.
    QStringList parts = treePath.split(QStringLiteral("||"), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QString();
    const QString last = parts.last();
    const QString name = QFileInfo(last).fileName();
    // A part that ends in a slash, such as "/", has no file name and is shown as it is.
    return name.isEmpty() ? last : name;
}

TCommonHandler::TCommonHandler(QObject* owner) : QObject(owner), m_customize(CustomizeFunctions()) {
    m_monitor.SetDelay(500);
    m_monitor.OnChange = [this] { FolderChanged(); };
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

TCommonHandler::~TCommonHandler() {
    // Stopped first, so no folder change arrives while the trees are being let go.
    m_monitor.SetActive(false);
    Detach();
    // The lists were loaded only if SetHistoryButtons was called. Writing them otherwise would
    // replace the stored history with empty lists.
    if (m_hasHistory) {
        WriteRegistryStringList(m_back, HistoryKey(), kBackName);
        WriteRegistryStringList(m_forward, HistoryKey(), kForwardName);
    }
}

void TCommonHandler::AddTree(QTreeWidget* tree, TVelImgBtn* button) {
    // The index is captured by the callbacks below and stored in history entries. It must stay the
    // same position in m_trees and m_treeHandlers, so both lists grow together and are cleared
    // only together, in Detach.
    const int index = int(m_trees.size());
    m_trees.emplace_back(tree);
    auto handler = std::make_unique<TDirectoryTreeHandler>();
    handler->Attach(tree, m_customize.DecorateTreeItem, m_customize.AfterExpand);
    handler->storageRoot = BoundStorageRoot();
    handler->OnSelect = [this, index](QTreeWidgetItem* item, const QString& folder) {
        TreeSelectionChanged(index, item, folder);
    };
    handler->OnDoubleClick = [this](QTreeWidgetItem*, const QString& folder) {
        if (OnTreeDoubleClick)
            OnTreeDoubleClick(folder);
    };
    m_treeHandlers.push_back(std::move(handler));
    if (button) {
        button->SetTag(index);
        button->OnClick = [this, index](QObject*) { SetCurrentTree(index); };
    }
}

void TCommonHandler::SetCurrentTree(int index) {
    if (index < 0 || index >= int(m_trees.size()) || !m_trees[size_t(index)])
        return;
    m_currentTree = index;
    m_focusTree = true;
    // Only the chosen tree stays visible. Entries are tested for null throughout, since a tree may
    // be gone before this handler is.
    for (size_t i = 0; i < m_trees.size(); ++i) {
        if (m_trees[i])
            m_trees[i]->setVisible(int(i) == index);
    }
    m_trees[size_t(index)]->raise();
    // Showing another tree does not change its selection, so no selection event would come. Its
    // current item is announced by hand to bring the grid, monitor and history into line.
    if (QTreeWidgetItem* item = m_trees[size_t(index)]->currentItem())
        TreeSelectionChanged(index, item, TreeItemFolder(item));
}

QTreeWidget* TCommonHandler::TreeAt(int index) const {
    return index >= 0 && index < int(m_trees.size()) ? m_trees[size_t(index)].data() : nullptr;
}

TDirectoryTreeHandler* TCommonHandler::TreeHandler(int index) const {
    return index >= 0 && index < int(m_treeHandlers.size()) ? m_treeHandlers[size_t(index)].get() : nullptr;
}

void TCommonHandler::FillTree(int index, const QString& root) {
    QTreeWidget* tree = TreeAt(index);
    if (!tree)
        return;
    TDirectoryTreeHandler* handler = TreeHandler(index);
    // Renewed on each fill, because the bound root may differ from the one known when the tree was
    // added.
    handler->storageRoot = BoundStorageRoot();
    {
        // Clearing would otherwise announce selection changes for items on their way out. The
        // block ends before the new items are added, so signals from the filling do get through.
        const QSignalBlocker block(tree);
        tree->clear();
    }
    FillDirectoryTree(tree, root, m_customize.DecorateTreeItem, BoundStorageRoot(), m_customize.AfterExpand);
}

void TCommonHandler::SetGrid(TVelCImagesGrid* grid, QLabel* nameLabel, QLabel* iconImage) {
    // A new grid handler replaces any former one together with its callbacks, so SetGridCallbacks
    // has to come after this call; before it, the callbacks are dropped.
    m_grid = std::make_unique<TDirectoryGridHandler>();
    m_grid->Attach(grid, m_customize.LoadGridItem);
    // A folder entered in the grid is looked up among the children of the current tree item and
    // selected there, and the grid is then refilled by the tree's selection. Nothing happens when
    // no child has that folder.
    m_grid->OnEnterFolder = [this](const QString& folder) {
        QTreeWidget* tree = TreeAt(m_currentTree);
        if (!tree || !tree->currentItem())
            return;
        QTreeWidgetItem* current = tree->currentItem();
        for (int i = 0; i < current->childCount(); ++i) {
            QTreeWidgetItem* child = current->child(i);
            if (!IsPlaceholder(child) && TreeItemFolder(child) == folder) {
                tree->scrollToItem(child);
                tree->setCurrentItem(child);
                return;
            }
        }
    };
    m_nameLabel = nameLabel;
    m_iconImage = iconImage;
}

void TCommonHandler::SetGridCallbacks(TGridCallbacks callbacks) {
    if (m_grid)
        m_grid->SetCallbacks(std::move(callbacks));
}

void TCommonHandler::SetHistoryButtons(TVelImgBtn* back, TVelImgBtn* forward) {
    m_backButton = back;
    m_forwardButton = forward;
    // From here on selections are recorded and the destructor saves the lists, so the stored ones
    // are read right away.
    m_hasHistory = true;
    ReadRegistryStringList(m_back, HistoryKey(), kBackName);
    ReadRegistryStringList(m_forward, HistoryKey(), kForwardName);
    // The newest entry is last, so a stored list that is too long loses its oldest entries.
    while (m_back.size() > kMaxHistory)
        m_back.removeFirst();
    if (back)
        back->OnClick = [this](QObject*) { GoBack(); };
    if (forward)
        forward->OnClick = [this](QObject*) { GoForward(); };
    UpdateHistoryButtons();
}

// Tries three sources in order: the given value name or folder, always in the first tree; the
// newest history entry; and the first top item of tree 0.
void TCommonHandler::SelectStartFolder(const QString& valueName, const QString& folder) {
    if (m_treeHandlers.empty())
        return;
    if (!valueName.isEmpty() || !folder.isEmpty()) {
        m_treeHandlers.front()->RestoreSelection(valueName, folder);
        return;
    }
    if (!m_back.isEmpty()) {
        QString treePath;
        const int index = EntryTree(m_back.last(), treePath);
        if (TDirectoryTreeHandler* handler = TreeHandler(index)) {
            // The entry is already the newest in the history, so selecting it again must not be
            // recorded. The guard ends with this block, and the fallback below is recorded as
            // usual.
            const QScopedValueRollback busy(m_busy, true);
            SetCurrentTree(index);
            handler->SelectTreePath(treePath);
            // The stored path may no longer lead anywhere. With no item selected the first folder
            // is used instead.
            if (handler->Tree()->currentItem())
                return;
        }
    }
    if (QTreeWidget* tree = TreeAt(0); tree && tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

void TCommonHandler::SelectTreeItemByText(const QString& caption) {
    QTreeWidget* tree = TreeAt(m_currentTree);
    if (!tree)
        return;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0) == caption) {
            // Setting the item that is already current raises no change signal, so it is refreshed
            // explicitly. Only the first item with this caption, in tree order, is considered.
            if (tree->currentItem() == *it)
                RefreshSelection();
            else
                tree->setCurrentItem(*it);
            return;
        }
    }
}

QString TCommonHandler::GetSelectedPath() const {
    // The pane that last had the focus decides, so a button that takes the focus itself still acts
    // on the right path.
    if (m_focusTree) {
        const TDirectoryTreeHandler* handler = TreeHandler(m_currentTree);
        return handler ? handler->GetSelectedFolder() : QString();
    }
    return GetGridSelectedPath();
}

QString TCommonHandler::GetGridSelectedPath() const {
    return m_grid ? m_grid->GetSelectedPath() : QString();
}

void TCommonHandler::RefreshSelection() {
    if (TDirectoryTreeHandler* handler = TreeHandler(m_currentTree))
        handler->RefreshSelected();
}

void TCommonHandler::GoUp() {
    if (TDirectoryTreeHandler* handler = TreeHandler(m_currentTree))
        handler->GoUp();
}

void TCommonHandler::TreeSelectionChanged(int treeIndex, QTreeWidgetItem* item, const QString& folder) {
    // The monitor is off while the view changes, so a change in the former folder cannot trigger a
    // refresh halfway. It is switched on again only after it has the new folder.
    m_monitor.SetActive(false);
    m_currentTree = treeIndex;
    PushHistory(treeIndex, item);
    if (m_grid) {
        if (m_nameLabel)
            m_nameLabel->setText(item->text(0));
        if (m_iconImage) {
            const auto& icons = TreeIcons();
            const int kind = TreeItemKind(item);
            // A kind without an icon clears the picture instead of leaving the previous folder's.
            m_iconImage->setPixmap(kind >= 0 && kind < int(icons.size()) ? icons[size_t(kind)].pixmap(16, 16)
                                                                           : QPixmap());
        }
        m_grid->Fill(item, folder);
    }
    m_monitor.SetFolder(folder);
    m_monitor.SetActive(true);
    // Told last, so the owner already finds the grid, history and monitor on the new folder.
    if (OnFolderSelected)
        OnFolderSelected(folder);
}

// Appends the selection as the newest entry, which is always the folder on show. Does nothing
// during a replayed move or before the history buttons are set.
void TCommonHandler::PushHistory(int treeIndex, QTreeWidgetItem* item) {
    if (m_busy || !m_hasHistory || treeIndex < 0 || treeIndex >= int(m_trees.size()))
        return;
    // The path goes in with the last arg(), so a percent sign in a folder name is not taken for a
    // placeholder.
    const QString entry = QStringLiteral("[%1]%2").arg(treeIndex).arg(GetTreePath(item));
    // Announcing the same folder again, as a repeated selection does, must neither add a second
    // entry nor wipe the Forward list.
    if (!m_back.isEmpty() && m_back.last() == entry)
        return;
    m_back.append(entry);
    while (m_back.size() > kMaxHistory)
        m_back.removeFirst();
    // A new choice starts a new branch, and the folders ahead of the old one can no longer be
    // reached by Forward.
    m_forward.clear();
    UpdateHistoryButtons();
}

void TCommonHandler::UpdateHistoryButtons() {
    if (m_backButton) {
        // The last entry is the current folder, so going back needs at least two, and the hint
        // names the one before the last.
        m_backButton->setVisible(m_back.size() > 1);
        if (m_back.size() > 1)
            m_backButton->SetHint(sGalleryBackHint() + QStringLiteral("\n") +
                                  HistoryEntryCaption(m_back[m_back.size() - 2]));
    }
    if (m_forwardButton) {
        m_forwardButton->setVisible(!m_forward.isEmpty());
        if (!m_forward.isEmpty())
            m_forwardButton->SetHint(sGalleryForwardHint() + QStringLiteral("\n") +
                                     HistoryEntryCaption(m_forward.last()));
    }
}

// Callers hold m_busy: both switching the tree and selecting the path can announce a selection,
// and either would otherwise be recorded and clear the Forward list.
void TCommonHandler::SelectHistoryEntry(const QString& entry) {
    QString treePath;
    const int index = EntryTree(entry, treePath);
    TDirectoryTreeHandler* handler = TreeHandler(index);
    if (!handler)
        return;
    if (index != m_currentTree)
        SetCurrentTree(index);
    handler->SelectTreePath(treePath);
}

void TCommonHandler::GoBack() {
    if (m_back.size() <= 1)
        return;
    const QScopedValueRollback busy(m_busy, true);
    TWaitCursor wait;
    PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
    // With A, B, C visited, C moves to the Forward list and B, now the last, is selected.
    m_forward.append(m_back.takeLast());
    SelectHistoryEntry(m_back.last());
    UpdateHistoryButtons();
}

void TCommonHandler::GoForward() {
    if (m_forward.isEmpty())
        return;
    const QScopedValueRollback busy(m_busy, true);
    TWaitCursor wait;
    PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
    // The reverse of GoBack: the entry taken from the Forward list becomes the newest and is the
    // one selected.
    m_back.append(m_forward.takeLast());
    SelectHistoryEntry(m_back.last());
    UpdateHistoryButtons();
}

// Returns whether the item has gone. A refusal is explained to the user here, so callers only need
// to leave their selection alone.
bool TCommonHandler::MoveToTrash(const QString& path) {
    // A folder whose name is not UTF-8 is shown through a link of the
    // gallery's own: the folder goes, and the link after it.
    const std::optional<QByteArray> behindLink = FolderBehindLink(path);
    // The trash gets the native bytes of the name, since a name that is not UTF-8 would not
    // survive the way through QString.
    const QByteArray item = behindLink ? *behindLink : QFile::encodeName(path);
    const TTrashResult result = MoveNativePathToTrash(item);
    if (!result) {
        ShowModelMessage(sTrashRefused(QFile::decodeName(item), TrashRefusalReason(result)));
        return false;
    }
    if (behindLink)
        QFile::remove(path);
    return true;
}

void TCommonHandler::DeleteGridSelection() {
    const QString path = GetGridSelectedPath();
    // MayDelete is optional; when it is set and answers false, the deletion ends without a
    // message.
    if (path.isEmpty() || (m_customize.MayDelete && !m_customize.MayDelete(path)))
        return;
    if (MoveToTrash(path))
        RefreshSelection();
}

void TCommonHandler::DeleteSelected() {
    const QString path = GetSelectedPath();
    if (path.isEmpty() || (m_customize.MayDelete && !m_customize.MayDelete(path)))
        return;
    // Focus and selection are noted before the move, because focus changes rewrite m_focusTree and
    // m_currentTree.
    const bool onTree = m_focusTree;
    QTreeWidget* tree = TreeAt(m_currentTree);
    QTreeWidgetItem* selected = tree ? tree->currentItem() : nullptr;
    // What the trash refused stays, and stays selected.
    if (!MoveToTrash(path))
        return;
    if (!onTree) {
        RefreshSelection();
        return;
    }
    // The tree's root has no parent to go to: it is refreshed instead.
    if (selected && selected->parent())
        tree->setCurrentItem(selected->parent());
    else
        RefreshSelection();
}

void TCommonHandler::FolderChanged() {
    QTreeWidget* tree = TreeAt(m_currentTree);
    // A change reported with nothing selected has nothing to refresh.
    if (tree && tree->currentItem())
        RefreshSelection();
}

void TCommonHandler::FocusChanged(QWidget* now) {
    // Null means that no widget of the program has the focus, for example after switching to
    // another window. The last used pane is kept.
    if (!now)
        return;
    for (size_t i = 0; i < m_trees.size(); ++i) {
        // The focus may sit on a child widget of the tree, so descendants count too. Focus on
        // anything other than a tree or the grid changes nothing.
        if (m_trees[i] && (now == m_trees[i] || m_trees[i]->isAncestorOf(now))) {
            m_currentTree = int(i);
            m_focusTree = true;
            return;
        }
    }
    if (m_grid && m_grid->Grid() && (now == m_grid->Grid() || m_grid->Grid()->isAncestorOf(now)))
        m_focusTree = false;
}

void TCommonHandler::Detach() {
    m_monitor.SetActive(false);
    for (auto& handler : m_treeHandlers) {
        // The callbacks hold this object and a tree index, so they are cut before the handlers let
        // go of their trees and could still announce something.
        handler->OnSelect = nullptr;
        handler->OnDoubleClick = nullptr;
        handler->Detach();
    }
    m_treeHandlers.clear();
    if (m_grid)
        m_grid->Detach();
    m_grid.reset();
    // Emptied together with the handlers, so every index is out of range from now on and TreeAt
    // and TreeHandler return null.
    m_trees.clear();
}
