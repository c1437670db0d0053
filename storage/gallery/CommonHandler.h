#pragma once
// TCommonHandler: the gallery's controller. It joins one or more folder trees
// with one files grid, keeps a Back/Forward history (stored per user), watches
// the shown folder for changes and moves deleted items to the trash (telling
// the user when the trash refuses one, which then stays where it is). It serves
// the gallery and the quick-load window; each controller holds its own copy of
// the customisation record.
//
// GUI thread only.

#include "FolderMonitor.h"
#include "GalleryCustomize.h"
#include "GalleryGrid.h"
#include "GalleryTree.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QTreeWidget;
class QWidget;
class TVelImgBtn;
class TVelCImagesGrid;

class TCommonHandler : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxHistory = 40;

    explicit TCommonHandler(QObject* owner = nullptr);
    ~TCommonHandler() override;

    TCustomizeFunctions& Customize() { return m_customize; }

    // Adds a tree (its button, when given, brings it to the front).
    void AddTree(QTreeWidget* tree, TVelImgBtn* button = nullptr);
    void SetGrid(TVelCImagesGrid* grid, QLabel* nameLabel = nullptr, QLabel* iconImage = nullptr);
    void SetGridCallbacks(TGridCallbacks callbacks);
    void SetHistoryButtons(TVelImgBtn* back, TVelImgBtn* forward);

    // Fills tree i from a root folder with the controller's decorator.
    void FillTree(int index, const QString& root);
    void SelectStartFolder(const QString& valueName, const QString& folder);
    void SelectTreeItemByText(const QString& caption);
    QString GetSelectedPath() const;
    QString GetGridSelectedPath() const;
    void RefreshSelection();
    void GoUp();
    void GoBack();
    void GoForward();
    void DeleteSelected();
    void DeleteGridSelection();
    void Detach();

    int TreeCount() const { return int(m_trees.size()); }
    QTreeWidget* TreeAt(int index) const;
    TDirectoryTreeHandler* TreeHandler(int index) const;
    int CurrentTree() const { return m_currentTree; }
    void SetCurrentTree(int index);
    TDirectoryGridHandler* GridHandler() const { return m_grid.get(); }
    TFolderMonitor& Monitor() { return m_monitor; }
    const QStringList& BackList() const { return m_back; }
    const QStringList& ForwardList() const { return m_forward; }
    bool FocusOnTree() const { return m_focusTree; }
    void SetFocusOnTree(bool tree) { m_focusTree = tree; }

    // The film that opened the window (its placement owner).
    QPointer<QObject> ownerFilm;
    std::function<void(const QString& folder)> OnFolderSelected;
    std::function<void(const QString& folder)> OnTreeDoubleClick;

private:
    void TreeSelectionChanged(int treeIndex, QTreeWidgetItem* item, const QString& folder);
    void PushHistory(int treeIndex, QTreeWidgetItem* item);
    void UpdateHistoryButtons();
    void SelectHistoryEntry(const QString& entry);
    void FolderChanged();
    // False, with the user told why, when the trash refused the item.
    bool MoveToTrash(const QString& path);
    void FocusChanged(QWidget* now);

    TCustomizeFunctions m_customize;
    std::vector<QPointer<QTreeWidget>> m_trees;
    std::vector<std::unique_ptr<TDirectoryTreeHandler>> m_treeHandlers;
    int m_currentTree = 0;
    std::unique_ptr<TDirectoryGridHandler> m_grid;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_iconImage;
    TFolderMonitor m_monitor;
    bool m_focusTree = false;
    bool m_hasHistory = false;
    QStringList m_back;
    QStringList m_forward;
    QPointer<TVelImgBtn> m_backButton;
    QPointer<TVelImgBtn> m_forwardButton;
    bool m_busy = false;
};

// The text a history entry shows in a button's hint: the last folder's name.
QString HistoryEntryCaption(const QString& entry);
