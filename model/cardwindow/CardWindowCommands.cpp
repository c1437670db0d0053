/*
 * Carries out what the control bar and the side panel ask of one card window. Attach ties the side
 * panel's buttons to the methods, each of which works on the card the window shows at that moment.
 * Duplicate, ThrowOut and QuickSave first write the card through SaveCardBeforeCommand and then
 * copy its folder on disk, so the copy holds the current state. When such a copy fails, what has
 * arrived is deleted again and the user is told.
 */
#include "CardWindowCommands.h"

#include "AdditionalPanel.h"
#include "CardWindow.h"
#include "ElementView.h"

#include "resources/strings/CardWindowStrings.h"

#include "model/Card.h"
#include "model/CardHistory.h"
#include "model/CardThumbnail.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/elements/ElementFiles.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "platform/Environment.h"

#include <QDateTime>
#include <QDir>

#include <exception>
#include <memory>

namespace {

// The time stamp a variant folder is named by; quick load parses it back.
const QString kVariantNameFormat = QStringLiteral("yyyy-MM-dd-HH-mm-ss");

// Reads the bytes of what() as UTF-8, so exceptions whose text is to reach the user must carry it
// in that encoding.
QString ErrorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

} // namespace

// Exceptions end here as messages, so callers only test the result. False means the card itself
// was not written; a failed thumbnail still gives true.
bool SaveCardBeforeCommand(TCard& card, bool withThumbnail) {
    try {
        SaveElement(&card);
    } catch (const std::exception& error) {
        ShowModelMessage(sCardNotSavedForCommand(card.Name(), ErrorText(error)));
        return false;
    }
    if (!withThumbnail)
        return true;
    try {
        RenderCardThumbnail(card, Env::screenPixelsPerInch());
    } catch (const std::exception& error) {
        // The command goes on; the old picture stays.
        ShowModelMessage(sCardThumbnailNotWritten(card.Name(), ErrorText(error)));
    }
    return true;
}

TCardWindowCommands::TCardWindowCommands(TCardWindow* window) : m_window(window) {}

// The handlers keep a pointer to this object, so it must live as long as the buttons can be
// clicked. Whether quick load is available is read once, here: a hook set later does not enable
// the button.
void TCardWindowCommands::Attach(TAdditionalPanel& sidePanel) {
    sidePanel.NewButton()->OnClick = [this](QObject*) { NewWindow(); };
    sidePanel.DuplicateButton()->OnClick = [this](QObject*) { Duplicate(); };
    sidePanel.ThrowOutButton()->OnClick = [this](QObject*) { ThrowOut(); };
    sidePanel.QuickSaveButton()->OnClick = [this](QObject*) { QuickSave(); };
    sidePanel.QuickLoadButton()->OnClick = [this](QObject*) { QuickLoad(); };
    sidePanel.QuickLoadButton()->setEnabled(bool(ModelHooks().quickLoad.open));
}

void TCardWindowCommands::Close() {
    TWindowsList* list = WindowsList();
    // Hidden before the list closes it; the catch below has to show the window again, because the
    // card is then still open in it.
    m_window->hide();
    if (list) {
        try {
            list->CloseWindow(m_window);
        } catch (const std::exception& error) {
            // The card could not be written: it stays open in this window.
            m_window->show();
            ShowModelMessage(sCardNotClosed(m_window->Card()->Name(), ErrorText(error)));
            return;
        }
    }
    m_window->ReleaseWindow();
}

// Fills the parent once, in the parent's own coordinates. The window state is not changed, and
// without a parent nothing happens.
void TCardWindowCommands::Maximize() {
    if (QWidget* parent = m_window->parentWidget())
        m_window->setGeometry(0, 0, parent->width(), parent->height());
}

void TCardWindowCommands::Undo() {
    if (TCardHistory* history = m_window->History())
        history->Undo();
    UpdateCurrentFilm();
}

void TCardWindowCommands::Redo() {
    if (TCardHistory* history = m_window->History())
        history->Redo();
    UpdateCurrentFilm();
}

void TCardWindowCommands::NewWindow() {
    // Taken before the new window opens. It is relative to the parent, as is the rectangle passed
    // as the area, so both fit CascadedWindowBounds.
    const QRect from = m_window->geometry();
    TCardWindow* window = OpenCardWindow(m_window->Card());
    if (window && window->parentWidget())
        window->setGeometry(CascadedWindowBounds(from, window->parentWidget()->rect()));
}

void TCardWindowCommands::SaveThumbnail() {
    // The view can be absent, since the window holds it through a guarded pointer; there is then
    // nothing to draw from.
    TCardView* view = m_window->CardView();
    if (!view)
        return;
    try {
        view->SaveThumbnail();
    } catch (const std::exception& error) {
        ShowModelMessage(sCardThumbnailNotWritten(m_window->Card()->Name(), ErrorText(error)));
    }
}

void TCardWindowCommands::Duplicate() {
    TCard* card = m_window->Card();
    const QString name = card->Name();
    if (!SaveCardBeforeCommand(*card, false))
        return;
    QString copyFolder;
    try {
        // A new card of the same kind is created for its folder, which the files of this card are
        // then copied into.
        copyFolder = CreateNewCard(QString(), card->Kind())->Folder();
    } catch (const std::exception& error) {
        ShowModelMessage(sDuplicateFailed(name, ErrorText(error)));
        return;
    }
    // The card's folder lies inside its root folder. Failures below delete the root, so that no
    // empty project is left behind.
    const QString copyRoot = GetFolderOfPath(RemoveTrailingBackslash(copyFolder));
    if (!CopyFolderTree(card->Folder(), copyFolder)) {
        DeleteFolder(copyRoot);
        ShowModelMessage(sDuplicateFailed(name, QString()));
        return;
    }
    // Loading can fail by an exception or by a null result; both end in the same cleanup and
    // message.
    std::unique_ptr<TCard> copy;
    try {
        copy = LoadCard(copyFolder);
    } catch (const std::exception&) {
        copy.reset(); // told below, with the copy taken away again
    }
    if (!copy) {
        DeleteFolder(copyRoot);
        ShowModelMessage(sDuplicateNotLoaded(name));
        return;
    }
    copy->SetName(sCopyOfPrefix() + copy->Name());
    // Kept because the unique_ptr is empty once the list has taken over the card, while the window
    // still needs the pointer.
    TCard* opened = copy.get();
    CardsList().Add(std::move(copy));
    OpenCardWindow(opened);
}

void TCardWindowCommands::ThrowOut() {
    TCard* card = m_window->Card();
    const QString name = card->Name();
    // Fetched while the card exists; the folder is deleted after DestroyCard, when the card can no
    // longer be asked.
    const QString root = GetCardRootFolder(card);
    if (!SaveCardBeforeCommand(*card, false))
        return;
    // The project arrives in the recycle bin whole before anything is taken
    // away; otherwise it stays open and in the projects.
    const QString bin = GetStorageFolder(skRecycleBin);
    // A unique name keeps the project apart from one of the same name already in the bin.
    const QString target = MakeUniquePath(bin, GetBaseName(root), kCardFolderExtension, QString());
    if (!ForceFolders(target) || !CopyFolderTree(root, target)) {
        DeleteFolder(target);
        ShowModelMessage(sThrowOutFailed(name));
        return;
    }
    CardsList().DestroyCard(card); // releases every window of the card, this one too
    DeleteFolder(root);
    m_window->ReleaseWindow();
}

void TCardWindowCommands::QuickSave() {
    // Runs before the card is written; an empty hook is skipped.
    if (const auto& close = ModelHooks().quickLoad.close)
        close();
    TCard* card = m_window->Card();
    const QString name = card->Name();
    if (!SaveCardBeforeCommand(*card, true))
        return;
    // The variant is copied beside its place and put there only when whole,
    // replacing one of the same second.
    const QString saves = GetCardRootFolder(card) + QLatin1Char('/') + kSavesFolderName;
    const QString variant = saves + QLatin1Char('/') + Env::now().toString(kVariantNameFormat);
    // For a variant X the copy grows in "Saves/.X.arriving" and gets the name X by a rename, so an
    // incomplete copy does not appear under a variant's name.
    const QString arriving = saves + QStringLiteral("/.") + GetFileName(variant) + QStringLiteral(".arriving");
    // Clears what an interrupted save may have left, which would otherwise mix with the new files.
    DeleteFolder(arriving);
    const bool copied = ForceFolders(arriving) && CopyFolderTree(card->Folder(), arriving);
    bool placed = false;
    if (copied) {
        const QString replaced = saves + QStringLiteral("/.") + GetFileName(variant) + QStringLiteral(".replaced");
        DeleteFolder(replaced);
        const bool hadOld = IsExistingFolder(variant);
        // QDir::rename does not overwrite an existing target, so an old variant of the same name
        // is moved aside first. If that fails, nothing is placed and the old one stays where it
        // is.
        if (!hadOld || QDir().rename(variant, replaced)) {
            placed = QDir().rename(arriving, variant);
            // The new variant could not take its place, so the old one gets its name back.
            if (!placed && hadOld)
                QDir().rename(replaced, variant);
            DeleteFolder(replaced);
        }
    }
    if (!placed) {
        DeleteFolder(arriving);
        ShowModelMessage(sQuickSaveFailed(name));
    }
}

void TCardWindowCommands::QuickLoad() {
    if (const auto& open = ModelHooks().quickLoad.open)
        open(m_window->Card());
}
