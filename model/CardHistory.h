#pragma once
// The undo history of a card, shared by every window that shows the card.
//
// Before a change, whoever makes it records an undo state with a caption: a
// whole-card state (TZCardState: a copy of the card's folder tree in the
// "History" folder beside "Source") for structural changes and replaced
// picture files, or an element's own in-memory state (see TZElementState) for
// the frequent edits of one picture or inscription. Undo puts the newest state
// back and keeps the present one for Redo, and the other way round.
//
// The history lives as long as its card: the card's registry owns it. When the
// card ends, the history deletes its snapshots.
//
// GUI thread only.

#include "foundation/Z_Notification.h"
#include "model/elements/DataState.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class TCard;
class TElement;

// What can be undone and redone now, handed to every window of the card, which
// shows it on its undo and redo buttons.
class NChangeUndoRedoState : public Notification {
public:
    NChangeUndoRedoState(bool canUndo, QString undoCaption, bool canRedo, QString redoCaption)
        : canUndo(canUndo), undoCaption(std::move(undoCaption)), canRedo(canRedo),
          redoCaption(std::move(redoCaption)) {}
    const bool canUndo;
    const QString undoCaption; // the newest undo state's caption; empty when none
    const bool canRedo;
    const QString redoCaption;
};

// The "History" folder of the card's project, beside "Source"; empty for a card
// without folder.
QString GetHistoryFolder(const TCard* card);

// A whole-card state: a complete copy of the card's "Source" folder tree in a
// folder "NN.his" of the History folder.
class TZCardState : public TZDataState {
public:
    explicit TZCardState(TCard* card);
    // Deletes the snapshot folder.
    ~TZCardState() override;

    // Writes the card's changed elements and copies its folder tree into a new
    // snapshot folder. A copy that could not be made complete is dropped at
    // once; restoring the state then raises EUndoStateLost.
    void Capture() override;
    // Checks that the snapshot is there and complete, puts it in place of
    // "Source" (the old "Source" goes only once the snapshot has arrived),
    // reloads the card and rebuilds its views. The card keeps its present name:
    // renames are not undone. Raises EUndoStateLost, with "Source" untouched,
    // when the snapshot is missing or damaged.
    void Restore() override;
    std::unique_ptr<TZDataState> Clone() const override;

    TCard* Card() const { return m_card; }
    // The snapshot folder's name in the History folder; empty before capture
    // and after restore.
    const QString& SnapshotName() const { return m_snapshotName; }

private:
    QString SnapshotFolder() const;

    TCard* m_card; // not owned
    QString m_snapshotName;
    // Every file and folder of the snapshot (relative path) with its size, as
    // captured: what Restore checks before it trusts the snapshot.
    std::map<QString, qint64> m_manifest;
    bool m_complete = false;
};

// A whole-card state for the card, or for the active window's card when none is
// given; none without either.
std::unique_ptr<TZCardState> CreateCardState(TCard* card = nullptr);

class TCardHistory : public TZRecepient {
public:
    // A new history for the card, owned by the card's registry; the History
    // folder is made when missing.
    static TCardHistory* Create(TCard* card);
    ~TCardHistory() override;

    // Empties the History folder when the card ends.
    void Notify(Notification& notification) override;

    TCard* Card() const { return m_card; }
    int UndoCount() const { return int(m_undo.size()); }
    int RedoCount() const { return int(m_redo.size()); }
    // The newest state's caption; empty when there is none.
    QString UndoCaption() const;
    QString RedoCaption() const;

    // Captions and captures the state, records it for undo and drops every redo
    // state. A state that cannot be captured raises, and nothing is recorded.
    void Add(const QString& caption, std::unique_ptr<TZDataState> state);
    // Puts the newest undo state back, keeping the present state for redo under
    // its caption. Nothing with no undo state. A state that is lost is dropped
    // (the card is left as it is) and the message window says so.
    void Undo();
    // The same the other way round.
    void Redo();
    // Drops every state.
    void Clear();
    // Hands what can be undone and redone to every window of the card.
    void BroadcastState();

private:
    explicit TCardHistory(TCard* card);
    // Restores the newest state of from, keeping the present state in to.
    void Step(std::vector<std::unique_ptr<TZDataState>>& from, std::vector<std::unique_ptr<TZDataState>>& to);
    void ClearUndo();
    void ClearRedo();

    TCard* m_card; // not owned; gone once m_historyFolder is set at the card's end
    std::vector<std::unique_ptr<TZDataState>> m_undo; // newest last
    std::vector<std::unique_ptr<TZDataState>> m_redo;
    bool m_cardEnded = false;
    QString m_historyFolder; // remembered when the card ends
};

// The card's history: the one the first window of the card holds, or the one
// the card already has, or a new one.
TCardHistory* GetCardHistory(TCard* card);

// Records a whole-card state of the card (the active window's card when none is
// given; nothing without either).
void RecordCardState(const QString& caption, TCard* card = nullptr);
// Records the element's own undo state in the history of the element's card.
// Only for elements that make one (pictures, inscriptions); nothing for an
// element outside a card.
void RecordElementState(const QString& caption, TElement* element);
// As above with the caption "<name> On" or "<name> Off".
void RecordCardStateOnOff(const QString& name, bool on, TCard* card = nullptr);
void RecordElementStateOnOff(const QString& name, bool on, TElement* element);
