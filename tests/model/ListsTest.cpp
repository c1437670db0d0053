/*
 * Checks the cards list and the windows list that follows it, mostly by the exact order of what
 * they send and call. The fixture replaces the global model hooks with functions that write to a
 * log, and recorders on the lists and test windows write to the same log. A test sets up cards and
 * windows, empties the log with take(), makes one change and compares the log. The cards list owns
 * its cards, while the windows list keeps plain pointers to windows the fixture owns and ends
 * together with the cards list.
 */
#include "TestCardWindow.h"
#include "model/Card.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/elements/ElementFiles.h"

#include "foundation/files/lib_Files.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

// A cards list with a windows list following it; the film list, the workbench
// and every list notification write into one log, so their order shows.
class Lists : public testing::Test {
protected:
    void SetUp() override {
        // The hooks are global and capture the fixture, so TearDown must reset them. Whether the
        // film calls appear in the log depends on filmOpen, which a test may switch at any time.
        ModelHooks().filmList = {
            .hasFilm = [this] { return filmOpen; },
            .popToFirstFilm = [this] { log << "film pop"; },
            .updateFilm = [this] { log << "film update"; },
        };
        ModelHooks().workbench.startNewProject = [this] { log << "new project"; };
        ModelHooks().messageWindow.show = [this](const QString& text) { messages << text; };
    }
    void TearDown() override {
        // The windows go first, then the lists, and the hooks last, because ending the lists may
        // still call them.
        owned.clear();
        cards.reset();
        EXPECT_EQ(WindowsList(), nullptr) << "the windows list ends with the cards list";
        ModelHooks() = {};
    }

    // The list takes the card over; the plain pointer returned is valid until the list destroys
    // the card. Adding also makes the card current.
    TCard* addCard(const QString& name) {
        auto card = std::make_unique<TCard>();
        card->SetFolder(folder.mkdir(name + ".card/Source"));
        card->AddLayer(); // as a new card has: changed, to be written
        TCard* raw = card.get();
        cards->Add(std::move(card));
        return raw;
    }
    // The pointer is not owned here: the windows list lives until the cards list ends.
    void makeWindowsList() {
        windows = CreateWindowsList(*cards);
        windows->Registry().Register(std::make_unique<TListRecepient>(&log));
    }
    // The log starts with this call, so a test that adds its cards first does not see their
    // notifications.
    void listenToCards() { cards->Registry().Register(std::make_unique<TListRecepient>(&log)); }
    // Adding makes the new window current, with the whole run of notifications that brings; tests
    // that don't want them call take() afterwards.
    TTestCardWindow* open(const QString& name, TCard* card) {
        owned.push_back(std::make_unique<TTestCardWindow>(name, card, &log));
        windows->Add(owned.back().get());
        return owned.back().get();
    }
    // Gives entries such as "0:B.card". The card's name is the last path part but one, since its
    // folder ends in "B.card/Source". The last index is the window raised last.
    QStringList order() const {
        QStringList names;
        for (int i = 0; i < windows->Count(); ++i)
            for (const auto& w : owned)
                if (w.get() == windows->GetWindow(i))
                    names << QString::number(i) + ":" + w->Card()->Folder().section('/', -2, -2);
        return names;
    }
    // Returns the log and leaves it empty, so each comparison covers only what happened since the
    // one before.
    QStringList take() { return std::exchange(log, {}); }

    QStringList log; // first: it outlives everything that writes into it
    QStringList messages;
    bool filmOpen = true;
    TestFolder folder;
    std::unique_ptr<TCardsList> cards = std::make_unique<TCardsList>();
    TWindowsList* windows = nullptr;
    std::vector<std::unique_ptr<TTestCardWindow>> owned;
};

} // namespace

// ---- Cards list ---------------------------------------------------------------------------

TEST_F(Lists, ChangingTheCurrentCardSavesTheOldOneAndAlwaysAnnouncesTheNew) {
    listenToCards();
    TCard* a = addCard("A");
    // No card was current before A, so there is none to leave and NCardChanged is missing. With B
    // it names the card that is left, index 0.
    EXPECT_EQ(take(), (QStringList{"NCardAdded", "NNewCurrentCard 0"}));
    TCard* b = addCard("B");
    EXPECT_EQ(take(), (QStringList{"NCardAdded", "NCardChanged 0", "NNewCurrentCard 1"}));
    EXPECT_FALSE(a->IsChanged()) << "the card left was written";
    EXPECT_TRUE(IsExistingFile(a->Folder() + "/element.lx"));

    b->MarkChanged();
    cards->SetCurrent(1);
    EXPECT_EQ(take(), QStringList{"NNewCurrentCard 1"});
    EXPECT_TRUE(b->IsChanged()) << "staying on the card saves nothing";

    // With two cards, index 7 ends at index 1, and a null card does the same. The current card is
    // announced both times though it did not change.
    cards->SetCurrent(7);
    cards->SetCurrentCard(nullptr);
    EXPECT_EQ(take(), (QStringList{"NNewCurrentCard 1", "NNewCurrentCard 1"})) << "out of range: the last card";
    EXPECT_EQ(cards->GetCard(2), nullptr);
}

TEST_F(Lists, AFourthCardWarnsOnlyOnTheOldWindowsFamily) {
    for (const bool win9x : {false, true}) {
        // A new list for each round starts the count at zero. The messages are not cleared in
        // between, which works because the first round must leave none.
        cards = std::make_unique<TCardsList>();
        ModelHooks().system.isWin9x = [win9x] { return win9x; };
        // The flag is added as 0 or 1, giving "A0" and "A1", so that the two rounds do not share
        // card folders.
        for (const char* name : {"A", "B", "C"})
            addCard(QString(name) + QString::number(win9x));
        EXPECT_TRUE(messages.isEmpty());
        addCard(QString("D") + QString::number(win9x));
        EXPECT_EQ(messages.size(), win9x ? 1 : 0);
        EXPECT_EQ(cards->Count(), 4) << "added in any case";
    }
}

TEST_F(Lists, ADestroyedCardLeavesTheListAndItsLowerNeighbourBecomesCurrent) {
    TCard* a = addCard("A");
    TCard* b = addCard("B");
    TCard* c = addCard("C");
    cards->SetCurrentCard(b);
    QStringList seenAtDeletion;
    listenToCards();
    // Looks the card up by the announced index while the notification is being delivered. Had B
    // already been taken out, index 1 would give C.
    struct Lookup : TZRecepient {
        TCardsList* list;
        QStringList* seen;
        void Notify(Notification& n) override {
            if (auto* d = dynamic_cast<NCardDeleted*>(&n))
                *seen << list->GetCard(d->Index())->Folder().section('/', -2, -2);
        }
    };
    auto lookup = std::make_unique<Lookup>();
    lookup->list = cards.get();
    lookup->seen = &seenAtDeletion;
    cards->Registry().Register(std::move(lookup));

    cards->DestroyCard(b);
    EXPECT_EQ(seenAtDeletion, QStringList{"B.card"}) << "still in the list while it is announced";
    EXPECT_EQ(take(), (QStringList{"NCardDeleted 1", "NNewCurrentCard 0"}));
    EXPECT_EQ(cards->CurrentCard(), a);
    EXPECT_EQ(cards->Count(), 2);

    cards->DestroyCard(c); // not current: nothing changes but the list
    EXPECT_EQ(take(), QStringList{"NCardDeleted 1"});
    cards->DestroyCard(a);
    // With no card left there is no new current card to announce; the workbench is asked for a new
    // project instead.
    EXPECT_EQ(take(), (QStringList{"NCardDeleted 0", "new project"}));
    EXPECT_EQ(cards->CurrentCard(), nullptr);
}

TEST_F(Lists, TheListsEndDestroysTheCardsWithoutStartingANewProject) {
    QStringList ends;
    for (const char* name : {"A", "B"}) {
        TCard* card = addCard(name);
        // Each card gets its own listener, which notes the card's name as it ends, so the order of
        // destruction can be read afterwards.
        struct End : TZRecepient {
            QStringList* ends;
            QString name;
            void Notify(Notification& n) override {
                if (n.GetName() == "NDeletingElement")
                    *ends << name;
            }
        };
        auto end = std::make_unique<End>();
        end->ends = &ends;
        end->name = name;
        card->Registry().Register(std::move(end));
    }
    listenToCards();
    cards.reset();
    // The cards go from the last to the first. Unlike destroying the last card singly, ending the
    // list must not ask for a new project.
    EXPECT_EQ(ends, (QStringList{"B", "A"}));
    EXPECT_EQ(log.last(), "NCardsListDeleted");
    EXPECT_FALSE(log.contains("new project"));
}

// ---- Windows list --------------------------------------------------------------------------

TEST_F(Lists, SettingTheCurrentWindowSendsEachNotificationOnceInOrder) {
    TCard* a = addCard("A");
    TCard* b = addCard("B");
    listenToCards();
    // B was added last and is the current card, so opening a window on A must first change the
    // card.
    makeWindowsList();
    take();

    open("A1", a);
    // The window is raised once as the new current one and again when card 0 becomes current. It
    // is enabled only after that, and the film is popped before the change and updated after it.
    EXPECT_EQ(take(), (QStringList{"NWindowAdded 0", "film pop", "A1 front", "NCardChanged 1", "NNewCurrentCard 0",
                                   "A1 front", "A1 enable", "film update", "NAfterSetCurrentWindow"}));
    open("B1", b);
    EXPECT_EQ(take(), (QStringList{"NWindowAdded 1", "film pop", "A1 disable", "B1 front", "NCardChanged 0",
                                   "NNewCurrentCard 1", "B1 front", "B1 enable", "film update",
                                   "NAfterSetCurrentWindow"}));
    // A second window of A: raising A's windows reorders the list in the middle
    // of the change, and the new window stays current.
    TTestCardWindow* a2 = open("A2", a);
    EXPECT_EQ(take(), (QStringList{"NWindowAdded 2", "film pop", "B1 disable", "A2 front", "NCardChanged 1",
                                   "NNewCurrentCard 0", "A1 front", "A2 front", "A2 enable", "film update",
                                   "NAfterSetCurrentWindow"}));
    EXPECT_EQ(windows->CurrentWindow(), a2);
    EXPECT_EQ(windows->CurrentCard(), a);
    // Raising moves a window to the end of the list: A1 and then A2 went behind B1, which is left
    // at index 0.
    EXPECT_EQ(order(), (QStringList{"0:B.card", "1:A.card", "2:A.card"}));

    // Choosing card B in the cards list raises its window.
    filmOpen = false;
    // No film is open now, so the film calls drop out. The change starts from the cards list this
    // time, and the old window is disabled only after B1 was raised.
    cards->SetCurrentCard(b);
    EXPECT_EQ(take(), (QStringList{"NCardChanged 0", "NNewCurrentCard 1", "B1 front", "A2 disable", "B1 front",
                                   "B1 enable", "NAfterSetCurrentWindow"}));
    EXPECT_EQ(order(), (QStringList{"0:A.card", "1:A.card", "2:B.card"}));
}

TEST_F(Lists, RemovingTheCurrentWindowMakesItsNeighbourCurrent) {
    TCard* a = addCard("A");
    makeWindowsList();
    TTestCardWindow* a1 = open("A1", a);
    TTestCardWindow* a2 = open("A2", a);
    filmOpen = false;
    take();

    TTestCardWindow stranger("X", a, &log);
    // A window that was never added is ignored: nothing is sent and the current window stays.
    windows->Remove(&stranger);
    EXPECT_TRUE(log.isEmpty());

    windows->Remove(a2);
    // The card stays the same, so there is no card notification, and the removed window is not
    // told to disable itself.
    EXPECT_EQ(take(), (QStringList{"NWindowDeleted 1", "A1 front", "A1 enable", "NAfterSetCurrentWindow"}));
    EXPECT_EQ(windows->CurrentWindow(), a1);
    windows->Remove(a1);
    EXPECT_EQ(take(), QStringList{"NWindowDeleted 0"});
    EXPECT_EQ(windows->CurrentWindow(), nullptr);
}

TEST_F(Lists, ClosingTheLastWindowOfACardSavesAndDestroysTheCard) {
    TCard* a = addCard("A");
    TCard* b = addCard("B");
    makeWindowsList();
    TTestCardWindow* a1 = open("A1", a);
    TTestCardWindow* a2 = open("A2", a);
    open("B1", b);
    // Raises A's windows behind B1, so the list runs B1, A1, A2. Once A1 is closed, A2 stands at
    // index 1, the index expected below.
    windows->Activate(a2);
    a->MarkChanged();

    windows->CloseWindow(a1);
    EXPECT_EQ(cards->Count(), 2);
    EXPECT_TRUE(a->IsChanged()) << "another window still shows the card: not saved";

    // Copied now, because the card is destroyed by the close and may not be asked for its folder
    // afterwards.
    const QString folder = a->Folder();
    listenToCards();
    take();
    windows->CloseWindow(a2);
    EXPECT_EQ(cards->Count(), 1);
    EXPECT_TRUE(IsExistingFile(folder + "/element.lx")) << "saved before it was destroyed";
    const QStringList closing = take();
    EXPECT_EQ(closing.first(), "NWindowDeleted 1");
    EXPECT_TRUE(closing.contains("NCardDeleted 0"));
    EXPECT_EQ(windows->CurrentCard(), b);
}

TEST_F(Lists, ACardsEndReleasesItsWindowsWithoutAWordAndTheLastOtherBecomesCurrent) {
    TCard* a = addCard("A");
    TCard* b = addCard("B");
    makeWindowsList();
    TTestCardWindow* a1 = open("A1", a);
    TTestCardWindow* b1 = open("B1", b);
    TTestCardWindow* b2 = open("B2", b);
    filmOpen = false;
    take();

    // The windows are released, not deleted: the fixture still owns them, so their flags can be
    // read after the card has gone.
    cards->DestroyCard(b);
    EXPECT_TRUE(b1->released);
    EXPECT_TRUE(b2->released);
    EXPECT_FALSE(a1->released);
    EXPECT_EQ(windows->Count(), 1);
    EXPECT_EQ(windows->CurrentWindow(), a1);
    EXPECT_EQ(cards->CurrentCard(), a);
    // Taken out without NWindowDeleted; the last window becomes current, and
    // then the cards list makes its card current once more, which raises it again.
    EXPECT_EQ(log, (QStringList{"B1 release", "B2 release", "A1 front", "A1 front", "A1 enable",
                                "NAfterSetCurrentWindow", "A1 front", "A1 disable", "A1 front", "A1 enable",
                                "NAfterSetCurrentWindow"}));
}

TEST_F(Lists, HideShowRebuildAndCloseAllReachEveryWindow) {
    TCard* a = addCard("A");
    TCard* b = addCard("B");
    makeWindowsList();
    open("A1", a);
    open("B1", b);
    open("A2", a);
    take();

    windows->HideAll();
    EXPECT_TRUE(windows->IsHidden());
    windows->ShowAll();
    EXPECT_FALSE(windows->IsHidden());
    windows->RebuildCardViews(a);
    // Opening A2 raised both windows of A, which is why B1 comes first. The rebuild reaches only
    // the windows of card A.
    EXPECT_EQ(take(), (QStringList{"B1 hide", "A1 hide", "A2 hide", "B1 show", "A1 show", "A2 show", "A1 rebuild",
                                   "A2 rebuild"}));

    // The fixture gives up its ownership first; otherwise the unique pointers would delete the
    // same windows a second time.
    for (auto& window : owned)
        (void)window.release(); // CloseAll destroys them
    owned.clear();
    windows->CloseAll();
    EXPECT_EQ(windows->Count(), 0);
    EXPECT_EQ(windows->CurrentWindow(), nullptr);
    EXPECT_EQ(cards->Count(), 2) << "the cards stay open";
}

TEST_F(Lists, TheWindowsListEndsWithTheCardsList) {
    makeWindowsList();
    EXPECT_EQ(WindowsList(), windows);
    cards.reset();
    EXPECT_EQ(log.last(), "NWindowsListDeleted");
    EXPECT_EQ(WindowsList(), nullptr);
}
