/*
 * Drives a card's undo and redo history on real card folders, checking the card's or element's
 * values, the captions and counts, and the numbered ".his" copies on disk. A record is taken
 * before the change it names, so a test records first and changes second; undo then swaps the
 * present with the recorded state and keeps the present for redo. Whole-card records leave a copy
 * in the history folder, while the element states used here live in memory. The fixture owns the
 * cards list and the windows, and the windows point at cards, which fixes the order in which they
 * are torn down.
 */
#include "model/CardHistory.h"

#include "CardTestSupport.h"
#include "TestCardWindow.h"
#include "model/CardsList.h"
#include "model/WindowsList.h"
#include "model/elements/ElementFiles.h"

#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The hints a window shows: "undo: <caption>" or "undo: -", the same for redo.
class THintsRecepient : public TZRecepient {
public:
    void Notify(Notification& notification) override {
        // Other notifications pass through here too; the cast lets only the undo and redo ones set
        // the hints and raise the count.
        if (const auto* state = dynamic_cast<NChangeUndoRedoState*>(&notification)) {
            hints = QStringList{"undo: " + (state->canUndo ? state->undoCaption : "-"),
                                "redo: " + (state->canRedo ? state->redoCaption : "-")};
            ++count;
        }
    }
    QStringList hints;
    // Shows whether anything was sent at all, which the hints cannot tell when the same text is
    // sent twice.
    int count = 0;
};

// An element state held in memory: the test element's note.
class TNoteState : public TZElementState {
public:
    // The element is asked for through Element() at each use and not kept as a pointer here,
    // because a whole-card undo builds the tree anew.
    explicit TNoteState(TElement* element) : TZElementState(element, CardOfElement(element)) {}
    // The cast is unchecked: the element must exist and be a TTestElement when the state is
    // captured.
    void Capture() override { m_note = static_cast<TTestElement*>(Element())->Note(); }
    void Restore() override {
        // An element that is not found, or is of another class, gives null here and the restore
        // does nothing.
        if (auto* element = dynamic_cast<TTestElement*>(Element()))
            element->SetNote(m_note);
    }
    // The clone is a blank state for the same element: the note is not copied, so it holds one
    // only after its own Capture.
    std::unique_ptr<TZDataState> Clone() const override { return std::make_unique<TNoteState>(Element()); }

private:
    QString m_note;
};

// Supplies the in-memory state, so a test can follow an element record by looking at one string
// and at the absence of files.
class TNoteElement : public TTestElement {
public:
    std::unique_ptr<TZDataState> CreateUndoState() override { return std::make_unique<TNoteState>(this); }
};

// A state whose capture fails, as a card that cannot be written does.
class TFailingState : public TZDataState {
public:
    // Throws before anything is stored, so Add has no state to keep.
    void Capture() override { throw EStreamError("disk full"); }
    void Restore() override {}
    std::unique_ptr<TZDataState> Clone() const override { return std::make_unique<TFailingState>(); }
};

// Fixture for the tests that need cards in a list and windows on them; the simpler tests hold
// their card themselves and use only snapshots().
class History : public CardTest {
protected:
    void TearDown() override {
        // The windows hold raw pointers to the cards, so they go first; both are gone before the
        // base fixture takes down what it set up.
        windows.clear();
        cards.reset();
        CardTest::TearDown();
    }

    // The names come sorted, QDir's default, so the tests can compare them with a fixed list such
    // as 01.his, 02.his.
    QStringList snapshots(TCard* card) const {
        return QDir(GetHistoryFolder(card)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    // A card in the cards list with a windows list following it.
    TCard* openCard(const QString& name) {
        // Made at the first card only; later cards of the same test join the list it already
        // follows.
        if (!WindowsList())
            CreateWindowsList(*cards);
        std::unique_ptr<TCard> card = CreateNewCard(name, "pass");
        // Taken before the move: the list owns the card from then on, and the pointer stays good
        // as long as the card is in it.
        TCard* raw = card.get();
        cards->Add(std::move(card));
        return raw;
    }
    // A window of the card holding the card's history, with hints.
    THintsRecepient* openWindow(TCard* card) {
        windows.push_back(std::make_unique<TTestCardWindow>("W", card, &log));
        TTestCardWindow* window = windows.back().get();
        window->history = GetCardHistory(card);
        auto hints = std::make_unique<THintsRecepient>();
        // The window owns the recipient after the move, so the returned pointer must not be used
        // once the window is gone.
        THintsRecepient* raw = hints.get();
        window->cardRecepient = std::move(hints);
        WindowsList()->Add(window);
        return raw;
    }

    // Declared before the windows, which write to it through a pointer.
    QStringList log;
    std::unique_ptr<TCardsList> cards = std::make_unique<TCardsList>();
    std::vector<std::unique_ptr<TTestCardWindow>> windows;
};

} // namespace

TEST_F(History, UndoPutsTheLastStateBackAndANewRecordDropsTheRedoState) {
    auto card = CreateNewCard("Undo", "pass");
    TCardHistory* history = GetCardHistory(card.get());
    EXPECT_TRUE(IsExistingFolder(GetHistoryFolder(card.get())));
    EXPECT_EQ(GetCardHistory(card.get()), history) << "one history for a card";

    // 01.his holds the white card and 02.his the red one; the card itself ends up blue.
    RecordCardState("A", card.get());
    card->SetColor(clRed);
    RecordCardState("B", card.get());
    card->SetColor(RGBColor(0, 0, 200));
    EXPECT_EQ(snapshots(card.get()), (QStringList{"01.his", "02.his"}));

    // The blue card is kept as 03.his for redo before 02.his, the red one, takes its place.
    history->Undo();
    EXPECT_EQ(card->Color(), clRed) << "as before B";
    EXPECT_EQ(history->UndoCaption(), "A");
    EXPECT_EQ(history->RedoCaption(), "B");
    EXPECT_EQ(snapshots(card.get()), (QStringList{"01.his", "03.his"})) << "B's copy became the card";

    history->Redo();
    EXPECT_EQ(card->Color(), RGBColor(0, 0, 200));
    EXPECT_EQ(history->UndoCaption(), "B");
    EXPECT_EQ(history->RedoCount(), 0);
    // Leaves B as a redo state again, so that the next record has something to drop.
    history->Undo();

    // The card is red here. The record drops B's redo state, and the new copy takes the freed
    // number 02.
    RecordCardState("C", card.get());
    EXPECT_EQ(history->RedoCount(), 0);
    EXPECT_EQ(history->UndoCount(), 2);
    EXPECT_EQ(snapshots(card.get()), (QStringList{"01.his", "02.his"})) << "the redo state's copy is gone";
    // The first undo gives C's red, the second A's white, so A is the next one to redo.
    history->Undo();
    history->Undo();
    EXPECT_EQ(card->Color(), clWhite);
    EXPECT_EQ(history->RedoCaption(), "A");
}

TEST_F(History, AWholeCardUndoBringsBackStructureAndRebuildsTheViews) {
    TCard* card = openCard("Structure");
    openWindow(card);
    RecordCardState("Add", card);
    card->AddChild(std::make_unique<TTestElement>(), 0, true);
    card->AddLayer();
    // Adding the child and the layer may have written to the log; only what the undo sends is of
    // interest.
    log.clear();

    GetCardHistory(card)->Undo();
    EXPECT_EQ(card->ChildCount(), 0);
    EXPECT_EQ(card->LayerCount(), 1);
    // One rebuild for the whole card, with no separate notice for the child or the layer.
    EXPECT_EQ(log, QStringList{"W rebuild"});
    GetCardHistory(card)->Redo();
    // The test never saved the child or the layer, so redo can only have them from the copy taken
    // at the undo.
    EXPECT_EQ(card->ChildCount(), 1);
    EXPECT_EQ(card->LayerCount(), 2);
}

TEST_F(History, EveryWindowOfTheCardShowsTheSameHintsAndAnEmptyUndoSaysNothing) {
    TCard* card = openCard("Hints");
    TCard* other = openCard("Other");
    THintsRecepient* first = openWindow(card);
    THintsRecepient* second = openWindow(card);
    THintsRecepient* elsewhere = openWindow(other);

    GetCardHistory(card)->Undo();
    EXPECT_EQ(first->count + second->count, 0);

    // The window opened last is the current one, here the other card's, and the record below names
    // no card.
    WindowsList()->Activate(windows[0].get());
    RecordCardStateOnOff("Shadow", true); // the active window's card
    EXPECT_EQ(first->hints, (QStringList{"undo: Shadow On", "redo: -"}));
    EXPECT_EQ(second->hints, first->hints);
    EXPECT_EQ(elsewhere->count, 0);

    GetCardHistory(card)->Undo();
    EXPECT_EQ(second->hints, (QStringList{"undo: -", "redo: Shadow On"}));
    // Clear tells the windows too, or they would go on offering the redo of "Shadow On".
    GetCardHistory(card)->Clear();
    EXPECT_EQ(first->hints, (QStringList{"undo: -", "redo: -"}));
}

TEST_F(History, ClosingTheCardEmptiesItsHistoryFolder) {
    auto card = CreateNewCard("Closing", "pass");
    RecordCardStateOnOff("Grid", false, card.get());
    EXPECT_EQ(GetCardHistory(card.get())->UndoCaption(), "Grid Off");
    card->SetColor(clRed);
    GetCardHistory(card.get())->Undo();
    RecordCardState("B", card.get());
    // Read while the card lives, since the path is asked of the card. The folder itself stays
    // after closing; only its contents go.
    const QString folder = GetHistoryFolder(card.get());
    ASSERT_FALSE(IsFolderEmpty(folder));
    card.reset();
    EXPECT_TRUE(IsExistingFolder(folder));
    EXPECT_TRUE(IsFolderEmpty(folder));
}

TEST_F(History, UndoAfterARenameFindsTheStatesAndKeepsTheNewName) {
    auto card = CreateNewCard("Before", "pass");
    auto* element = static_cast<TNoteElement*>(card->AddChild(std::make_unique<TNoteElement>(), 0, false));
    element->SetNote("one");
    RecordCardState("Colour", card.get());
    card->SetColor(clRed);
    // Two kinds of state now lie on top of each other: the note in memory above a snapshot of the
    // white card on disk, both taken under the old name.
    RecordElementState("Note", element);
    element->SetNote("two");

    card->SetName("After");
    ASSERT_EQ(card->Folder(), works() + "/After.card/Source");
    TCardHistory* history = GetCardHistory(card.get());
    history->Undo();
    EXPECT_EQ(element->Note(), "one") << "the element state finds its element in the renamed card";
    // The snapshot was written when the card was called "Before", so restoring it must not bring
    // that name back.
    history->Undo();
    EXPECT_EQ(card->Color(), clWhite) << "the snapshot moved with the project";
    EXPECT_EQ(card->Name(), "After");
    EXPECT_EQ(card->Folder(), works() + "/After.card/Source");
    // Read from the file, because the name in memory could be right while card.lx still had the
    // old one.
    EXPECT_EQ(TStringList::LoadOrEmpty(card->GetCardFilePath()).Value("name"), "After");

    // The element states work on the tree the whole-card undo built anew.
    history->Redo();
    // The first redo gives red with the note still "one"; this one brings "two".
    history->Redo();
    ASSERT_EQ(card->ChildCount(), 1);
    // The child is fetched again: the pointer from the start belongs to the tree that was
    // replaced.
    EXPECT_EQ(static_cast<TTestElement*>(card->GetChild(0))->Note(), "two");
    EXPECT_EQ(card->Color(), clRed);
}

TEST_F(History, AMissingOrDamagedSnapshotLeavesSourceUntouched) {
    struct Case {
        const char* what;
        std::function<void(const QString& snapshot)> damage;
    };
    // Each damage hits 02.his, the copy of the red card, while 01.his keeps the white one.
    const Case cases[] = {
        {"folder removed", [](const QString& s) { QDir(s).removeRecursively(); }},
        {"a file removed", [](const QString& s) { QFile::remove(s + "/card.lx"); }},
        {"a file cut short", [](const QString& s) { QFile(s + "/element.lx").resize(3); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        messages.clear();
        auto card = CreateNewCard(test.what, "pass");
        RecordCardState("Earlier", card.get());
        card->SetColor(clRed);
        RecordCardState("Colour", card.get());
        card->SetColor(clBlack);
        // Writes the black card out, so the files compared before and after the undo hold its
        // present values.
        SaveElement(card.get());
        const QString source = card->Folder();
        const auto read = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QStringList before = QDir(source).entryList(QDir::Files);
        const QByteArray bytes = read(card->GetCardFilePath());

        test.damage(GetHistoryFolder(card.get()) + "/02.his");
        TCardHistory* history = GetCardHistory(card.get());
        EXPECT_NO_THROW(history->Undo());
        EXPECT_EQ(card->Color(), clBlack);
        EXPECT_EQ(QDir(source).entryList(QDir::Files), before);
        EXPECT_EQ(read(card->GetCardFilePath()), bytes);
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(history->UndoCaption(), "Earlier") << "the lost state is dropped";
        EXPECT_EQ(history->RedoCount(), 0);
        EXPECT_EQ(snapshots(card.get()), QStringList{"01.his"}) << "the damaged copy went with its state";

        // Dropping the damaged state must not take the one below it along.
        history->Undo(); // the older state still works
        EXPECT_EQ(card->Color(), clWhite);
    }
}

// The snapshot folder of the newest state is removed from outside while the
// card is as that state left it: undo must not take the present's copy, made
// under the freed name, for the lost state.
TEST_F(History, ARemovedSnapshotFolderIsLostNotReplacedByThePresent) {
    messages.clear();
    auto card = CreateNewCard("Removed", "pass");
    RecordCardState("Earlier", card.get());
    card->SetColor(clRed);
    RecordCardState("Colour", card.get());
    // The card is red now and was red in the lost copy, so its colour cannot show a mistake; the
    // message, the captions and the folder have to.
    QDir(GetHistoryFolder(card.get()) + "/02.his").removeRecursively();

    TCardHistory* history = GetCardHistory(card.get());
    EXPECT_NO_THROW(history->Undo());
    EXPECT_EQ(messages.size(), 1) << "the lost state is told";
    EXPECT_EQ(history->UndoCaption(), "Earlier");
    EXPECT_EQ(history->RedoCount(), 0);
    EXPECT_EQ(snapshots(card.get()), QStringList{"01.his"});

    // A name comes free again once its state is gone.
    RecordCardState("Again", card.get());
    // 02.his holds the red card this time, so the two undos below give red and then white.
    EXPECT_EQ(snapshots(card.get()), (QStringList{"01.his", "02.his"}));
    history->Undo();
    EXPECT_EQ(card->Color(), clRed);
    history->Undo();
    EXPECT_EQ(card->Color(), clWhite);
}

TEST_F(History, ElementStatesGoToTheElementsOwnCard) {
    TCard* active = openCard("Active");
    TCard* owner = openCard("Owner");
    openWindow(owner);
    THintsRecepient* activeHints = openWindow(active);
    // The owner's window was opened first and is not the current one, so a record made for the
    // current card would land in the wrong history.
    ASSERT_EQ(WindowsList()->CurrentCard(), active);
    auto* element = static_cast<TNoteElement*>(owner->AddChild(std::make_unique<TNoteElement>(), 0, false));
    element->SetNote("first");

    RecordElementStateOnOff("Frame", true, element);
    element->SetNote("second");
    EXPECT_EQ(GetCardHistory(active)->UndoCount(), 0);
    EXPECT_EQ(activeHints->count, 0);
    TCardHistory* history = GetCardHistory(owner);
    EXPECT_EQ(history->UndoCaption(), "Frame On");
    EXPECT_TRUE(snapshots(owner).isEmpty()) << "element states are held in memory";

    history->Undo();
    EXPECT_EQ(element->Note(), "first");
    // Redo depends on the undo having captured "second" before it restored "first".
    history->Redo();
    EXPECT_EQ(element->Note(), "second");
}

TEST_F(History, AStateThatCannotBeCapturedRecordsNothing) {
    auto card = CreateNewCard("Capture", "pass");
    TCardHistory* history = GetCardHistory(card.get());
    RecordCardState("Kept", card.get());
    card->SetColor(clRed);
    // Moves "Kept" to the redo side, the side a successful Add would empty.
    history->Undo();
    ASSERT_EQ(history->RedoCount(), 1);
    // The capture has to come before the redo states are dropped, otherwise a failed record would
    // cost the user the redo.
    EXPECT_THROW(history->Add("Failing", std::make_unique<TFailingState>()), EStreamError);
    EXPECT_EQ(history->UndoCount(), 0);
    EXPECT_EQ(history->RedoCaption(), "Kept") << "redo states stay when nothing was recorded";
}
