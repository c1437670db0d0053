#include "ControllerStack.h"

#include "model/Controller.h"

#include "platform/Errors.h"

#include <algorithm>

TControllerStack::TControllerStack(std::unique_ptr<TController> base) {
    Check(base != nullptr, "a controller stack has a base");
    TController* raw = base.get();
    m_entries.push_back({raw, std::move(base)});
}

TControllerStack::~TControllerStack() {
    while (!m_entries.empty())
        Discard();
}

void TControllerStack::Push(TController* controller) {
    Check(controller != nullptr, "a controller is pushed");
    m_entries.push_back({controller, nullptr});
}

void TControllerStack::Push(std::unique_ptr<TController> controller) {
    Check(controller != nullptr, "a controller is pushed");
    TController* raw = controller.get();
    m_entries.push_back({raw, std::move(controller)});
}

std::unique_ptr<TController> TControllerStack::Pop() {
    Check(m_entries.size() > 1, "the base controller stays on the stack");
    std::unique_ptr<TController> owned = std::move(m_entries.back().owned);
    m_entries.pop_back();
    return owned;
}

void TControllerStack::Remove(TController* controller) {
    const auto it = std::find_if(m_entries.begin() + 1, m_entries.end(),
                                 [&](const Entry& entry) { return entry.controller == controller; });
    if (it == m_entries.end())
        return;
    const size_t index = size_t(it - m_entries.begin());
    while (m_entries.size() > index + 1)
        Discard();
    // The controller itself leaves without being ended: its step is over.
    m_entries.pop_back();
}

void TControllerStack::Discard() {
    Entry entry = std::move(m_entries.back());
    m_entries.pop_back();
    if (!entry.owned)
        entry.controller->End();
}

TController* TControllerStack::Top() const { return m_entries.back().controller; }

bool TControllerStack::Contains(const TController* controller) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& entry) { return entry.controller == controller; });
}
