#include "CardHistory.h"

#include "Card.h"
#include "CardWindowBase.h"
#include "DocumentNaming.h"
#include "ModelHooks.h"
#include "WindowsList.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_StrConvert.h"
#include "model/elements/ElementFiles.h"
#include "model/elements/ElementNotifications.h"
#include "platform/Errors.h"
#include "resources/strings/HistoryStrings.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <set>
#include <utility>

namespace {

const QString kHistoryFolderName = QStringLiteral("History");
const QString kSnapshotExtension = QStringLiteral(".his");

// Every entry below the folder, links not followed: files with their size,
// folders as -1 and links as -2.
std::map<QString, qint64> listTree(const QString& folder) {
    std::map<QString, qint64> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = info.filePath().mid(folder.size() + 1);
        entries[relative] = info.isSymLink() ? -2 : info.isDir() ? -1 : info.size();
    }
    return entries;
}

TCardWindowBase* activeWindow() {
    TWindowsList* list = WindowsList();
    return list ? list->CurrentWindow() : nullptr;
}

} // namespace

QString GetHistoryFolder(const TCard* card) {
    const QString root = GetCardRootFolder(card);
    return root.isEmpty() ? QString() : root + QLatin1Char('/') + kHistoryFolderName;
}

// ---- TZCardState ---------------------------------------------------------------------

namespace {

// The snapshot folders that states refer to. A name stays taken while its
// state lives, even when its folder was removed from outside: a new snapshot
// under that name would pass for the lost one.
// Kept by card and name, since a card's folder moves when it is renamed.
using TSnapshotClaim = std::pair<const TCard*, QString>;
std::set<TSnapshotClaim>& claimedSnapshots() {
    static std::set<TSnapshotClaim> claimed;
    return claimed;
}

// A new snapshot folder in the card's History folder, under a name no state
// refers to; empty when none can be made.
QString CreateSnapshotFolder(const TCard* card, const QString& history) {
    constexpr int kMaxAttempts = 1000;
    QStringList passedOver; // made again under a claimed name, removed below
    QString folder;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const QString candidate = CreateUniqueSubfolder(history, QString(), kSnapshotExtension);
        if (candidate.isEmpty() || !IsExistingFolder(candidate))
            break;
        if (!claimedSnapshots().contains({card, GetFileName(candidate)})) {
            folder = candidate;
            break;
        }
        passedOver << candidate;
    }
    for (const QString& made : passedOver)
        QDir().rmdir(made);
    return folder;
}

} // namespace

TZCardState::TZCardState(TCard* card) : m_card(card) {
    Check(card != nullptr, "a card state has a card");
}

TZCardState::~TZCardState() {
    if (m_snapshotName.isEmpty())
        return;
    claimedSnapshots().erase({m_card, m_snapshotName});
    DeleteFolder(SnapshotFolder());
}

QString TZCardState::SnapshotFolder() const {
    const QString history = GetHistoryFolder(m_card);
    if (history.isEmpty() || m_snapshotName.isEmpty())
        return {};
    return history + QLatin1Char('/') + m_snapshotName;
}

void TZCardState::Capture() {
    Check(m_snapshotName.isEmpty(), "a card state is captured once");
    SaveElement(m_card);
    const QString history = GetHistoryFolder(m_card);
    Check(!history.isEmpty(), "a card with a folder for its history");
    ForceFolders(history);
    const QString folder = CreateSnapshotFolder(m_card, history);
    if (folder.isEmpty())
        return; // not complete: restoring it raises EUndoStateLost
    m_snapshotName = GetFileName(folder);
    claimedSnapshots().insert({m_card, m_snapshotName});
    m_complete = CopyFolderTree(m_card->Folder(), folder);
    if (m_complete)
        m_manifest = listTree(folder);
    else
        DeleteFolder(folder); // no use keeping half a card
}

void TZCardState::Restore() {
    const QString snapshot = SnapshotFolder();
    if (!m_complete || snapshot.isEmpty() || !IsExistingFolder(snapshot) || listTree(snapshot) != m_manifest)
        throw EUndoStateLost(sUndoStateLost());
    // The snapshot takes the place of "Source" by a rename; the present
    // "Source" is set aside until then, and put back should that fail.
    const QString source = m_card->Folder();
    const QString aside = MakeUniquePath(GetCardRootFolder(m_card), GetFileName(source), QStringLiteral(".replaced"),
                                         QString());
    if (!MoveFolder(source, aside))
        throw EUndoStateLost(sUndoStateLost());
    if (!MoveFolder(snapshot, source)) {
        MoveFolder(aside, source);
        throw EUndoStateLost(sUndoStateLost());
    }
    claimedSnapshots().erase({m_card, m_snapshotName});
    m_snapshotName.clear(); // the folder is "Source" now; a later snapshot may take its name
    DeleteFolder(aside);

    m_card->ReloadKeepingName();
    if (TWindowsList* list = WindowsList())
        list->RebuildCardViews(m_card);
}

std::unique_ptr<TZDataState> TZCardState::Clone() const {
    return std::make_unique<TZCardState>(m_card);
}

std::unique_ptr<TZCardState> CreateCardState(TCard* card) {
    if (!card)
        if (TCardWindowBase* window = activeWindow())
            card = window->Card();
    return card ? std::make_unique<TZCardState>(card) : nullptr;
}

// ---- TCardHistory ----------------------------------------------------------------------

TCardHistory* TCardHistory::Create(TCard* card) {
    Check(card != nullptr && card->m_history == nullptr, "one history for a card");
    auto* history = card->Registry().Register(std::unique_ptr<TCardHistory>(new TCardHistory(card)));
    card->m_history = history;
    const QString folder = GetHistoryFolder(card);
    if (!folder.isEmpty() && !IsExistingFolder(folder))
        ForceFolders(folder);
    return history;
}

TCardHistory::TCardHistory(TCard* card) : m_card(card) {}

TCardHistory::~TCardHistory() {
    ClearRedo();
    ClearUndo();
    const QString folder = m_cardEnded ? m_historyFolder : GetHistoryFolder(m_card);
    if (!folder.isEmpty())
        ClearFolder(folder);
    if (!m_cardEnded && m_card->m_history == this)
        m_card->m_history = nullptr;
}

void TCardHistory::Notify(Notification& notification) {
    if (!dynamic_cast<NDeletingElement*>(&notification) || m_cardEnded)
        return;
    // The card is still whole: the states find their folders through it.
    ClearRedo();
    ClearUndo();
    m_historyFolder = GetHistoryFolder(m_card);
    if (!m_historyFolder.isEmpty())
        ClearFolder(m_historyFolder);
    m_card->m_history = nullptr;
    m_cardEnded = true;
}

QString TCardHistory::UndoCaption() const {
    return m_undo.empty() ? QString() : m_undo.back()->Caption();
}

QString TCardHistory::RedoCaption() const {
    return m_redo.empty() ? QString() : m_redo.back()->Caption();
}

void TCardHistory::Add(const QString& caption, std::unique_ptr<TZDataState> state) {
    Check(state != nullptr, "a state to record");
    Check(!m_cardEnded, "a history records for a card that lives");
    state->SetCaption(caption);
    state->Capture();
    m_undo.push_back(std::move(state));
    ClearRedo();
    BroadcastState();
}

void TCardHistory::Undo() {
    if (!m_undo.empty())
        Step(m_undo, m_redo);
}

void TCardHistory::Redo() {
    if (!m_redo.empty())
        Step(m_redo, m_undo);
}

void TCardHistory::Step(std::vector<std::unique_ptr<TZDataState>>& from,
                        std::vector<std::unique_ptr<TZDataState>>& to) {
    std::unique_ptr<TZDataState> recorded = std::move(from.back());
    from.pop_back();
    std::unique_ptr<TZDataState> present = recorded->Clone();
    present->SetCaption(recorded->Caption());
    try {
        present->Capture();
    } catch (...) {
        from.push_back(std::move(recorded)); // nothing changed
        throw;
    }
    to.push_back(std::move(present));
    try {
        recorded->Restore();
    } catch (const EUndoStateLost&) {
        // The card is as it was: the present state kept for the other list is
        // the same, and the lost state is of no more use.
        to.pop_back();
        recorded.reset();
        BroadcastState();
        ShowModelMessage(sUndoStateLost());
        return;
    } catch (...) {
        // The card was put back but not read again: the present state stays
        // in the other list, so the step can be taken back.
        recorded.reset();
        BroadcastState();
        throw;
    }
    recorded.reset();
    BroadcastState();
}

void TCardHistory::Clear() {
    ClearUndo();
    ClearRedo();
    BroadcastState();
}

void TCardHistory::ClearUndo() {
    while (!m_undo.empty())
        m_undo.pop_back();
}

void TCardHistory::ClearRedo() {
    while (!m_redo.empty())
        m_redo.pop_back();
}

void TCardHistory::BroadcastState() {
    TWindowsList* list = WindowsList();
    if (!list || m_cardEnded)
        return;
    NChangeUndoRedoState state(!m_undo.empty(), UndoCaption(), !m_redo.empty(), RedoCaption());
    for (int i = 0; i < list->Count(); ++i) {
        TCardWindowBase* window = list->GetWindow(i);
        if (window->Card() == m_card)
            if (TZRecepient* recipient = window->CardRecepient())
                recipient->Notify(state);
    }
}

// ---- Recording ---------------------------------------------------------------------------

TCardHistory* GetCardHistory(TCard* card) {
    if (!card)
        return nullptr;
    if (TWindowsList* list = WindowsList())
        for (int i = 0; i < list->Count(); ++i) {
            TCardWindowBase* window = list->GetWindow(i);
            if (window->Card() == card && window->History())
                return window->History();
        }
    if (TCardHistory* history = card->History())
        return history;
    return TCardHistory::Create(card);
}

void RecordCardState(const QString& caption, TCard* card) {
    TCardHistory* history = nullptr;
    if (card) {
        history = GetCardHistory(card);
    } else if (TCardWindowBase* window = activeWindow()) {
        card = window->Card();
        history = window->History() ? window->History() : GetCardHistory(card);
    }
    if (history)
        history->Add(caption, std::make_unique<TZCardState>(card));
}

void RecordElementState(const QString& caption, TElement* element) {
    Check(element != nullptr, "an element to record");
    TCard* card = CardOfElement(element);
    if (!card)
        return;
    std::unique_ptr<TZDataState> state = element->CreateUndoState();
    Check(state != nullptr, "an element recorded alone makes its own undo state");
    GetCardHistory(card)->Add(caption, std::move(state));
}

void RecordCardStateOnOff(const QString& name, bool on, TCard* card) {
    RecordCardState(FormatText(on ? sStateOn() : sStateOff(), name), card);
}

void RecordElementStateOnOff(const QString& name, bool on, TElement* element) {
    RecordElementState(FormatText(on ? sStateOn() : sStateOff(), name), element);
}
