#include "StorageFolderTree.h"

#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelControl.h"
#include "foundation/files/lib_WindowsFileSystem.h"
#include "resources/strings/StorageStrings.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTreeView>

#include <algorithm>

namespace {

const QColor kNavy = SkinPalette::kNavy.QtColor();
const QColor kSteel = SkinPalette::kSteel.QtColor();
const QColor kPale = SkinPalette::kPale.QtColor();

QString CleanFolder(const QString& path) {
    return path.isEmpty() ? QString() : QDir::cleanPath(path);
}

// Whether the path is the folder or lies inside it.
bool IsWithin(const QString& folder, const QString& path) {
    if (path == folder)
        return true;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

// The sub-folders of a folder (hidden ones left out), sorted by name without
// regard to case in the user's order; none when it cannot be listed.
QStringList SubFolderNames(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(),
              [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return names;
}

bool HasSubFolder(const QString& folder) {
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot);
    return it.hasNext();
}

// The tree's icons: line drawings in navy, 2-pixel strokes, on a 16 x 16 cell.
QIcon DrawIcon(const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kNavy, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(p);
    return QIcon(pixmap);
}

QIcon IconFor(TFolderTreeModel::Kind kind) {
    using Kind = TFolderTreeModel::Kind;
    static const QIcon folder = DrawIcon([](QPainter& p) {
        QPainterPath path;
        path.moveTo(1.5, 3.5);
        path.lineTo(6, 3.5);
        path.lineTo(7.5, 5);
        path.lineTo(14.5, 5);
        path.lineTo(14.5, 13.5);
        path.lineTo(1.5, 13.5);
        path.closeSubpath();
        p.setBrush(kSteel);
        p.drawPath(path);
    });
    static const QIcon computer = DrawIcon([](QPainter& p) {
        p.setBrush(kPale);
        p.drawRoundedRect(QRectF(1.5, 2, 13, 9), 1, 1);
        p.drawLine(QPointF(8, 11), QPointF(8, 14));
        p.drawLine(QPointF(4.5, 14), QPointF(11.5, 14));
    });
    static const QIcon home = DrawIcon([](QPainter& p) {
        QPainterPath path;
        path.moveTo(1.5, 8);
        path.lineTo(8, 2);
        path.lineTo(14.5, 8);
        p.drawPath(path);
        p.setBrush(kSteel);
        p.drawRect(QRectF(3.5, 8, 9, 6));
    });
    static const QIcon documents = DrawIcon([](QPainter& p) {
        p.setBrush(kPale);
        p.drawRect(QRectF(3, 1.5, 10, 13));
        p.setPen(QPen(kNavy, 1.2));
        for (double y : {5.0, 8.0, 11.0})
            p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
    });
    static const QIcon desktop = DrawIcon([](QPainter& p) {
        p.setBrush(kSteel);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(kNavy);
        p.drawRect(QRectF(3.5, 4.5, 3, 3));
        p.drawRect(QRectF(3.5, 9, 3, 3));
    });
    switch (kind) {
    case Kind::Desktop: return desktop;
    case Kind::Computer: return computer;
    case Kind::Home: return home;
    case Kind::Documents: return documents;
    case Kind::Folder: break;
    }
    return folder;
}

// The pale look of the program's lists, with scroll bars in the skin's steel.
const char* kTreeStyle = R"(
QTreeView {
    background: rgb(224, 240, 255);
    color: rgb(50, 69, 96);
    border: none;
    outline: 0;
    show-decoration-selected: 1;
}
QTreeView::item { padding: 1px 2px; }
QTreeView::item:hover { background: rgb(236, 246, 255); }
QTreeView::item:selected { background: rgb(160, 200, 239); color: rgb(50, 69, 96); }
QScrollBar:vertical { background: rgb(225, 239, 255); width: 14px; margin: 0; }
QScrollBar:horizontal { background: rgb(225, 239, 255); height: 14px; margin: 0; }
QScrollBar::handle:vertical { background: rgb(169, 189, 216); border: 1px solid rgb(138, 161, 185);
                              border-radius: 6px; min-height: 24px; margin: 1px; }
QScrollBar::handle:horizontal { background: rgb(169, 189, 216); border: 1px solid rgb(138, 161, 185);
                                border-radius: 6px; min-width: 24px; margin: 1px; }
QScrollBar::handle:hover { background: rgb(186, 203, 226); }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)";

} // namespace

// ---- the model -----------------------------------------------------------------

struct TFolderTreeModel::Node {
    QString path;
    QString caption;
    Kind kind = Kind::Folder;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    bool fetched = false;
    mutable int hasSubFolders = -1; // not probed yet

    Node* Add(QString childPath, QString childCaption, Kind childKind) {
        auto child = std::make_unique<Node>();
        child->path = std::move(childPath);
        child->caption = std::move(childCaption);
        child->kind = childKind;
        child->parent = this;
        children.push_back(std::move(child));
        return children.back().get();
    }
    int Row() const {
        if (!parent)
            return 0;
        for (size_t i = 0; i < parent->children.size(); ++i) {
            if (parent->children[i].get() == this)
                return int(i);
        }
        return 0;
    }
};

TFolderTreeModel::TFolderTreeModel(QObject* parent) : QAbstractItemModel(parent), m_root(std::make_unique<Node>()) {
    m_root->fetched = true;
    QString desktop = CleanFolder(GetDesktopFolderPath());
    if (desktop.isEmpty())
        desktop = QDir::homePath();
    const QString caption = QFileInfo(desktop).fileName();
    m_root->Add(desktop, caption.isEmpty() ? desktop : caption, Kind::Desktop);
}

TFolderTreeModel::~TFolderTreeModel() = default;

TFolderTreeModel::Node* TFolderTreeModel::NodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : m_root.get();
}

QModelIndex TFolderTreeModel::IndexOf(const Node* node) const {
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->Row(), 0, const_cast<Node*>(node));
}

QString TFolderTreeModel::FolderPath(const QModelIndex& index) const {
    return index.isValid() ? NodeOf(index)->path : QString();
}

TFolderTreeModel::Kind TFolderTreeModel::KindOf(const QModelIndex& index) const {
    return NodeOf(index)->kind;
}

QModelIndex TFolderTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const Node* node = NodeOf(parent);
    if (column != 0 || row < 0 || row >= int(node->children.size()))
        return {};
    return createIndex(row, 0, node->children[size_t(row)].get());
}

QModelIndex TFolderTreeModel::parent(const QModelIndex& child) const {
    return child.isValid() ? IndexOf(NodeOf(child)->parent) : QModelIndex();
}

int TFolderTreeModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    return int(NodeOf(parent)->children.size());
}

int TFolderTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool TFolderTreeModel::hasChildren(const QModelIndex& parent) const {
    const Node* node = NodeOf(parent);
    if (node->fetched)
        return !node->children.empty();
    if (node->kind != Kind::Folder)
        return true;
    if (node->hasSubFolders < 0)
        node->hasSubFolders = HasSubFolder(node->path) ? 1 : 0;
    return node->hasSubFolders == 1;
}

bool TFolderTreeModel::canFetchMore(const QModelIndex& parent) const {
    return !NodeOf(parent)->fetched;
}

void TFolderTreeModel::fetchMore(const QModelIndex& parent) {
    Fetch(NodeOf(parent));
}

void TFolderTreeModel::Fetch(Node* node) {
    if (node->fetched)
        return;
    node->fetched = true;
    struct Entry {
        QString path;
        QString caption;
        Kind kind;
    };
    std::vector<Entry> entries;
    if (node->kind == Kind::Desktop) {
        // The desktop holds the places of the system's namespace first.
        const QString home = CleanFolder(QDir::homePath());
        const QString documents = CleanFolder(GetDocumentsFolderPath());
        entries.push_back({QStringLiteral("/"), sTreeComputer(), Kind::Computer});
        if (!home.isEmpty() && home != node->path)
            entries.push_back({home, sTreeHome(), Kind::Home});
        if (!documents.isEmpty() && documents != home && documents != node->path && QFileInfo(documents).isDir()) {
            entries.push_back({documents, QFileInfo(documents).fileName(), Kind::Documents});
        }
    }
    for (const QString& name : SubFolderNames(node->path))
        entries.push_back({QDir(node->path).filePath(name), name, Kind::Folder});

    const QModelIndex index = IndexOf(node);
    if (entries.empty()) {
        // The expand mark goes once the tree asks again.
        if (index.isValid())
            emit dataChanged(index, index);
        return;
    }
    beginInsertRows(index, 0, int(entries.size()) - 1);
    for (Entry& entry : entries)
        node->Add(std::move(entry.path), std::move(entry.caption), entry.kind);
    endInsertRows();
}

QModelIndex TFolderTreeModel::IndexOfFolder(const QString& folder) {
    Node* desktop = m_root->children.front().get();
    const QString target = CleanFolder(folder);
    if (target.isEmpty() || !QDir::isAbsolutePath(target))
        return IndexOf(desktop);
    Fetch(desktop);

    // Start at the place whose folder holds the target most closely.
    Node* node = nullptr;
    const auto consider = [&](Node* candidate) {
        if (IsWithin(candidate->path, target) && (!node || candidate->path.size() > node->path.size()))
            node = candidate;
    };
    consider(desktop);
    for (const auto& child : desktop->children) {
        if (child->kind != Kind::Folder)
            consider(child.get());
    }
    if (!node)
        return IndexOf(desktop);

    const QString rest = target.mid(node->path.size());
    for (const QString& name : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        Fetch(node);
        Node* next = nullptr;
        for (const auto& child : node->children) {
            if (child->kind == Kind::Folder && child->caption == name) {
                next = child.get();
                break;
            }
        }
        if (!next)
            break;
        node = next;
    }
    return IndexOf(node);
}

QVariant TFolderTreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Node* node = NodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
        return node->caption;
    case Qt::DecorationRole:
        return IconFor(node->kind);
    case Qt::ToolTipRole:
        return node->path;
    default:
        return {};
    }
}

Qt::ItemFlags TFolderTreeModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// ---- the tree ------------------------------------------------------------------

TPlainFolderTree::TPlainFolderTree(QWidget* parent) : m_view(new QTreeView(parent)) {
    m_view->setObjectName(QStringLiteral("storage_tree"));
    m_model = new TFolderTreeModel(m_view);
    m_view->setModel(m_model);
    m_view->setHeaderHidden(true);
    m_view->setUniformRowHeights(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setIconSize(QSize(16, 16));
    m_view->setIndentation(16);
    m_view->setAnimated(false);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_view->header()->setStretchLastSection(false);
    m_view->setFont(SkinFont(-13));
    m_view->setStyleSheet(QString::fromLatin1(kTreeStyle));
    m_view->expand(m_model->index(0, 0));

    QObject::connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, m_view,
                     [this](const QModelIndex& current) { SelectionChanged(current); });
}

TPlainFolderTree::~TPlainFolderTree() {
    if (m_view && m_view->selectionModel())
        QObject::disconnect(m_view->selectionModel(), nullptr, m_view, nullptr);
}

QWidget* TPlainFolderTree::Control() const {
    return m_view;
}

void TPlainFolderTree::SelectFolderPath(const QString& folder) {
    const QModelIndex index = m_model->IndexOfFolder(folder);
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        m_view->expand(up);
    if (index == m_view->currentIndex())
        SelectionChanged(index);
    else
        m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

QString TPlainFolderTree::GetSelectedFolder() const {
    return m_model->FolderPath(m_view->currentIndex());
}

void TPlainFolderTree::SelectionChanged(const QModelIndex& current) {
    if (!current.isValid())
        return;
    const QString folder = m_model->FolderPath(current);
    if (m_model->KindOf(current) == TFolderTreeModel::Kind::Folder && !QFileInfo(folder).isDir()) {
        // The folder has gone: its parent takes the selection once this change is done.
        const QPersistentModelIndex up(current.parent());
        QMetaObject::invokeMethod(
            m_view, [view = QPointer<QTreeView>(m_view), up] {
                if (view && up.isValid())
                    view->setCurrentIndex(up);
            },
            Qt::QueuedConnection);
        return;
    }
    if (OnSelect)
        OnSelect(folder);
}

std::unique_ptr<TStorageFolderTree> CreateStorageFolderTree(QWidget* parent) {
    return std::make_unique<TPlainFolderTree>(parent);
}
