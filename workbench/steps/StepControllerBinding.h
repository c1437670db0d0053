#pragma once
// A wizard step's controller on the card windows. The step's film owns one
// controller and this binding; while the step is shown the controller lies on
// every card window's stack once, shared (the windows only take it off), and a
// window opened meanwhile gets it too. Leaving the step takes it off every
// window; the controller itself lives on with the film, so a handler of it
// that switched the step returns safely.
//
// GUI thread only.

#include <memory>

class TCardWindow;
class TController;
class TZRecepient;

class TStepControllerBinding {
public:
    explicit TStepControllerBinding(std::unique_ptr<TController> controller);
    // Leave.
    ~TStepControllerBinding();
    TStepControllerBinding(const TStepControllerBinding&) = delete;
    TStepControllerBinding& operator=(const TStepControllerBinding&) = delete;

    // Follows the list of card windows and puts the controller on every window.
    void Join();
    // Puts the controller on the window unless it lies there already.
    void JoinWindow(TCardWindow* window);
    // Takes the controller off every window and stops following the list.
    void Leave();

    TController* Controller() const { return m_controller.get(); }

private:
    std::unique_ptr<TController> m_controller;
    TZRecepient* m_recepient = nullptr; // owned by the windows list's registry
};
