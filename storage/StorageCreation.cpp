/*
 * Decides at program start whether the storage is usable and, if not, opens the dialog that leads
 * to it. The continuation is moved along whichever branch is taken, so one holder at a time can
 * run it. StorageActions wraps the picker and CreateStorage as plain functions, through which the
 * dialogs come back into this code.
 */
#include "StorageCreation.h"

#include "StoragePanels.h"
#include "StorageSeeding.h"
#include "StorageSelectFolderPanel.h"
#include "foundation/controls/WaitCursor.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "resources/strings/StorageStrings.h"

#include <QApplication>
#include <QDir>

#include <memory>

namespace {

// Handlers go on before the window shows, so the first click already finds them. The returned
// pointer does not own the panel.
template <class Panel>
Panel* ShowPanel(Panel* panel) {
    panel->AttachHandlers();
    panel->Show();
    return panel;
}

void ProcessPendingEvents() {
    QCoreApplication::processEvents();
}

} // namespace

void StartupStorageCreation(TStartupStep next) {
    const QString main = GetMainStorageFolder();
    // A recorded folder that is no full path names no place: as if none were recorded.
    if (main.isEmpty() || !QDir::isAbsolutePath(main)) {
        ShowStorageFirstCreation(std::move(next));
        return;
    }
    if (!IsExistingFolder(main)) {
        ShowStorageRestore(std::move(next));
        return;
    }
    // Kinds count from 0, so 0 already names an incomplete folder and only a negative answer means
    // that nothing is missing.
    if (FirstIncompleteStorageKind() >= 0) {
        CreateStorage(true, std::move(next));
        return;
    }
    if (next)
        next();
}

TStorageFirstCreationPanel* ShowStorageFirstCreation(TStartupStep next) {
    return ShowPanel(new TStorageFirstCreationPanel(std::move(next), StorageActions()));
}

TStorageRestorePanel* ShowStorageRestore(TStartupStep next) {
    return ShowPanel(new TStorageRestorePanel(std::move(next), StorageActions()));
}

TStorageSelectFolderPanel* ShowStorageSelectFolder(const QString& startFolder, bool appendDefaultName,
                                                   TStartupStep next, TPickerPurpose purpose) {
    return ShowPanel(
        new TStorageSelectFolderPanel(startFolder, appendDefaultName, std::move(next), CreateStorage, purpose));
}

void CreateStorage(bool restoreWording, TStartupStep next) {
    auto panel = std::make_unique<TCreateStoragePanel>();
    panel->AttachHandlers();
    if (restoreWording)
        panel->SetRestoreWording();
    panel->Show();
    // Seeding holds this thread, so the panel is given a chance to paint first; the same function
    // then goes along as the seeding callback.
    ProcessPendingEvents();

    std::vector<TSeedFailure> failures;
    {
        // The block ends the wait cursor before a message box can open; failures is declared
        // outside it to outlive it.
        TWaitCursor wait;
        failures = SeedStorageFolders(ProcessPendingEvents);
    }
    panel->hide();
    if (!failures.empty())
        ShowStorageMessage(sErrorCreatingWorkshop(), DescribeSeedFailures(failures));
    // Seeding failures do not stop the start. The hidden panel is freed only after this call
    // returns.
    if (next)
        next();
}

TStorageActions StorageActions() {
    return {
        .pickFolder =
            [](const QString& startFolder, bool appendDefaultName, TStartupStep next, TPickerPurpose purpose) {
                ShowStorageSelectFolder(startFolder, appendDefaultName, std::move(next), purpose);
            },
        .makeStorage = CreateStorage,
    };
}
