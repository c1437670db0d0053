#pragma once
// TStorageSelectFolderPanel: the folder picker of the storage dialogs. The
// user selects a folder in the tree or types a full path into the field below
// it; "Next" makes the storage there. With the append-name flag the default
// storage name ("Brindle Workshop") is added to a selected folder that does not
// end in it already. While the storage is being made the picker is disabled, so
// it is made only once.

#include "InstallerBasePanel.h"

#include <memory>

class TElEdit;
class TStorageFolderTree;

class TStorageSelectFolderPanel : public TInstallerBasePanel {
    Q_OBJECT
public:
    TStorageSelectFolderPanel(const QString& startFolder, bool appendDefaultName, TStartupStep next,
                              QWidget* owner = nullptr);
    ~TStorageSelectFolderPanel() override;

    // "Next": makes the storage in the folder of the field. A path that is not
    // a full path, or a folder that cannot be made, is refused with a message
    // box and the picker stays open.
    void Next();

    TStorageFolderTree& Tree() const { return *m_tree; }
    TElEdit* FolderEdit() const { return m_edit; }

private:
    // A folder was selected in the tree.
    void FolderSelected(const QString& folder);
    void SetEditText(const QString& text);

    bool m_appendName;
    TStartupStep m_next;
    std::unique_ptr<TStorageFolderTree> m_tree;
    TElEdit* m_edit;
};
