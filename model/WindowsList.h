#pragma once
// The card windows of the program and the current window, the only one that
// takes input.
//
// One list for the process, made with the main workbench (CreateWindowsList)
// and following the list of open cards: a card's end releases its windows, and
// a card becoming current raises its windows. The current window is kept at the
// end of the list. The list does not own its windows; each window takes itself
// out when it is destroyed. It ends with the cards list it follows.
//
// The routines are safe when a listener re-enters them: a change of the current
// window started while another is under way is folded into it, so each change
// sends its notifications once, in order.
//
// GUI thread only.

#include "foundation/Z_Notification.h"
#include "foundation/Z_NotificationRegistry.h"

#include <memory>
#include <vector>

class TCard;
class TCardWindowBase;
class TCardsList;
class TWindowsListRecepient;

// A notification about the window at an index of the list.
class NWindowIndexNotification : public Notification {
public:
    explicit NWindowIndexNotification(int index) : m_index(index) {}
    int Index() const { return m_index; }

private:
    int m_index;
};

// A window was appended at the index.
class NWindowAdded : public NWindowIndexNotification {
public:
    using NWindowIndexNotification::NWindowIndexNotification;
};
// The window at the index is about to be taken out.
class NWindowDeleted : public NWindowIndexNotification {
public:
    using NWindowIndexNotification::NWindowIndexNotification;
};
// A window became current.
class NAfterSetCurrentWindow : public Notification {};
// The list is ending.
class NWindowsListDeleted : public Notification {};

class TWindowsList {
public:
    // Sends NWindowsListDeleted and stops following the cards list.
    ~TWindowsList();
    TWindowsList(const TWindowsList&) = delete;
    TWindowsList& operator=(const TWindowsList&) = delete;

    TZNotificationRegistry& Registry() { return *m_registry; }
    TCardsList* Cards() const { return m_cards; }

    int Count() const { return int(m_windows.size()); }
    // None when i is out of range.
    TCardWindowBase* GetWindow(int i) const;
    int IndexOf(const TCardWindowBase* window) const;
    TCardWindowBase* CurrentWindow() const { return m_current; }
    // The card of the current window; none without one.
    TCard* CurrentCard() const;
    // Set by HideAll: a window opened meanwhile stays hidden.
    bool IsHidden() const { return m_hidden; }

    // Appends the window, NWindowAdded, makes it current.
    void Add(TCardWindowBase* window);
    // Nothing for a window not in the list; else NWindowDeleted, out it goes,
    // and when it was current its neighbour becomes current.
    void Remove(TCardWindowBase* window);
    // Removes the window; when no other window shows its card, the card is
    // written to disk first and then destroyed. A card that cannot be written
    // raises with the window still in the list and the card open.
    void CloseWindow(TCardWindowBase* window);
    // Makes the window at i current (the last one when i is out of range; none
    // without windows): the film list returns to the step's first film, the old
    // window is disabled, the window raised, moved to the end and enabled, its
    // card made the current card, the film refreshed, NAfterSetCurrentWindow.
    void SetCurrent(int i);
    void Activate(TCardWindowBase* window);
    void HideAll();
    void ShowAll();
    // Hides and destroys every window.
    void CloseAll();
    // Every window of the card builds its card view anew.
    void RebuildCardViews(TCard* card);

private:
    friend TWindowsList* CreateWindowsList(TCardsList& cards);
    friend class TWindowsListRecepient;
    friend class TCardWindowBase;

    explicit TWindowsList(TCardsList& cards);
    // Takes every window of the card out without a notification and releases it.
    void CloseWindowsOfCard(TCard* card);
    // Moves every window of the card to the end, raised, and makes the last current.
    void RaiseWindowsOfCard(TCard* card);
    // A window that is gone leaves without a word.
    void ForgetWindow(TCardWindowBase* window);
    void MoveToEnd(TCardWindowBase* window);
    std::vector<TCardWindowBase*> WindowsOfCard(const TCard* card) const;

    std::unique_ptr<TZNotificationRegistry> m_registry;
    TCardsList* m_cards;
    TWindowsListRecepient* m_recepient; // owned by the cards list's registry
    std::vector<TCardWindowBase*> m_windows; // not owned; the current one last
    TCardWindowBase* m_current = nullptr;
    bool m_hidden = false;
    // While SetCurrent runs: the window a nested call asked for.
    bool m_settingCurrent = false;
    TCardWindowBase* m_requested = nullptr;
};

// Makes the process's windows list, following the cards list; there is one at a time.
TWindowsList* CreateWindowsList(TCardsList& cards);
// The process's windows list; none before the workbench made it.
TWindowsList* WindowsList();
