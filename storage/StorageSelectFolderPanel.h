#pragma once
// TStorageSelectFolderPanel: the folder picker of the storage dialogs. The
// user selects a folder in the tree or types a full path into the field below
// it; "Next" makes the storage there. With the append-name flag the default
// storage name ("Brindle Workshop") is added to a selected folder that does not
// end in it already. When the picker locates a moved storage, a selected folder
// that is a storage is taken as it is. The text above the tree says whether
// "Next" takes the storage in the field's folder or creates one there. While the
// storage is being made the picker is disabled, so it is made only once. The
// storage is made by the action the picker is given (CreateStorage, from
// StorageCreation.h, which shows the picker).

#include "InstallerBasePanel.h"
#include "StorageFolderChoice.h"

#include <memory>

class TElEdit;
class TStorageFolderTree;
class TVelElHTMLLabel;

class TStorageSelectFolderPanel : public TInstallerBasePanel {
    Q_OBJECT
public:
    TStorageSelectFolderPanel(const QString& startFolder, bool appendDefaultName, TStartupStep next,
                              TMakeStorage makeStorage, TPickerPurpose purpose = TPickerPurpose::Create,
                              QWidget* owner = nullptr);
    ~TStorageSelectFolderPanel() override;

    // "Next": makes the storage in the folder of the field. A path that is not
    // a full path, or a folder that cannot be made, is refused with a message
    // box and the picker stays open.
    void Next();

    TStorageFolderTree& Tree() const { return *m_tree; }
    TElEdit* FolderEdit() const { return m_edit; }
    TVelElHTMLLabel* TextLabel() const { return m_text; }

private:
    // A folder was selected in the tree.
    void FolderSelected(const QString& folder);
    void SetEditText(const QString& text);
    // The text above the tree, for the folder in the field.
    void UpdateText();

    bool m_appendName;
    TPickerPurpose m_purpose;
    TStartupStep m_next;
    TMakeStorage m_makeStorage;
    std::unique_ptr<TStorageFolderTree> m_tree;
    TElEdit* m_edit;
    TVelElHTMLLabel* m_text;
};
