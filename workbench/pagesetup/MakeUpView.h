#pragma once
// The list of the page set-up's cards in Step V: one job view per job,
// stacked 20 pixels apart from (left, top) of the work window, with a
// vertical scroll bar beside them that shows only while the list is taller
// than the work window. The list follows the set-up (a job added, removed,
// its copies changed) through a recipient on the set-up's registry, and
// takes every card that becomes the current card into the set-up through a
// recipient on the list of open cards.
//
// GUI thread only.

#include "MakeUpJobView.h"
#include "foundation/OwnedObject.h"
#include "foundation/Z_Notification.h"

#include "foundation/controls/VelScrollbar.h"

#include <QPointer>

#include <vector>

class QWidget;
class TMakeUp;
class TMakeUpJobView;
class TRecepientFromCardsList;
class TVelCustomScroller;

class TMakeUpJobsViewRecepient : public TZRecepient {
public:
    // The gap between two job views, and where the scroll bar stands.
    static constexpr int kGap = 20;
    static constexpr int kScrollerLeft = 440;
    static constexpr int kScrollerTop = 10;

    TMakeUpJobsViewRecepient(TMakeUp& makeUp, QWidget* host, int left, int top);
    // Frees the job views and the scroll bar, and takes the cards-list
    // recipient off the list of open cards.
    ~TMakeUpJobsViewRecepient() override;

    void Notify(Notification& notification) override;

    TMakeUp& MakeUp() const { return m_makeUp; }
    QWidget* Host() const { return m_host; }
    int Count() const { return int(m_views.size()); }
    TMakeUpJobView* View(int index) const { return m_views.at(size_t(index)); }
    TVelCustomScroller* Scroller() const { return m_scroller; }
    TRecepientFromCardsList* CardsListRecepient() const { return m_cardsListRecipient; }
    void SetCardsListRecepient(TRecepientFromCardsList* recipient) { m_cardsListRecipient = recipient; }

    // A view for every job, the scroll bar, then the bar set for them.
    void CreateViews();
    // Sets the bar for the list's height and the host's, then moves the views.
    void UpdateScroller();
    // Moves the views where the bar says.
    void MoveViews();

private:
    void AddView(const QString& cardFolder);
    void RemoveView(const QString& cardFolder);

    TMakeUp& m_makeUp;
    QPointer<QWidget> m_host;
    int m_left;
    int m_top;
    std::vector<TOwnedObject<TMakeUpJobView>> m_views;
    TRecepientFromCardsList* m_cardsListRecipient = nullptr;
    TOwnedObject<TVelCustomScroller> m_scroller;
};

// Adds the card that becomes the current card to the set-up.
class TRecepientFromCardsList : public TZRecepient {
public:
    explicit TRecepientFromCardsList(TMakeUpJobsViewRecepient* jobsView) : m_jobsView(jobsView) {}
    ~TRecepientFromCardsList() override;
    void Notify(Notification& notification) override;
    // The jobs view goes first.
    void Forget() { m_jobsView = nullptr; }

private:
    TMakeUpJobsViewRecepient* m_jobsView;
};

// Makes the list on the host and registers its recipients; the result
// belongs to the set-up's registry.
TMakeUpJobsViewRecepient* CreateMakeUpJobsView(TMakeUp& makeUp, QWidget* host, int left, int top);
// Takes the list's recipients off their registries, which frees them with
// the job views and the scroll bar. Nothing for none.
void DestroyMakeUpJobsView(TMakeUpJobsViewRecepient* jobsView);
