/*
 * Keeps the open cards and which of them is current, and tells listeners of each change through
 * the list's registry. A removal, whether asked for through DestroyCard or heard from a dying card
 * through TCardsListRecepient, runs through LetGo, which announces it, unlists the card and picks
 * the next current one. The two ways differ in who ends the card's life. Listeners run in the
 * middle of these steps, so LetGo checks the list again after its announcement.
 */
#include "CardsList.h"

#include "Card.h"
#include "ModelHooks.h"
#include "model/elements/ElementFiles.h"
#include "model/elements/ElementNotifications.h"
#include "platform/Errors.h"
#include "platform/ProcessObjects.h"
#include "resources/strings/CardStrings.h"

#include <algorithm>
#include <utility>

// Hears of the end of one open card on that card's registry.
class TCardsListRecepient : public TZRecepient {
public:
    TCardsListRecepient(TCardsList* list, TCard* card) : m_list(list), m_card(card) {}
    void Notify(Notification& notification) override {
        if (dynamic_cast<NDeletingElement*>(&notification))
            m_list->CardDeleting(m_card);
    }

private:
    TCardsList* m_list;
    TCard* m_card;
};

namespace {

// More open cards than this troubles the old Windows family.
constexpr int kCardsBeforeWarning = 3;

} // namespace

TCardsList::TCardsList() : m_registry(std::make_unique<TZNotificationRegistry>()) {}

TCardsList::~TCardsList() {
    // Set before the loop, so that emptying the list here does not start a new project.
    m_ending = true;
    while (!m_cards.empty())
        DestroyCard(m_cards.back().get());
    m_registry->NotifyAll(std::make_unique<NCardsListDeleted>());
    m_registry.reset();
}

TCard* TCardsList::GetCard(int i) const {
    return (i >= 0 && i < Count()) ? m_cards[size_t(i)].get() : nullptr;
}

int TCardsList::IndexOf(const TCard* card) const {
    for (int i = 0; i < Count(); ++i)
        if (m_cards[size_t(i)].get() == card)
            return i;
    return -1;
}

void TCardsList::Add(std::unique_ptr<TCard> card) {
    Check(card != nullptr && IndexOf(card.get()) < 0, "a card opened once");
    TCard* added = card.get();
    m_cards.push_back(std::move(card));
    m_registry->NotifyAll(std::make_unique<NCardAdded>());
    added->Registry().Register(std::make_unique<TCardsListRecepient>(this, added));
    SetCurrent(Count() - 1);
    const auto& isWin9x = ModelHooks().system.isWin9x;
    if (Count() > kCardsBeforeWarning && isWin9x && isWin9x())
        ShowModelMessage(sTooManyProjectsWarning());
}

void TCardsList::SetCurrent(int i) {
    if (m_cards.empty())
        return;
    // IndexOf gives -1 for an unlisted card, which also lands here: with 3 cards it becomes 2.
    if (i < 0 || i >= Count())
        i = Count() - 1;
    TCard* card = m_cards[size_t(i)].get();
    if (card != m_current) {
        // The old card is announced and saved while m_current still names it. If SaveElement
        // raises, it stays current and NNewCurrentCard is not sent.
        NotifyCurrentChanged();
        if (m_current)
            SaveElement(m_current);
        m_current = card;
    }
    m_registry->NotifyAll(std::make_unique<NNewCurrentCard>(i));
}

void TCardsList::SetCurrentCard(TCard* card) {
    SetCurrent(IndexOf(card));
}

void TCardsList::NotifyCurrentChanged() {
    if (m_current)
        m_registry->NotifyAll(std::make_unique<NCardChanged>(IndexOf(m_current)));
}

void TCardsList::DestroyCard(TCard* card) {
    // The list lets go of the card before it goes, so that nothing the card
    // tells at its end finds it still listed.
    std::unique_ptr<TCard> owned = LetGo(card);
    if (!owned)
        return;
    // NDeletingElement sent from here reaches CardDeleting, which no longer finds the card and
    // returns.
    owned.reset();
    StartNewProjectWhenEmpty();
}

// The pointer LetGo hands back is released, not deleted: the card's destruction is already under
// way.
void TCardsList::CardDeleting(TCard* card) {
    // A card deleted by another owner: the list only lets go of it.
    if (IndexOf(card) < 0)
        return;
    (void)LetGo(card).release();
    StartNewProjectWhenEmpty();
}

std::unique_ptr<TCard> TCardsList::LetGo(TCard* card) {
    const int index = IndexOf(card);
    if (index < 0)
        return nullptr;
    const bool wasCurrent = card == m_current;
    // Cleared first, so that SetCurrent below neither announces nor saves the card being removed.
    if (wasCurrent)
        m_current = nullptr;
    // Announced while still in the list, so that its windows can be found.
    m_registry->NotifyAll(std::make_unique<NCardDeleted>(index));
    std::unique_ptr<TCard> owned;
    // A listener may have changed the list meanwhile, so the position is looked up anew.
    const int at = IndexOf(card);
    if (at >= 0) {
        owned = std::move(m_cards[size_t(at)]);
        m_cards.erase(m_cards.begin() + at);
    }
    // A listener may have made the card current again while it was still listed.
    if (m_current == card)
        m_current = nullptr;
    if (wasCurrent) {
        // Removing current card 2 of 0, 1, 2 selects 1; removing card 0 selects the new card 0, if
        // there is one.
        const int next = index > 0 ? index - 1 : 0;
        if (next < Count())
            SetCurrent(next);
    }
    return owned;
}

void TCardsList::StartNewProjectWhenEmpty() {
    if (m_cards.empty() && !m_ending)
        if (const auto& startNewProject = ModelHooks().workbench.startNewProject)
            startNewProject();
}

TCardsList& CardsList() { return TProcessObject<TCardsList>::Get(); }

void ReleaseCardsList() { TProcessObject<TCardsList>::End(); }
