#pragma once
// The open cards of the program and the current card.
//
// One list for the process (CardsList()). It owns the open cards: a card enters
// by Add and leaves only by being destroyed, through DestroyCard or the list's
// own end. Whoever destroys an open card, the list hears of it from the card's
// own registry (NDeletingElement) and takes it out, telling its listeners
// first. The strip of open cards, the workbench and the windows list listen on
// the list's registry.
//
// GUI thread only.

#include "foundation/Z_Notification.h"
#include "foundation/Z_NotificationRegistry.h"

#include <memory>
#include <vector>

class TCard;

// A notification about the item at an index of a list.
class NIndexNotification : public Notification {
public:
    explicit NIndexNotification(int index) : m_index(index) {}
    int Index() const { return m_index; }

private:
    int m_index;
};

// A card was appended, before it becomes current.
class NCardAdded : public Notification {};
// The current card (at the index) is about to be replaced, or the workbench
// asks its listeners to take up the current card's changes.
class NCardChanged : public NIndexNotification {
public:
    using NIndexNotification::NIndexNotification;
};
// At the end of every TCardsList::SetCurrent, also when the card did not change.
class NNewCurrentCard : public NIndexNotification {
public:
    using NIndexNotification::NIndexNotification;
};
// A card is being destroyed; it still stands at the index.
class NCardDeleted : public NIndexNotification {
public:
    using NIndexNotification::NIndexNotification;
};
// The list is ending; its cards are already gone.
class NCardsListDeleted : public Notification {};

class TCardsList {
public:
    TCardsList();
    // Destroys the cards from the last to the first (each one leaving as any
    // destroyed card does), then sends NCardsListDeleted.
    ~TCardsList();
    TCardsList(const TCardsList&) = delete;
    TCardsList& operator=(const TCardsList&) = delete;

    TZNotificationRegistry& Registry() { return *m_registry; }

    int Count() const { return int(m_cards.size()); }
    // None when i is out of range.
    TCard* GetCard(int i) const;
    int IndexOf(const TCard* card) const;
    TCard* CurrentCard() const { return m_current; }

    // Appends the card, NCardAdded, makes it current; a fourth card on the old
    // Windows family brings a warning (the card is added all the same).
    void Add(std::unique_ptr<TCard> card);
    // Makes the card at i current (the last card when i is out of range): when
    // it is not current yet, NCardChanged for the old one, which is written to
    // disk. Then NNewCurrentCard in every case.
    void SetCurrent(int i);
    // SetCurrent with the card's index (the last card for one not in the list).
    void SetCurrentCard(TCard* card);
    // NCardChanged for the current card, when there is one.
    void NotifyCurrentChanged();
    // Destroys an open card (nothing for a card not in the list). When it was
    // current, its neighbour below becomes current; when it was the last one
    // left, the workbench starts a new project.
    void DestroyCard(TCard* card);

private:
    friend class TCardsListRecepient;
    // The card is being destroyed: its first notification.
    void CardDeleting(TCard* card);
    // Takes the card out of the list, announcing it first, and makes its lower
    // neighbour current when it was; null when it is not listed.
    std::unique_ptr<TCard> LetGo(TCard* card);
    void StartNewProjectWhenEmpty();

    std::unique_ptr<TZNotificationRegistry> m_registry;
    std::vector<std::unique_ptr<TCard>> m_cards; // in opening order
    TCard* m_current = nullptr;
    bool m_ending = false;
};

// The process's list of open cards (platform/ProcessObjects.h).
TCardsList& CardsList();
// Destroys the process's list with its cards; the next use makes a new one.
void ReleaseCardsList();
