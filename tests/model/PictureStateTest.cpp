/*
 * Records states of a picture element in its card's history, changes the element, then undoes and
 * redoes to check what comes back. A state has to find its picture in the card's tree at the
 * moment of undo, because undoing a whole card state replaces the element objects. Tests therefore
 * record before the change to be undone, and look the picture up again after such an undo.
 */
#include "model/pictures/PictureState.h"

#include "CardTestSupport.h"
#include "PictureTestSupport.h"
#include "model/CardHistory.h"
#include "model/pictures/PictureElement.h"
#include "resources/strings/HistoryStrings.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class PictureState : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        card = CreateNewCard("Pictures", "pass");
        picture = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, false));
        picture->SetOriginalPicture(writePicture("photo.bmp", 4, 2));
        picture->SetBounds(5, 5, 30, 20);
        history = GetCardHistory(card.get());
    }
    void TearDown() override {
        card.reset();
        CardTest::TearDown();
    }

    // Once a whole card state was undone, the picture member points at an object that is gone, so
    // tests read through this instead. It gives nullptr when the card has no child or its first
    // child is not a picture.
    TPictureElement* currentPicture() const {
        return card->ChildCount() ? dynamic_cast<TPictureElement*>(card->GetChild(0)) : nullptr;
    }

    std::unique_ptr<TCard> card;
    TPictureElement* picture = nullptr;
    TCardHistory* history = nullptr;
    QStringList log;
};

} // namespace

TEST_F(PictureState, UndoAndRedoBringBackTheSettingsAndBoundsFromMemory) {
    RecordElementState("Change brightness", picture);
    picture->SetBrightness(40);
    picture->SetShadow(true);
    EXPECT_TRUE(QDir(GetHistoryFolder(card.get())).isEmpty()) << "held in memory";

    // Attached after the setters, the log holds the notifications of Undo alone: first the bounds,
    // then the picture.
    Record(*picture, &log);
    history->Undo();
    EXPECT_EQ(picture->ColorPass().brightness, 0);
    EXPECT_FALSE(picture->DropShadow().on);
    EXPECT_EQ((std::vector{picture->Left(), picture->Top(), picture->Width(), picture->Height()}),
              (std::vector{5.0, 5.0, 30.0, 20.0}));
    EXPECT_TRUE(picture->IsChanged());
    EXPECT_EQ(log, QStringList({"NChangeBounds", "NCalcPicture"}));
    EXPECT_EQ(history->RedoCaption(), "Change brightness");

    history->Redo();
    EXPECT_EQ(picture->ColorPass().brightness, 40);
    EXPECT_TRUE(picture->DropShadow().on);
    // Switching the shadow on had widened the element from 30 to 34.8. Redo brings that width back
    // together with the setting and must not widen it a second time.
    EXPECT_DOUBLE_EQ(picture->Width(), 34.8);
    EXPECT_EQ(picture->OriginalPicture(), "photo.bmp");
    card.reset(); // before the log it writes to
}

TEST_F(PictureState, TheStateFindsThePictureAgainAfterTheTreeWasReadAnew) {
    RecordElementState("Change hue", picture);
    picture->SetHue(90);
    RecordCardState("Delete layer", card.get());
    picture->SetLightness(-20);
    history->Undo(); // the whole card: new element objects
    ASSERT_NE(currentPicture(), nullptr);
    EXPECT_EQ(currentPicture()->ColorPass().hue, 90);
    EXPECT_EQ(currentPicture()->ColorPass().lightness, 0);
    // This state was recorded on an object that the undo above replaced, so it must reach the new
    // one.
    history->Undo();
    EXPECT_EQ(currentPicture()->ColorPass().hue, 0);
}

TEST_F(PictureState, AStateWhosePictureIsGoneIsDroppedWithAMessage) {
    RecordElementState("Change colour", picture);
    card->DeleteChild(picture);
    history->Undo();
    // A state that cannot be applied must not move to the redo side either, where it would have no
    // picture to act on.
    EXPECT_EQ(history->UndoCount(), 0);
    EXPECT_EQ(history->RedoCount(), 0);
    EXPECT_EQ(messages, QStringList({sUndoStateLost()}));
}

TEST_F(PictureState, OnlyAPictureOfACardMakesAState) {
    TPictureElement loose;
    EXPECT_EQ(loose.CreateUndoState(), nullptr);
    auto state = picture->CreateUndoState();
    ASSERT_NE(dynamic_cast<TZPictureState*>(state.get()), nullptr);
    EXPECT_EQ(static_cast<TZPictureState*>(state.get())->Keys().Count(), 0) << "empty until captured";
}
