/*
 * Keeps a scrollable column of job views in step with the jobs of a page set-up.
 * CreateMakeUpJobsView registers one recipient with the set-up and a second with the list of open
 * cards, then builds the column. A new current card is passed to the set-up, and views are added,
 * removed or refreshed only in answer to the set-up's notifications. The views stand in the order
 * of the jobs, so one index serves both. The two recipients point at each other, and whichever is
 * destroyed first must break the link.
 */
#include "MakeUpView.h"

#include "MakeUpCardOfCard.h"
#include "MakeUpJobView.h"

#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelScrollbar.h"
#include "foundation/controls/lib_ScrollBar.h"
#include "model/Card.h"
#include "model/CardsList.h"
#include "workbench/makeup/MakeUp.h"

#include <algorithm>

TMakeUpJobsViewRecepient::TMakeUpJobsViewRecepient(TMakeUp& makeUp, QWidget* host, int left, int top)
    : m_makeUp(makeUp), m_host(host), m_left(left), m_top(top) {}

TMakeUpJobsViewRecepient::~TMakeUpJobsViewRecepient() {
    if (m_cardsListRecipient) {
        // Forget comes before the delete because the destructor of the cards list recipient calls
        // back into its jobs view as long as it has one, and this object is already being
        // destroyed.
        m_cardsListRecipient->Forget();
        delete m_cardsListRecipient;  // leaves the list of open cards
    }
    // The job views and the scroll bar go with their owners (m_views, m_scroller).
}

void TMakeUpJobsViewRecepient::CreateViews() {
    int y = m_top;
    for (int i = 0; i < m_makeUp.Jobs().Count(); ++i) {
        auto* view = new TMakeUpJobView(m_makeUp, m_makeUp.Jobs().GetFolder(i), m_host, m_left, y);
        view->show();
        m_views.emplace_back(view);
        y += view->height() + kGap;
    }
    TVelCustomScroller* scroller = CreateVerticalScroller(
        m_host, 200, QStringLiteral("VSCROLL_TREE"), [this](QObject*) { MoveViews(); }, 200);
    scroller->setObjectName(QStringLiteral("jobs_scroller"));
    scroller->SetUseLongThumb(true);
    // The height is held at 0 or more for a host that ends above the scroll bar's top.
    scroller->setGeometry(kScrollerLeft, kScrollerTop, scroller->width(), std::max(0, m_host->height() - kScrollerTop));
    SetAnchors(scroller, akLeft | akTop | akBottom);
    scroller->SetPosition(0);
    m_scroller.Reset(scroller);
    UpdateScroller();
}

void TMakeUpJobsViewRecepient::UpdateScroller() {
    if (!m_scroller || !m_host)
        return;
    // The column's height from first top to last bottom, plus m_top as a margin below. Only
    // differences of positions enter, so scrolling does not alter it: with m_top 10 and two views
    // 118 high at 10 and 138 it is 256, and the same at -46 and 82.
    const int objectSize = m_views.empty() ? 0 : m_views.back()->y() + m_views.back()->height() + m_top - m_views.front()->y();
    const int windowSize = m_host->height();
    // The bar is wanted only for a list taller than the work window.
    const bool needed = objectSize > windowSize;
    m_scroller->setVisible(needed);
    if (needed) {
        m_scroller->SetScrolledObjectSize(objectSize);
        m_scroller->SetScrolledWindowSize(windowSize);
        m_scroller->SetMin(0);
        m_scroller->SetMax(objectSize - windowSize);
        m_scroller->raise();
    }
    // Also needed when the bar was just hidden, to bring a scrolled column back to m_top.
    MoveViews();
}

void TMakeUpJobsViewRecepient::MoveViews() {
    if (m_views.empty())
        return;
    const int first = m_views.front()->y();
    // isHidden and not isVisible, because isVisible is also false while the host itself is not
    // shown.
    const bool scrolling = m_scroller && !m_scroller->isHidden();
    // The distance from where the first view stands to where it belongs, m_top less the position.
    // With m_top 10, position 56 and the first view at 10 the shift is 56 and the view goes to
    // -46; a second call then finds 0, so repeated calls do no harm.
    const int shift = scrolling ? first + m_scroller->Position() - m_top : first - m_top;
    if (shift == 0)
        return;
    for (const TOwnedObject<TMakeUpJobView>& view : m_views) {
        view->move(view->x(), view->y() - shift);
        view->update();
    }
}

void TMakeUpJobsViewRecepient::AddView(const QString& cardFolder) {
    const int y = m_views.empty() ? m_top : m_views.back()->y() + m_views.back()->height() + kGap;
    auto* view = new TMakeUpJobView(m_makeUp, cardFolder, m_host, m_left, y);
    view->show();
    m_views.emplace_back(view);
    // Sets the bar's new maximum, which the jump to the end below relies on to bring the new card
    // into sight.
    UpdateScroller();
    if (m_scroller && !m_scroller->isHidden())
        m_scroller->SetPosition(m_scroller->Max());
}

void TMakeUpJobsViewRecepient::RemoveView(const QString& cardFolder) {
    // The index is looked up in the set-up, so the notification must arrive while the job is still
    // in its list.
    const int index = m_makeUp.Jobs().IndexOf(cardFolder);
    if (index < 0 || index >= int(m_views.size()))
        return;
    // The view may be the one whose button removes it: it goes once its
    // event has returned.
    const int stackTop = std::min(m_top, m_views.front()->y());
    m_views[size_t(index)]->hide();
    m_views[size_t(index)].ResetLater();
    m_views.erase(m_views.begin() + index);
    // stackTop was read before the erase, so the column keeps its scrolled offset even when its
    // first view went. UpdateScroller then corrects the offset for the shorter column.
    int y = stackTop;
    for (const TOwnedObject<TMakeUpJobView>& view : m_views) {
        view->move(view->x(), y);
        y += view->height() + kGap;
    }
    UpdateScroller();
}

void TMakeUpJobsViewRecepient::Notify(Notification& notification) {
    if (!m_host)
        return;
    if (auto* added = dynamic_cast<NMakeUpAddCardToJobs*>(&notification)) {
        AddView(added->CardFolder());
    } else if (auto* deleting = dynamic_cast<NMakeUpDeletingCardFromJobs*>(&notification)) {
        RemoveView(deleting->CardFolder());
    } else if (auto* quantity = dynamic_cast<NMakeUpCardQuantityChanged*>(&notification)) {
        for (const TOwnedObject<TMakeUpJobView>& view : m_views) {
            if (view && view->CardFolder() == quantity->CardFolder())
                view->ShowQuantity();
        }
    }
}

// Clears the jobs view's pointer when this recipient goes first, otherwise the jobs view would
// delete it again.
TRecepientFromCardsList::~TRecepientFromCardsList() {
    if (m_jobsView)
        m_jobsView->SetCardsListRecepient(nullptr);
}

void TRecepientFromCardsList::Notify(Notification& notification) {
    if (!m_jobsView || !dynamic_cast<NNewCurrentCard*>(&notification))
        return;
    // There may be no current card, and then nothing is added.
    if (TCard* card = CardsList().CurrentCard())
        m_jobsView->MakeUp().AddCard(MakeUpCardInfoOf(*card));
}

TMakeUpJobsViewRecepient* CreateMakeUpJobsView(TMakeUp& makeUp, QWidget* host, int left, int top) {
    auto* jobsView = makeUp.Registry().Register(std::make_unique<TMakeUpJobsViewRecepient>(makeUp, host, left, top));
    // The second recipient needs the address of the first, which is why the jobs view is
    // registered before it.
    jobsView->SetCardsListRecepient(
        CardsList().Registry().Register(std::make_unique<TRecepientFromCardsList>(jobsView)));
    jobsView->CreateViews();
    return jobsView;
}

void DestroyMakeUpJobsView(TMakeUpJobsViewRecepient* jobsView) {
    if (!jobsView)
        return;
    // A registered jobs view belongs to its registry and has to leave through it; the plain delete
    // is for one without a registry.
    if (TZNotificationRegistry* registry = jobsView->Registry())
        registry->Unregister(jobsView);
    else
        delete jobsView;
}
