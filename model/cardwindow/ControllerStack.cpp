/*
 * Keeps the stacking order in m_stack and ownership separately in m_owned, so one stack can hold
 * both kinds of controller. Release is the single place where ownership is looked up and given up;
 * Pop, Remove and Discard go through it.
 */
#include "ControllerStack.h"

#include "model/Controller.h"

#include "platform/Errors.h"

#include <algorithm>

TControllerStack::TControllerStack(std::unique_ptr<TController> base) {
    Check(base != nullptr, "a controller stack has a base");
    // Noted before the move below, which leaves base empty.
    m_base = base.get();
    Push(std::move(base));
}

TControllerStack::~TControllerStack() {
    while (m_stack->Count() > 0)
        Discard();
}

void TControllerStack::Push(TController* controller) {
    Check(controller != nullptr, "a controller is pushed");
    m_stack->Push(controller);
}

void TControllerStack::Push(std::unique_ptr<TController> controller) {
    Check(controller != nullptr, "a controller is pushed");
    m_stack->Push(controller.get());
    m_owned.push_back(std::move(controller));
}

std::unique_ptr<TController> TControllerStack::Pop() {
    Check(m_stack->Count() > 1, "the base controller stays on the stack");
    return Release(m_stack->Pop());
}

void TControllerStack::Remove(TController* controller) {
    // The Contains test also guards the loop below, which would otherwise discard the base too.
    if (controller == m_base || !m_stack->Contains(controller))
        return;
    while (m_stack->Top() != controller)
        Discard();
    // The controller itself leaves without being ended: its step is over.
    Release(m_stack->Pop());
}

void TControllerStack::Discard() {
    TController* top = m_stack->Pop();
    // For an owned controller the temporary returned by Release frees it right here, without End
    // being called.
    if (!Release(top))
        top->End();
}

std::unique_ptr<TController> TControllerStack::Release(TController* controller) {
    const auto it = std::find_if(m_owned.begin(), m_owned.end(),
                                 [&](const std::unique_ptr<TController>& owned) { return owned.get() == controller; });
    if (it == m_owned.end())
        return nullptr;
    std::unique_ptr<TController> owned = std::move(*it);
    m_owned.erase(it);
    return owned;
}
