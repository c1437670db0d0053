/*
 * Builds and drives lazily loaded folder trees whose items carry a folder path and an icon index
 * as item data. Listing a folder yields place records; these become items, and an unopened one
 * holds a placeholder child until it is expanded or refreshed. The handler turns tree signals into
 * those calls: expanding swaps the placeholder for real children, and selecting reconciles the
 * children with the disk before reporting the folder. Saved selections are replayed from the root
 * down, loading each level on the way. Items whose folders have gone are queued for removal
 * through the event loop, so pointers are checked against the tree before later use.
 */
#include "GalleryTree.h"

#include "GalleryCustomize.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelControl.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/WaitCursor.h"
#include "foundation/files/lib_Files.h"
#include "foundation/files/lib_Registry.h"
#include "foundation/files/lib_WindowsFileSystem.h"
#include "foundation/lib_Strings.h"
#include "platform/Errors.h"
#include "resources/strings/GalleryStrings.h"
#include "resources/strings/StorageStrings.h"

#include <QCollator>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Both values live in column 0. A folder role that was never set is part of what marks a
// placeholder, so set it on every real item, even with an empty path.
constexpr int kFolderRole = Qt::UserRole;
constexpr int kIconRole = Qt::UserRole + 1;
// GetTreePath writes this after every folder, and RestoreSelection looks for it to tell a saved
// tree path from a plain folder path.
const QString kPathSeparator = QStringLiteral("||");

// Folders are matched as plain strings throughout, so "/home/user/" and "/home/user" must first
// become the same text. Symbolic links are not resolved here.
QString CleanFolder(const QString& path) {
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(path);
}

// Whether the path is the folder or lies inside it, by whole components.
bool IsAtOrBelow(const QString& folder, const QString& path) {
    if (folder.isEmpty())
        return false;
    if (path == folder)
        return true;
    // The added slash keeps "/home/anna" from counting as inside "/home/ann". The root "/" already
    // ends in one, and "//" would match no clean path.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

// Built on first use and then shared by every caption sort. Names that differ only in case compare
// as equal, so the stable sorts leave them in the order they were listed.
const QCollator& Collator() {
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// The visible sub-folders of a folder by name; dot folders are left out.
QStringList SubFolderNames(const QString& folder) {
    return NamesOfFilesIn(folder).folders;
}

// Where the links to folders whose names are not UTF-8 are kept.
std::optional<QString> FolderLinksFolder() {
    // A temp folder that cannot be had becomes an empty result, so callers simply go without links
    // instead of handling an exception.
    try {
        return GetTempFolder() + QStringLiteral("folder-links");
    } catch (const EFOpenError&) {
        return std::nullopt;
    }
}

// Whether the bytes are valid UTF-8: what is not comes back changed.
bool IsUtf8(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// A link of a valid name in the program's temp folder to a folder whose path
// is not valid UTF-8, which no text path names; the same link for the same
// folder every time. None when it cannot be made.
std::optional<QString> LinkToFolder(const QByteArray& target) {
    const std::optional<QString> links = FolderLinksFolder();
    if (!links || !QDir().mkpath(*links))
        return std::nullopt;
    // The name is the hash of the target's path bytes, in plain hex digits. It is therefore valid
    // text, has no slash, and comes out the same on each listing, which lets refreshes and saved
    // paths match the item again.
    const QString link = *links + QLatin1Char('/') +
                         QString::fromLatin1(QCryptographicHash::hash(target, QCryptographicHash::Sha1).toHex());
    const QByteArray linkBytes = QFile::encodeName(link);
    char existing[PATH_MAX];
    // readlink adds no terminating zero, so the returned length has to bound the bytes. It gives
    // -1 when nothing is there or the entry is not a link.
    const ssize_t length = ::readlink(linkBytes.constData(), existing, sizeof existing);
    // A link that already points to the right folder is reused. Anything else under that name is
    // unlinked first, because symlink fails when the name exists.
    if (length >= 0 && QByteArray(existing, int(length)) == target)
        return link;
    ::unlink(linkBytes.constData());
    if (::symlink(target.constData(), linkBytes.constData()) != 0)
        return std::nullopt;
    return link;
}

// The sub-folders whose names are not valid UTF-8, which the listings of
// QDir leave out: (a link that reaches the folder, its name read as
// Windows-1252). Dot folders are left out.
std::vector<std::pair<QString, QString>> UndecodableSubFolders(const QString& folder) {
    std::vector<std::pair<QString, QString>> found;
    // The parent may itself be one of the links; the system follows it, so folders nested below an
    // undecodable name can be listed too.
    const QByteArray parent = QFile::encodeName(folder);
    DIR* dir = ::opendir(parent.constData());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith('.') || IsUtf8(name))
            continue;
        const QByteArray path = parent + '/' + name;
        struct stat st {};
        // stat follows symbolic links, so a link to a folder counts as a folder here, while broken
        // links and plain files are passed over.
        if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
            continue;
        // The pair holds the link as the usable path and the decoded name for display only. A
        // folder that gets no link is left out, since no text path could open it.
        if (std::optional<QString> link = LinkToFolder(path))
            found.emplace_back(*link, DecodeFileText(name));
    }
    ::closedir(dir);
    return found;
}

} // namespace

std::optional<QByteArray> FolderBehindLink(const QString& path) {
    const std::optional<QString> links = FolderLinksFolder();
    // The path's parent must be the links folder itself, so a path further down, such as a
    // sub-folder reached through a link, gives none.
    if (!links || QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(*links))
        return std::nullopt;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
    // The links made here hold the parent path followed by the name; a relative or empty target is
    // treated as not being one of them.
    if (length <= 0 || target[0] != '/')
        return std::nullopt;
    return QByteArray(target, int(length));
}

namespace {

// Stops at the first entry, so it is cheap enough to run for every item added. Hidden folders are
// not asked for, so a folder with only dot folders gets no expand mark.
bool HasSubFolder(const QString& folder) {
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot);
    return it.hasNext();
}

// A volume of the computer shown under Computer: "/" and what is mounted for the user.
struct Volume {
    QString root;
    QString caption;
    int icon;
};

bool IsUserVolume(const QStorageInfo& info) {
    const QString root = info.rootPath();
    // The root volume is refused because ComputerVolumes puts it in the list itself; accepting it
    // would show it twice.
    if (root == QLatin1String("/") || !info.isValid() || !info.isReady())
        return false;
    const QByteArray type = info.fileSystemType();
    // Network types are tested before the device, because their device is a server name or share
    // and would fail the "/dev/" test below.
    static const QList<QByteArray> network = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs", "fuse.sshfs"};
    if (network.contains(type))
        return true;
    if (!info.device().startsWith("/dev/"))
        return false;
    // Mounts at or below these folders belong to the system. The match is by whole components:
    // "/boot/efi" is dropped, but a mount at "/bootdisk" is kept.
    for (const char* system : {"/boot", "/snap", "/proc", "/sys", "/dev", "/run/user", "/var"}) {
        if (IsAtOrBelow(QString::fromLatin1(system), root))
            return false;
    }
    return true;
}

int VolumeIcon(const QStorageInfo& info) {
    const QByteArray type = info.fileSystemType();
    // The disc file systems are tested first, so a disc mounted under "/media" gets the disc icon
    // and not the removable one.
    if (type == "iso9660" || type == "udf")
        return tiCdRom;
    const QString root = info.rootPath();
    if (IsAtOrBelow(QStringLiteral("/media"), root) || IsAtOrBelow(QStringLiteral("/run/media"), root))
        return tiRemovable;
    return tiFixedDrive;
}

std::vector<Volume> ComputerVolumes() {
    std::vector<Volume> volumes{{QStringLiteral("/"), sGalleryFileSystem(), tiFixedDrive}};
    std::vector<Volume> mounted;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        if (!IsUserVolume(info))
            continue;
        QString caption = info.displayName();
        // Without a label of its own, a volume is named after its mount point: "/media/user/DISK"
        // is shown as "DISK".
        if (caption.isEmpty() || caption == info.rootPath())
            caption = QFileInfo(info.rootPath()).fileName();
        mounted.push_back({CleanFolder(info.rootPath()), caption, VolumeIcon(info)});
    }
    // Only the mounted volumes are sorted; "/" is put ahead of them when the two lists are joined.
    std::sort(mounted.begin(), mounted.end(),
              [](const Volume& a, const Volume& b) { return Collator().compare(a.caption, b.caption) < 0; });
    volumes.insert(volumes.end(), mounted.begin(), mounted.end());
    return volumes;
}

// Compares addresses only and never reads through the pointer, so it can be asked about an item
// that may already have been deleted. It walks the whole tree in the worst case.
bool IsInTree(QTreeWidget* tree, const QTreeWidgetItem* item) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (*it == item)
            return true;
    }
    return false;
}

// Orders the item's children: by caption, then the places of the kind first.
void SortChildren(QTreeWidgetItem* item) {
    // Taking the children out must not move the tree's selection.
    QTreeWidget* tree = item->treeWidget();
    QTreeWidgetItem* current = tree ? tree->currentItem() : nullptr;
    // Removing the current item makes Qt choose another one and announce it. Without the blockers
    // that would run SelectionChanged in the middle of the sort. Both accept null, for an item
    // outside a tree.
    const QSignalBlocker blockTree(tree);
    const QSignalBlocker blockSelection(tree ? tree->selectionModel() : nullptr);
    QList<QTreeWidgetItem*> children = item->takeChildren();
    // Two stable passes: this one orders by caption, and the later one by rank leaves equal ranks
    // in caption order.
    std::stable_sort(children.begin(), children.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return Collator().compare(a->text(0), b->text(0)) < 0;
    });
    const int kind = TreeItemKind(item);
    // Under the desktop the order is Computer, Documents, Home, then ordinary folders. Under
    // Computer "/" comes first, and elsewhere all ranks are equal, which leaves the caption order.
    // Kinds are compared, so a selected Home with index 19 still ranks as 18.
    const auto rank = [kind](QTreeWidgetItem* child) {
        const int childKind = TreeItemKind(child);
        if (kind == tiDesktop) {
            switch (childKind) {
            case tiComputer: return 0;
            case tiDocuments: return 1;
            case tiHome: return 2;
            default: return 3;
            }
        }
        if (kind == tiComputer)
            return TreeItemFolder(child) == QLatin1String("/") ? 0 : 1;
        return 0;
    };
    std::stable_sort(children.begin(), children.end(),
                     [&](QTreeWidgetItem* a, QTreeWidgetItem* b) { return rank(a) < rank(b); });
    item->addChildren(children);
    // Puts back the current item that was lost when the children were taken out. The blockers
    // still hold here, so no selection event results.
    if (tree && current && tree->currentItem() != current && IsInTree(tree, current))
        tree->setCurrentItem(current);
}

// Removes the item once the running event is over, when it is still in its tree.
void RemoveLater(QTreeWidgetItem* item) {
    QTreeWidget* tree = item->treeWidget();
    if (!tree) {
        delete item;
        return;
    }
    // The tree is the timer's context, so the call is dropped if the tree dies first. The
    // membership test covers an item deleted meanwhile, for instance by a clear or by an earlier
    // request for the same item.
    QTimer::singleShot(0, tree, [tree = QPointer<QTreeWidget>(tree), item] {
        if (tree && IsInTree(tree, item))
            delete item;
    });
}

// Leaves the folder role unset and the caption empty, the two signs IsPlaceholder looks for. Its
// only purpose is to give the parent an expand mark.
void AddPlaceholder(QTreeWidgetItem* item) {
    auto* placeholder = new QTreeWidgetItem(item);
    placeholder->setText(0, QString());
    placeholder->setData(0, kIconRole, int(tiUndecided));
}

// Covers both indexes of each pair, 2 to 13 and 16 to 19. Ordinary folders (14), the storage root
// (0) and undecided items (-1) fall outside. Special items stay in the tree even when their folder
// cannot be found.
bool IsSpecialKind(int kind) {
    return (kind >= tiDesktop && kind <= tiCdRom + 1) || (kind >= tiDocuments && kind <= tiHome + 1);
}

// The places of the desktop item.
struct Place {
    // Empty for Computer, which has no path of its own.
    QString folder;
    QString caption;
    // tiUndecided marks an ordinary sub-folder, whose icon is settled by AddFolderItem and the
    // decorator; other values are used as they are.
    int icon;
};

std::vector<Place> DesktopPlaces(const QString& desktop) {
    std::vector<Place> places{{QString(), sTreeComputer(), tiComputer}};
    const QString home = CleanFolder(QDir::homePath());
    const QString documents = CleanFolder(GetDocumentsFolderPath());
    // Documents is listed only if it exists and is not the desktop folder itself, which would
    // otherwise appear inside itself. The Home test below matters when DesktopRootFolder has
    // fallen back to the home folder.
    if (!documents.isEmpty() && documents != desktop && QFileInfo(documents).isDir())
        places.push_back({documents, QFileInfo(documents).fileName(), tiDocuments});
    if (!home.isEmpty() && home != desktop)
        places.push_back({home, sTreeHome(), tiHome});
    return places;
}

// Whether the item's folder is a link back to the folder of one of its own
// ancestors, or above it: opening it would show that folder again inside
// itself, without end. Such an item shows no sub-folders.
bool LeadsBack(const QTreeWidgetItem* item) {
    // Needs the item to have its parent and folder already. Example: "/home/user/loop" links to
    // "/home"; its parent "/home/user" lies below "/home", so the answer is true.
    const QFileInfo info(TreeItemFolder(item));
    if (!info.isSymLink())
        return false;
    const QString target = info.canonicalFilePath();
    if (target.isEmpty())
        return false;
    for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
        const QString folder = TreeItemFolder(up);
        // Both sides are canonical paths, so an ancestor that was itself reached through a link is
        // still recognised. Computer has no folder and is skipped.
        if (!folder.isEmpty() && IsAtOrBelow(target, QFileInfo(folder).canonicalFilePath()))
            return true;
    }
    return false;
}

// The children an item's folder should have: (folder, caption, icon or -1).
bool ListChildren(QTreeWidgetItem* item, std::vector<Place>& out) {
    const int kind = TreeItemKind(item);
    // Must come before the folder tests, since Computer's empty path would otherwise count as a
    // failure.
    if (kind == tiComputer) {
        for (const Volume& volume : ComputerVolumes())
            out.push_back({volume.root, volume.caption, volume.icon});
        return true;
    }
    const QString folder = TreeItemFolder(item);
    // The places are listed before the folder is examined, so the desktop item shows Computer and
    // Home even when its folder is missing; that is why it returns true below.
    if (kind == tiDesktop)
        out = DesktopPlaces(folder);
    if (folder.isEmpty())
        return kind == tiDesktop;
    const QFileInfo info(folder);
    if (!info.isDir())
        return kind == tiDesktop;
    // Success with an empty list, so a refresh treats any children already there as gone.
    if (LeadsBack(item))
        return true;
    for (const QString& name : SubFolderNames(folder))
        out.push_back({QDir(folder).filePath(name), name, tiUndecided});
    for (const auto& [link, caption] : UndecodableSubFolders(folder))
        out.push_back({link, caption, tiUndecided});
    return true;
}

QTreeWidgetItem* AddListed(QTreeWidgetItem* parent, int parentKind, const TDecorateTreeItem& decorator,
                           const Place& place) {
    // Ordinary folders take the other route because they also need the LeadsBack test; the rest
    // are places and volumes with fixed icons.
    if (place.icon == tiUndecided)
        return AddFolderItem(parent, parentKind, decorator, place.folder, place.caption);
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, place.caption);
    SetTreeItemFolder(item, place.folder);
    SetTreeItemIcon(item, place.icon);
    if (decorator)
        decorator(parentKind, item);
    // Computer is tested first: it has no folder to probe and gets its expand mark regardless.
    if (place.icon == tiComputer || HasSubFolder(place.folder))
        AddPlaceholder(item);
    return item;
}

// The tree in the skin's colours: %1 pale, %2 navy, %3 pale under the mouse,
// %4 selection, %5 scroll track, %6 steel, %7 steel pressed, %8 steel under the
// mouse.
QString TreeStyle() {
    using namespace SkinPalette;
    return QStringLiteral(R"(
QTreeWidget {
    background: %1;
    color: %2;
    border: none;
    outline: 0;
    show-decoration-selected: 1;
}
QTreeWidget::item { padding: 1px 2px; }
QTreeWidget::item:hover { background: %3; }
QTreeWidget::item:selected { background: %4; color: %2; }
QScrollBar:vertical { background: %5; width: 14px; margin: 0; }
QScrollBar:horizontal { background: %5; height: 14px; margin: 0; }
QScrollBar::handle:vertical { background: %6; border: 1px solid %7;
                              border-radius: 6px; min-height: 24px; margin: 1px; }
QScrollBar::handle:horizontal { background: %6; border: 1px solid %7;
                                border-radius: 6px; min-width: 24px; margin: 1px; }
QScrollBar::handle:hover { background: %8; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)")
        .arg(kPale.Css(), kNavy.Css(), kPaleHover.Css(), kHighlight.Css(), kPale2.Css(), kSteel.Css(),
             kSteelMid.Css(), kSteelHover.Css());
}

} // namespace

// ---- item data -----------------------------------------------------------------

QString TreeItemFolder(const QTreeWidgetItem* item) {
    return item ? item->data(0, kFolderRole).toString() : QString();
}

// An empty path still makes the role valid, which is how Computer differs from a placeholder.
void SetTreeItemFolder(QTreeWidgetItem* item, const QString& folder) {
    item->setData(0, kFolderRole, folder);
    item->setToolTip(0, folder);
}

int TreeItemIcon(const QTreeWidgetItem* item) {
    if (!item)
        return tiUndecided;
    // An item without an icon index counts as undecided, as a null item does.
    const QVariant value = item->data(0, kIconRole);
    return value.isValid() ? value.toInt() : int(tiUndecided);
}

void SetTreeItemIcon(QTreeWidgetItem* item, int index) {
    item->setData(0, kIconRole, index);
    const auto& icons = TreeIcons();
    // The index is stored even when no picture exists for it, as with -1, so kind tests do not
    // depend on which icons are loaded.
    item->setIcon(0, index >= 0 && index < int(icons.size()) ? icons[size_t(index)] : QIcon());
}

int TreeItemKind(const QTreeWidgetItem* item) {
    const int icon = TreeItemIcon(item);
    // Clearing the lowest bit turns 19 into 18. Negative values must bypass this, because -1 would
    // become -2 and no longer equal tiUndecided.
    return icon < 0 ? icon : icon & ~1;
}

bool IsPlaceholder(const QTreeWidgetItem* item) {
    return item && item->text(0).isEmpty() && !item->data(0, kFolderRole).isValid();
}

QString DesktopRootFolder() {
    // Without a desktop folder the home folder serves as root. FillDirectoryTree compares against
    // this same value, so both must keep coming from here.
    const QString desktop = CleanFolder(GetDesktopFolderPath());
    return desktop.isEmpty() ? CleanFolder(QDir::homePath()) : desktop;
}

// ---- filling -------------------------------------------------------------------

QTreeWidgetItem* FillDirectoryTree(QTreeWidget* tree, const QString& folder, const TDecorateTreeItem& decorator,
                                   const QString& storageRoot, const TAfterExpand& afterExpand) {
    const QString path = CleanFolder(folder);
    auto* root = new QTreeWidgetItem(tree);
    SetTreeItemFolder(root, path);
    // The desktop test comes first, so a storage root that is also the desktop folder is shown as
    // the desktop.
    if (path == DesktopRootFolder()) {
        root->setText(0, sGalleryDesktop());
        SetTreeItemIcon(root, tiDesktop);
    } else if (!storageRoot.isEmpty() && path == CleanFolder(storageRoot)) {
        root->setText(0, sGalleryStorage());
        SetTreeItemIcon(root, tiStorage);
    } else {
        root->setText(0, QFileInfo(path).fileName());
        SetTreeItemIcon(root, tiUndecided);
        if (decorator)
            decorator(tiUndecided, root);
    }
    // Filled before it is expanded, so the expand signal finds no placeholder and does not list
    // the folder a second time. Without refresh, the children keep their placeholders until
    // opened.
    FillFolderChildren(root, decorator, false, afterExpand);
    root->setExpanded(true);
    return root;
}

QTreeWidgetItem* AddFolderItem(QTreeWidgetItem* parent, int parentKind, const TDecorateTreeItem& decorator,
                               const QString& folder, const QString& caption) {
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, caption);
    SetTreeItemFolder(item, folder);
    SetTreeItemIcon(item, tiFolder);
    // Runs after caption, folder and icon are set, so a decorator can read them and replace the
    // defaults.
    if (decorator)
        decorator(parentKind, item);
    // LeadsBack walks up from the item, so this has to follow the setting of parent and folder. A
    // link that loops back gets no expand mark.
    if (HasSubFolder(folder) && !LeadsBack(item))
        AddPlaceholder(item);
    return item;
}

// Only appends, so the caller removes the placeholder first. On failure it returns before adding
// anything.
bool FillFolderChildren(QTreeWidgetItem* item, const TDecorateTreeItem& decorator, bool refresh,
                        const TAfterExpand& afterExpand) {
    std::vector<Place> listed;
    if (!ListChildren(item, listed))
        return false;
    const int kind = TreeItemKind(item);
    for (const Place& place : listed)
        AddListed(item, kind, decorator, place);
    SortChildren(item);
    if (afterExpand)
        afterExpand(item, kind);
    // Goes one level deeper and stops, since the calls pass refresh as false. Opening "/a"
    // replaces the placeholder of "/a/b" with its real sub-folders, while "/a/b/c" is only probed
    // for an expand mark.
    if (refresh) {
        for (int i = 0; i < item->childCount(); ++i)
            RefreshFolderChildren(item->child(i), decorator, false, afterExpand);
    }
    return true;
}

bool RefreshFolderChildren(QTreeWidgetItem* item, const TDecorateTreeItem& decorator, bool refresh,
                           const TAfterExpand& afterExpand) {
    // A placeholder means the item was never listed, so there is nothing to compare and a plain
    // fill does the work.
    if (item->childCount() > 0 && IsPlaceholder(item->child(0))) {
        delete item->takeChild(0);
        return FillFolderChildren(item, decorator, refresh, afterExpand);
    }
    const int kind = TreeItemKind(item);
    const QString folder = TreeItemFolder(item);
    if (!IsSpecialKind(kind) && !QFileInfo(folder).isDir()) {
        // The folder is gone: its item goes after this event.
        RemoveLater(item);
        return false;
    }
    std::vector<Place> listed;
    if (!IsSpecialKind(kind) && !QFileInfo(folder).isReadable()) {
        // It exists but cannot be read: it keeps its item, without children.
        while (item->childCount() > 0)
            delete item->takeChild(0);
        return true;
    }
    ListChildren(item, listed);
    bool added = false;
    // Sized before anything is added. New items go at the end, so these indexes keep naming the
    // old children until the sort below.
    std::vector<bool> found(size_t(item->childCount()), false);
    // The children by folder, so that each listed folder finds its item in one look.
    QHash<QString, int> children;
    children.reserve(item->childCount());
    // Runs backwards because a later insert replaces an earlier one: if two children share a
    // folder, the first keeps the entry.
    for (int i = item->childCount() - 1; i >= 0; --i)
        children.insert(TreeItemFolder(item->child(i)), i);
    for (const Place& place : listed) {
        const int match = children.value(place.folder, -1);
        if (match >= 0) {
            found[size_t(match)] = true;
            // Kept sub-folders are decorated again so that their caption and icon can follow a
            // change; places and volumes keep what they were given.
            if (decorator && place.icon == tiUndecided)
                decorator(kind, item->child(match));
        } else {
            AddListed(item, kind, decorator, place);
            added = true;
        }
    }
    // Must come before SortChildren, which would break the link between index and child. Removal
    // in a live tree is postponed, so the indexes do not shift during the loop.
    for (size_t i = 0; i < found.size(); ++i) {
        if (!found[i])
            RemoveLater(item->child(int(i)));
    }
    if (added) {
        SortChildren(item);
        if (afterExpand)
            afterExpand(item, kind);
    }
    if (refresh) {
        for (int i = 0; i < item->childCount(); ++i) {
            QTreeWidgetItem* child = item->child(i);
            // Children queued for removal are still in place here; this test passes over those
            // whose folder has gone.
            if (QFileInfo(TreeItemFolder(child)).isDir() || IsSpecialKind(TreeItemKind(child)))
                RefreshFolderChildren(child, decorator, false, afterExpand);
        }
    }
    return true;
}

QString GetTreePath(const QTreeWidgetItem* item) {
    QString path;
    // Computer adds only a separator. With the desktop at "/home/user/Desktop", the path of "/"
    // under Computer is "/home/user/Desktop||||/||".
    for (; item; item = item->parent())
        path.prepend(TreeItemFolder(item) + kPathSeparator);
    return path;
}

// ---- the handler ---------------------------------------------------------------

TDirectoryTreeHandler::~TDirectoryTreeHandler() {
    // The lambdas hold a pointer to this handler while the tree may live longer, so the
    // connections have to end here. The tree's items are left alone.
    for (const auto& connection : m_connections)
        QObject::disconnect(connection);
}

// Connections add up, so call Detach before attaching another tree. OnSelect and OnDoubleClick are
// looked up when an event arrives and may be set afterwards.
void TDirectoryTreeHandler::Attach(QTreeWidget* tree, TDecorateTreeItem decorator, TAfterExpand afterExpand) {
    m_tree = tree;
    m_decorator = std::move(decorator);
    m_afterExpand = std::move(afterExpand);
    m_connections.push_back(QObject::connect(tree, &QTreeWidget::itemExpanded, tree,
                                             [this](QTreeWidgetItem* item) { Expanding(item); }));
    m_connections.push_back(QObject::connect(
        tree, &QTreeWidget::currentItemChanged, tree,
        [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) { SelectionChanged(current, previous); }));
    m_connections.push_back(
        QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [this](QTreeWidgetItem* item, int) {
            if (OnDoubleClick && item)
                OnDoubleClick(item, TreeItemFolder(item));
        }));
}

void TDirectoryTreeHandler::Detach() {
    // Disconnected before the tree is cleared, so that clearing it does not report a selection
    // change to a handler that is letting go.
    for (const auto& connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
    if (m_tree)
        m_tree->clear();
    m_tree = nullptr;
}

void TDirectoryTreeHandler::Expanding(QTreeWidgetItem* item) {
    // An item that is already loaded is left alone, which lets the path selectors call this freely
    // on each level. The refresh flag gives the new children correct expand marks.
    if (item->childCount() > 0 && IsPlaceholder(item->child(0))) {
        TWaitCursor wait;
        delete item->takeChild(0);
        FillFolderChildren(item, m_decorator, true, m_afterExpand);
    }
}

void TDirectoryTreeHandler::SelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    // The previous item may already be deleted, so membership is checked before its data is read.
    // Undecided items have no closed icon to return to.
    if (previous && m_tree && IsInTree(m_tree, previous) && TreeItemIcon(previous) >= 0)
        SetTreeItemIcon(previous, TreeItemKind(previous));
    if (!current)
        return;
    TWaitCursor wait;
    const QString folder = TreeItemFolder(current);
    const int kind = TreeItemKind(current);
    // Special kinds pass without a folder on disk; Computer, whose path is empty, depends on this.
    if (QFileInfo(folder).isDir() || IsSpecialKind(kind)) {
        RefreshFolderChildren(current, m_decorator, true, m_afterExpand);
        // The odd index is the selected picture: an ordinary folder goes from 14 to 15 and returns
        // to 14 when the selection leaves it.
        if (TreeItemIcon(current) >= 0)
            SetTreeItemIcon(current, kind + 1);
        // Called after the refresh, so the listener sees the item's children as they are on disk.
        if (OnSelect)
            OnSelect(current, folder);
        return;
    }
    // The folder has gone: its parent, or the first root, takes the selection
    // once this event is over; a vanished first root stays as it is.
    QTreeWidgetItem* next = current->parent();
    if (!next && m_tree->topLevelItem(0) != current)
        next = m_tree->topLevelItem(0);
    if (!next)
        return;
    // Changing the current item inside its own change event would nest a second one. The target is
    // checked again because it may have been removed by then.
    QTimer::singleShot(0, m_tree, [this, tree = m_tree, next] {
        if (tree && IsInTree(tree, next))
            tree->setCurrentItem(next);
    });
}

// Null is accepted, because SelectTreePath passes it when not even the root matches.
void TDirectoryTreeHandler::Select(QTreeWidgetItem* item) {
    if (!item || !m_tree)
        return;
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    // Setting the item that is already current emits no signal, so the refresh and OnSelect are
    // started by hand.
    if (m_tree->currentItem() == item)
        SelectionChanged(item, nullptr);
    else
        m_tree->setCurrentItem(item);
    m_tree->scrollToItem(item);
}

void TDirectoryTreeHandler::RestoreSelection(const QString& valueName, const QString& folder) {
    if (!m_tree)
        return;
    QString text;
    // With no value name the stored setting is not read and the given folder is used.
    if (!valueName.isEmpty())
        text = ReadRegistryString(RegistryRoot::CurrentUser, GalleryKey(), valueName, folder);
    if (text.isEmpty())
        text = folder;
    if (!text.isEmpty()) {
        if (text.contains(kPathSeparator))
            SelectTreePath(text);
        else
            SelectFolderPath(text);
    }
    // Catches an empty text as well as a path that led nowhere, so a filled tree ends with
    // something selected.
    if (!m_tree->currentItem() && m_tree->topLevelItemCount() > 0)
        Select(m_tree->topLevelItem(0));
}

// A null parent stands for the top level, and m_tree must be set. The folder text has to match
// exactly; Computer is found by its empty path, while placeholders are skipped by name of their
// test and not by path.
QTreeWidgetItem* TDirectoryTreeHandler::ChildWithFolder(QTreeWidgetItem* parent, const QString& folder) const {
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* child = parent ? parent->child(i) : m_tree->topLevelItem(i);
        if (!IsPlaceholder(child) && TreeItemFolder(child) == folder)
            return child;
    }
    return nullptr;
}

void TDirectoryTreeHandler::SelectTreePath(const QString& treePath) {
    if (!m_tree)
        return;
    QTreeWidgetItem* found = nullptr;
    const QStringList parts = treePath.split(kPathSeparator);
    // Each folder is followed by the separator, so the last part is an empty remainder and is not
    // looked up. For "/home/user/Desktop||||/||" the steps are the desktop, the empty path of
    // Computer, then "/".
    for (int i = 0; i + 1 < parts.size(); ++i) {
        if (found)
            Expanding(found);
        QTreeWidgetItem* next = ChildWithFolder(found, parts[i]);
        // A folder that no longer exists ends the walk, and the deepest level found is selected.
        if (!next)
            break;
        found = next;
    }
    Select(found);
}

void TDirectoryTreeHandler::SelectFolderPath(const QString& folder) {
    if (!m_tree || m_tree->topLevelItemCount() == 0)
        return;
    const QString target = CleanFolder(folder);
    QTreeWidgetItem* item = m_tree->topLevelItem(0);
    const QString rootFolder = TreeItemFolder(item);
    // A target under the root is walked directly from it. Any other needs the desktop's places or
    // volumes, so a tree with a different root leaves its selection unchanged.
    if (!IsAtOrBelow(rootFolder, target)) {
        // Through the desktop's Computer: the volume holding the folder most closely.
        if (TreeItemKind(item) != tiDesktop)
            return;
        Expanding(item);
        QTreeWidgetItem* computer = nullptr;
        for (int i = 0; i < item->childCount() && !computer; ++i) {
            if (TreeItemKind(item->child(i)) == tiComputer)
                computer = item->child(i);
        }
        if (!computer)
            return;
        // A place of the desktop (Home, Documents) that holds the folder wins.
        QTreeWidgetItem* best = nullptr;
        for (int i = 0; i < item->childCount(); ++i) {
            QTreeWidgetItem* place = item->child(i);
            const QString placeFolder = TreeItemFolder(place);
            // The longest match wins: for "/home/user/Documents/a" both Home and Documents hold
            // the target, and Documents is taken. Computer's empty path never matches.
            if (!IsPlaceholder(place) && IsAtOrBelow(placeFolder, target) &&
                (!best || placeFolder.size() > TreeItemFolder(best).size()))
                best = place;
        }
        if (!best) {
            Expanding(computer);
            computer->setExpanded(true);
            for (int i = 0; i < computer->childCount(); ++i) {
                QTreeWidgetItem* volume = computer->child(i);
                const QString volumeFolder = TreeItemFolder(volume);
                // "/" holds every absolute path, so length decides here too: "/media/user/DISK/a"
                // goes to the volume mounted at "/media/user/DISK".
                if (!IsPlaceholder(volume) && IsAtOrBelow(volumeFolder, target) &&
                    (!best || volumeFolder.size() > TreeItemFolder(best).size()))
                    best = volume;
            }
        }
        if (!best) {
            Select(computer);
            return;
        }
        item = best;
    }
    QString built = TreeItemFolder(item);
    // Only the part below the starting item is left to walk. From "/home/user" to
    // "/home/user/work/a" this gives "work" and "a"; the empty piece before the first slash is
    // skipped.
    const QStringList rest = target.mid(built.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& name : rest) {
        // Starting from "/", a plain join would give "//srv", which equals no item's folder.
        built = built.endsWith(QLatin1Char('/')) ? built + name : built + QLatin1Char('/') + name;
        Expanding(item);
        QTreeWidgetItem* next = ChildWithFolder(item, built);
        // A missing or hidden folder ends the walk, and its nearest listed ancestor is selected.
        if (!next)
            break;
        item = next;
    }
    Select(item);
}

QString TDirectoryTreeHandler::GetSelectedFolder() const {
    // Empty both when nothing is selected and when Computer is, so an empty result does not prove
    // there is no selection.
    return m_tree ? TreeItemFolder(m_tree->currentItem()) : QString();
}

void TDirectoryTreeHandler::GoUp() {
    if (!m_tree || !m_tree->currentItem() || !m_tree->currentItem()->parent())
        return;
    Select(m_tree->currentItem()->parent());
}

void TDirectoryTreeHandler::RefreshSelected() {
    // No previous item is passed, since the selection does not move and no other icon has to be
    // reset.
    if (m_tree && m_tree->currentItem())
        SelectionChanged(m_tree->currentItem(), nullptr);
}

void TDirectoryTreeHandler::RefreshItem(QTreeWidgetItem* item) {
    if (!m_tree || !item)
        return;
    // The current item goes through the selection path, so OnSelect is called again; for any other
    // item only the children are brought up to date.
    if (item == m_tree->currentItem())
        RefreshSelected();
    else
        RefreshFolderChildren(item, m_decorator, true, m_afterExpand);
}

// ---- drawing -------------------------------------------------------------------

const std::vector<QIcon>& TreeIcons() {
    static std::vector<QIcon> icons;
    static bool programIcons = false;
    if (icons.empty()) {
        // An item's icon index is its position in this list, so the order matters and appended
        // icons start at 20.
        for (int i = 0; i < tiFirstProgramIcon; ++i)
            icons.emplace_back(QPixmap::fromImage(GetResourcePicture(QStringLiteral("ICON_%1").arg(i)).Keyed()));
    }
    // The program's own icons follow once it has bound them.
    if (!programIcons && GalleryBinding().appendIcons) {
        GalleryBinding().appendIcons(icons);
        programIcons = true;
    }
    return icons;
}

void AttachTreeDrawing(QTreeWidget* tree) {
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setUniformRowHeights(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setIconSize(QSize(16, 16));
    tree->setIndentation(16);
    tree->setAnimated(false);
    // The column is as wide as its longest caption and is not stretched, so long names bring up
    // the horizontal scroll bar instead of being cut off.
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);
    tree->setFont(SkinFont(-12));
    tree->setStyleSheet(TreeStyle());
}

QTreeWidget* CreateFolderTree(QWidget* parent, const QString& name) {
    // The parent widget owns the tree. It starts empty; filling it and attaching a handler are
    // separate steps for the caller.
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    AttachTreeDrawing(tree);
    return tree;
}
