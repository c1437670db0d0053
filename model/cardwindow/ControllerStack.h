#pragma once
// The controllers of a card window, the top one taking the input. The stack
// knows which controllers it owns: the window's base controller and those
// handed over with their ownership are freed with it; a shared controller
// (the inserter, a move or resize drag, the inscription controller of Step
// III) belongs to whoever pushed it and is only ended and taken off. The base
// controller never leaves: the stack is never empty.
//
// GUI thread only.

#include "foundation/lib_ObjectStack.h"

#include <memory>
#include <vector>

class TController;

class TControllerStack {
public:
    // Starts with the base controller, which the stack owns.
    explicit TControllerStack(std::unique_ptr<TController> base);
    // Takes every controller off, top first: owned ones are freed, shared
    // ones ended.
    ~TControllerStack();
    TControllerStack(const TControllerStack&) = delete;
    TControllerStack& operator=(const TControllerStack&) = delete;

    // A shared controller; none is an invariant failure.
    void Push(TController* controller);
    // A controller the stack owns from now on.
    void Push(std::unique_ptr<TController> controller);
    // Takes the top controller off and hands it back when the stack owned it
    // (none for a shared one). Taking the base off is an invariant failure.
    std::unique_ptr<TController> Pop();
    // Takes the controller off wherever it stands, after ending and taking
    // off every controller above it (freeing those it owns); the controller
    // itself is freed when owned. Nothing for one not on the stack or for the
    // base. For the leave hooks of the wizard steps.
    void Remove(TController* controller);

    TController* Top() const { return m_stack->Top(); }
    int Count() const { return m_stack->Count(); }
    bool Contains(const TController* controller) const { return m_stack->Contains(controller); }

private:
    // Takes the top controller off: ends a shared one, frees an owned one.
    void Discard();
    // Hands back the controller when the stack owns it, no longer owning it.
    std::unique_ptr<TController> Release(TController* controller);

    std::unique_ptr<TObjectStack<TController>> m_stack = CreateObjectStack<TController>();
    TController* m_base = nullptr;
    std::vector<std::unique_ptr<TController>> m_owned; // those of the stack it frees
};
