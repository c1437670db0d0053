/*
 * Join registers a listener with the windows list and then visits the windows already there; a
 * window added later reaches JoinWindow through the listener's Notify. JoinWindow looks at the
 * stack first, so repeated Joins still leave a single entry on a window. Leave undoes both halves,
 * and the destructor runs it too.
 */
#include "StepControllerBinding.h"

#include "model/Controller.h"
#include "model/WindowsList.h"
#include "model/cardwindow/CardWindow.h"
#include "model/cardwindow/ControllerStack.h"

namespace {

// Puts the step's controller on every card window added to the list.
class TStepFilmRecepient : public TZRecepient {
public:
    explicit TStepFilmRecepient(TStepControllerBinding* binding) : m_binding(binding) {}
    void Notify(Notification& notification) override {
        const auto* added = dynamic_cast<NWindowAdded*>(&notification);
        if (!added)
            return;
        if (const TWindowsList* list = WindowsList())
            m_binding->JoinWindow(dynamic_cast<TCardWindow*>(list->GetWindow(added->Index())));
    }

private:
    TStepControllerBinding* m_binding;
};

} // namespace

TStepControllerBinding::TStepControllerBinding(std::unique_ptr<TController> controller)
    : m_controller(std::move(controller)) {}

TStepControllerBinding::~TStepControllerBinding() {
    Leave();
}

void TStepControllerBinding::Join() {
    TWindowsList* list = WindowsList();
    if (!list)
        return;
    // A second Join keeps the listener it has, so one added window never causes two notifications
    // here.
    if (!m_recepient)
        m_recepient = list->Registry().Register(std::make_unique<TStepFilmRecepient>(this));
    for (int i = 0; i < list->Count(); ++i)
        JoinWindow(dynamic_cast<TCardWindow*>(list->GetWindow(i)));
}

void TStepControllerBinding::JoinWindow(TCardWindow* window) {
    if (window && !window->Controllers().Contains(m_controller.get()))
        window->PushController(m_controller.get());
}

void TStepControllerBinding::Leave() {
    TWindowsList* list = WindowsList();
    // The registry owns the listener, so the raw pointer goes to Unregister only while the list
    // exists and still holds it.
    if (m_recepient && list && list->Registry().Contains(m_recepient))
        list->Registry().Unregister(m_recepient);
    m_recepient = nullptr;
    RemoveControllerFromWindows(m_controller.get());
}
