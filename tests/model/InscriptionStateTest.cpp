// The in-memory undo state of an inscription.

#include "InscriptionTestSupport.h"
#include "model/CardHistory.h"
#include "model/inscriptions/InscriptionState.h"

TEST_F(InscriptionOnCard, AStatePutsTextFormatsCaretAndBoundsBack) {
    Type({"Hello", "World"});
    text->SetCaretLine(0);
    text->SetCaretColumn(2);
    const TBoxMm bounds = text->Box();
    // Taken before any change, as these lines show each character's format in a form that can be
    // compared after the restore.
    const QStringList formats = text->FormatFileLines();
    std::unique_ptr<TZDataState> state = text->CreateUndoState();
    ASSERT_NE(dynamic_cast<TZInscriptionState*>(state.get()), nullptr);
    state->Capture();

    text->SetBold(true);  // the whole text: the default font turns bold too
    text->SetHAlign(haCenter);
    text->SetFontSize(30);
    text->InsertChar(U'x');
    text->SetBounds(1, 2, 80, 40);
    text->SetSelection(1, 0, 1, 5);
    ASSERT_TRUE(text->Font().Styles & fsBold);
    // From here the log holds what Restore itself reports.
    log.clear();

    state->Restore();
    EXPECT_EQ(Joined(text->Lines()), "Hello|World");
    EXPECT_FALSE(text->Font().Styles & fsBold);
    EXPECT_EQ(text->Font().Size, 14);
    // Entry 0 and the font must go back together, or characters typed into an empty text would get
    // another format than the font shows.
    EXPECT_EQ(Formats().Entry(0), TCharFormat::FromFont(text->Font()));
    EXPECT_EQ(text->FormatFileLines(), formats);
    EXPECT_EQ(text->HAlign(), haLeft);
    EXPECT_EQ(text->Box(), bounds);
    EXPECT_EQ(std::pair(text->CaretLine(), text->CaretColumn()), std::pair(0, 2));
    EXPECT_FALSE(text->HasSelection());  // it would name other characters now
    // Putting a state back counts as a change to the inscription.
    EXPECT_TRUE(text->IsChanged());
    EXPECT_EQ(log.last(), "NTextRefresh");
}

TEST_F(InscriptionOnCard, AStateIsForItsInscriptionAlone) {
    Type({"keep"});
    std::unique_ptr<TZDataState> fresh = text->CreateUndoState();
    std::unique_ptr<TZDataState> clone = fresh->Clone();
    fresh->Restore();  // never captured: nothing to put back
    clone->Restore();
    EXPECT_EQ(Joined(text->Lines()), "keep");

    // Found by its place on the card on every use: a state of another element
    // there does not touch it, and once it is gone, nothing happens.
    TTestElement* other = static_cast<TTestElement*>(card->AddChild(std::make_unique<TTestElement>(), 0, false));
    TZInscriptionState elsewhere(other);
    elsewhere.Capture();
    elsewhere.Restore();
    EXPECT_EQ(Joined(text->Lines()), "keep");

    std::unique_ptr<TZDataState> state = text->CreateUndoState();
    state->Capture();
    card->DeleteChild(text);
    // The card has destroyed the inscription, so the pointer must not be used again. The state has
    // to notice this itself, and so must a clone made from it later.
    text = nullptr;
    state->Restore();
    std::unique_ptr<TZDataState> orphan = state->Clone();
    orphan->Capture();
    orphan->Restore();
    // What is left is the other element; restoring does not bring the deleted inscription back.
    EXPECT_EQ(card->ChildCount(), 1);
}

TEST_F(InscriptionOnCard, TheCardsHistoryUndoesAndRedoesTypedCharactersOneByOne) {
    for (char32_t c : {U'a', U'b', U'c'}) {
        // Recorded before the character goes in, so each undo step holds the text without it: two
        // undos lead from "abc" to "a", and one redo leads to "ab".
        RecordElementState("Insert text", text);
        text->InsertChar(c);
    }
    TCardHistory* history = GetCardHistory(card.get());
    EXPECT_EQ(history->UndoCount(), 3);
    EXPECT_EQ(history->UndoCaption(), "Insert text");
    history->Undo();
    history->Undo();
    EXPECT_EQ(Joined(text->Lines()), "a");
    history->Redo();
    EXPECT_EQ(Joined(text->Lines()), "ab");
    EXPECT_EQ(std::pair(text->CaretLine(), text->CaretColumn()), std::pair(0, 2));
    EXPECT_EQ(history->RedoCount(), 1);
}

TEST_F(InscriptionOnCard, UndoneStatesOfATypedWordGoBackOneCharacterAtATime) {
    std::vector<std::unique_ptr<TZDataState>> undo;
    for (char32_t c : U"card") {
        // The loop runs over the literal's whole array, including its closing zero, which must not
        // be typed.
        if (!c)
            break;
        undo.push_back(text->CreateUndoState());
        undo.back()->Capture();
        text->InsertChar(c);
    }
    QStringList seen;
    while (!undo.empty()) {
        // The newest state goes first, so each restore takes off one character, down to the empty
        // text.
        undo.back()->Restore();
        undo.pop_back();
        seen << text->Lines().first();
        // The formats must shrink with the text: one entry per character plus the default.
        EXPECT_EQ(Formats().Count(), text->Lines().first().size() + 1);
        EXPECT_EQ(text->CaretColumn(), text->Lines().first().size());
    }
    EXPECT_EQ(seen, (QStringList{"car", "ca", "c", ""}));
}
