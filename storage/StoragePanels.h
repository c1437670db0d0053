#pragma once
// The storage dialogs shown at start, on the frame of TInstallerBasePanel:
//   TStorageFirstCreationPanel  the very first start: create the storage in the
//                               documents folder ("Next") or elsewhere ("Select Location")
//   TStorageRestorePanel        the recorded main storage folder has gone: make it
//                               again where it was ("Next") or name its new place
//   TCreateStoragePanel         shown while the missing storage folders are made
//                               and filled; it cannot be closed
// Each of the first two holds the start's next step and hands it on, through
// the actions it is given (the folder picker, making the storage), to the
// dialog or the work that follows; a dialog frees itself when it hands on.
// The folder picker is TStorageSelectFolderPanel (StorageSelectFolderPanel.h);
// StorageCreation.h makes and shows them all.

#include "InstallerBasePanel.h"
#include "StorageFolderChoice.h"

class TVelElHTMLLabel;
class TVelHorzSizableImgBtn;

// What the first-creation and restore dialogs share: the "Select Location"
// button and the bottom frame's "Next".
class TStorageChoicePanel : public TInstallerBasePanel {
    Q_OBJECT
public:
    TStorageChoicePanel(TStartupStep next, TStorageActions actions, QWidget* owner = nullptr);

    // "Next": makes the storage in the dialog's folder (StorageFolder()).
    void Next();
    // "Select Location": opens the folder picker on PickerStart() with the
    // default name appended, and closes.
    void SelectLocation();

protected:
    // The folder "Next" makes the storage in.
    virtual QString StorageFolder() const = 0;
    // The folder the picker starts on from "Select Location".
    virtual QString PickerStart() const = 0;
    // Opens the folder picker after "Next" failed to make the folder.
    virtual void PickAfterFailure() = 0;
    // Whether "Next" uses the restore dialog's wording when the folder cannot be made.
    virtual bool RestoreMessages() const = 0;
    // What the picker of "Select Location" is for.
    virtual TPickerPurpose PickerPurpose() const { return TPickerPurpose::Create; }

    TStartupStep TakeNext() { return std::move(m_next); }
    // Opens the folder picker, handing the start's next step on.
    void PickFolder(const QString& startFolder, bool appendDefaultName, TPickerPurpose purpose);

private:
    TStartupStep m_next;
    TStorageActions m_actions;
    TVelHorzSizableImgBtn* m_selectFolderButton;
};

class TStorageFirstCreationPanel : public TStorageChoicePanel {
    Q_OBJECT
public:
    TStorageFirstCreationPanel(TStartupStep next, TStorageActions actions, QWidget* owner = nullptr);

protected:
    QString StorageFolder() const override;
    QString PickerStart() const override;
    void PickAfterFailure() override;
    bool RestoreMessages() const override { return false; }
};

class TStorageRestorePanel : public TStorageChoicePanel {
    Q_OBJECT
public:
    TStorageRestorePanel(TStartupStep next, TStorageActions actions, QWidget* owner = nullptr);

protected:
    QString StorageFolder() const override;
    QString PickerStart() const override;
    void PickAfterFailure() override;
    bool RestoreMessages() const override { return true; }
    // The user moved the storage: a storage chosen in the picker is taken as it is.
    TPickerPurpose PickerPurpose() const override { return TPickerPurpose::Locate; }
};

class TCreateStoragePanel : public TInstallerBasePanel {
    Q_OBJECT
public:
    explicit TCreateStoragePanel(QWidget* owner = nullptr);

    // The frame's handlers, without the close button's.
    void AttachHandlers() override;
    // Says that missing folders are restored instead of the storage created.
    void SetRestoreWording();

private:
    void SetText(const QString& text);

    TVelElHTMLLabel* m_header;
    TVelElHTMLLabel* m_text;
};
