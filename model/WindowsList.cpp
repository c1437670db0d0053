#include "WindowsList.h"

#include "Card.h"
#include "CardWindowBase.h"
#include "CardsList.h"
#include "ModelHooks.h"
#include "model/elements/ElementFiles.h"
#include "platform/Errors.h"

#include <algorithm>

// Follows the cards list: a card's end closes its windows, a new current card
// raises its windows, and the list's end ends the windows list.
class TWindowsListRecepient : public TZRecepient {
public:
    explicit TWindowsListRecepient(TWindowsList* list) : m_list(list) {}
    void Notify(Notification& notification) override {
        if (const auto* deleted = dynamic_cast<NCardDeleted*>(&notification))
            m_list->CloseWindowsOfCard(m_list->m_cards->GetCard(deleted->Index()));
        else if (const auto* current = dynamic_cast<NNewCurrentCard*>(&notification))
            m_list->RaiseWindowsOfCard(m_list->m_cards->GetCard(current->Index()));
        else if (dynamic_cast<NCardsListDeleted*>(&notification))
            delete m_list; // which destroys this recipient too: nothing may follow
    }

private:
    TWindowsList* m_list;
};

namespace {

TWindowsList* processList = nullptr;

} // namespace

TCardWindowBase::~TCardWindowBase() {
    if (TWindowsList* list = WindowsList())
        list->ForgetWindow(this);
}

TWindowsList* CreateWindowsList(TCardsList& cards) {
    Check(processList == nullptr, "one windows list at a time");
    processList = new TWindowsList(cards);
    return processList;
}

TWindowsList* WindowsList() {
    return processList;
}

TWindowsList::TWindowsList(TCardsList& cards)
    : m_registry(std::make_unique<TZNotificationRegistry>()),
      m_cards(&cards),
      m_recepient(cards.Registry().Register(std::make_unique<TWindowsListRecepient>(this))) {}

TWindowsList::~TWindowsList() {
    if (processList == this)
        processList = nullptr;
    m_registry->NotifyAll(std::make_unique<NWindowsListDeleted>());
    m_registry.reset();
    m_cards->Registry().Unregister(m_recepient);
}

// ---- Reading ---------------------------------------------------------------------------

TCardWindowBase* TWindowsList::GetWindow(int i) const {
    return (i >= 0 && i < Count()) ? m_windows[size_t(i)] : nullptr;
}

int TWindowsList::IndexOf(const TCardWindowBase* window) const {
    const auto it = std::find(m_windows.begin(), m_windows.end(), window);
    return it == m_windows.end() ? -1 : int(it - m_windows.begin());
}

TCard* TWindowsList::CurrentCard() const {
    return m_current ? m_current->Card() : nullptr;
}

std::vector<TCardWindowBase*> TWindowsList::WindowsOfCard(const TCard* card) const {
    std::vector<TCardWindowBase*> windows;
    for (TCardWindowBase* window : m_windows)
        if (window->Card() == card)
            windows.push_back(window);
    return windows;
}

// ---- Changing ---------------------------------------------------------------------------

void TWindowsList::MoveToEnd(TCardWindowBase* window) {
    const auto it = std::find(m_windows.begin(), m_windows.end(), window);
    if (it == m_windows.end())
        return;
    m_windows.erase(it);
    m_windows.push_back(window);
}

void TWindowsList::Add(TCardWindowBase* window) {
    Check(window != nullptr && IndexOf(window) < 0, "a window added once");
    m_windows.push_back(window);
    m_registry->NotifyAll(std::make_unique<NWindowAdded>(Count() - 1));
    SetCurrent(Count() - 1);
}

void TWindowsList::Remove(TCardWindowBase* window) {
    if (IndexOf(window) < 0)
        return;
    m_registry->NotifyAll(std::make_unique<NWindowDeleted>(IndexOf(window)));
    const int index = IndexOf(window); // a listener may have moved or taken it
    if (index < 0)
        return;
    m_windows.erase(m_windows.begin() + index);
    if (m_requested == window)
        m_requested = nullptr;
    if (m_current == window) {
        m_current = nullptr;
        SetCurrent(index > 0 ? index - 1 : 0);
    }
}

void TWindowsList::ForgetWindow(TCardWindowBase* window) {
    const auto it = std::find(m_windows.begin(), m_windows.end(), window);
    if (it != m_windows.end())
        m_windows.erase(it);
    if (m_requested == window)
        m_requested = nullptr;
    if (m_current == window)
        m_current = nullptr;
}

void TWindowsList::CloseWindow(TCardWindowBase* window) {
    if (!window)
        return;
    TCard* card = window->Card();
    const auto othersShowCard = [&] {
        const std::vector<TCardWindowBase*> windows = WindowsOfCard(card);
        return std::any_of(windows.begin(), windows.end(), [&](TCardWindowBase* w) { return w != window; });
    };
    const bool lastOfCard = card && !othersShowCard();
    // The card is written before anything changes: a card that cannot be
    // written stays open in its window.
    if (lastOfCard)
        SaveElement(card);
    Remove(window);
    if (lastOfCard && !othersShowCard())
        m_cards->DestroyCard(card);
}

void TWindowsList::SetCurrent(int i) {
    if (m_windows.empty()) {
        m_current = nullptr;
        return;
    }
    TCardWindowBase* target = GetWindow(i) ? GetWindow(i) : m_windows.back();
    if (m_settingCurrent) {
        // A listener asks while a change is under way: the running call takes it up.
        m_requested = target;
        return;
    }
    m_settingCurrent = true;
    struct Finish {
        TWindowsList* list;
        ~Finish() {
            list->m_settingCurrent = false;
            list->m_requested = nullptr;
        }
    } finish{this};

    const TFilmListHooks& films = ModelHooks().filmList;
    const auto filmOpen = [&] { return films.hasFilm && films.hasFilm(); };
    if (filmOpen() && films.popToFirstFilm)
        films.popToFirstFilm();

    // Each round follows a request made during the last one; listeners that
    // kept asking for other windows for ever are cut short.
    for (int rounds = 0; target && rounds <= Count() + 1; ++rounds) {
        m_requested = nullptr;
        if (m_current)
            m_current->DisableControls();
        m_current = target;
        target->BringToFront();
        MoveToEnd(target);
        // The cards list saves the card it leaves and tells its listeners, who
        // may raise this card's windows and ask for another current window.
        TCard* card = target->Card();
        if (m_cards->CurrentCard() != card)
            m_cards->SetCurrentCard(card);
        target = m_requested;
        if (target == m_current) {
            MoveToEnd(target);
            target = nullptr;
        }
        if (!target && !m_current && !m_windows.empty())
            target = m_windows.back();
    }
    if (!m_current)
        return;
    m_current->EnableControls();
    if (filmOpen() && films.updateFilm)
        films.updateFilm();
    m_settingCurrent = false;
    m_registry->NotifyAll(std::make_unique<NAfterSetCurrentWindow>());
}

void TWindowsList::Activate(TCardWindowBase* window) {
    SetCurrent(IndexOf(window));
}

void TWindowsList::HideAll() {
    for (TCardWindowBase* window : std::vector<TCardWindowBase*>(m_windows))
        window->HideWindow();
    m_hidden = true;
}

void TWindowsList::ShowAll() {
    for (TCardWindowBase* window : std::vector<TCardWindowBase*>(m_windows))
        window->ShowWindow();
    m_hidden = false;
}

void TWindowsList::CloseAll() {
    while (!m_windows.empty()) {
        TCardWindowBase* window = m_windows.front();
        window->HideWindow();
        delete window; // takes itself out of the list
    }
}

void TWindowsList::RebuildCardViews(TCard* card) {
    for (TCardWindowBase* window : WindowsOfCard(card))
        if (IndexOf(window) >= 0)
            window->RebuildCardView();
}

void TWindowsList::CloseWindowsOfCard(TCard* card) {
    const std::vector<TCardWindowBase*> closing = WindowsOfCard(card);
    for (TCardWindowBase* window : closing)
        ForgetWindow(window);
    // Destroyed after the present event, never inside the cards list's broadcast.
    for (TCardWindowBase* window : closing)
        window->ReleaseWindow();
    if (!m_current)
        SetCurrent(Count() - 1);
}

void TWindowsList::RaiseWindowsOfCard(TCard* card) {
    if (m_windows.empty())
        return;
    // A snapshot: moving windows to the end must not make the walk meet them again.
    for (TCardWindowBase* window : WindowsOfCard(card)) {
        if (IndexOf(window) < 0)
            continue;
        window->BringToFront();
        MoveToEnd(window);
    }
    SetCurrent(Count() - 1);
}
