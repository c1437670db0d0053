#pragma once
// A minimal stack of objects it does not own (the controller stack of a card
// window). Popping an empty stack breaks an invariant its users keep by popping
// only what they pushed, and raises EAssertionFailed.

#include <algorithm>
#include <memory>
#include <vector>

namespace detail {
[[noreturn]] void PopOfEmptyObjectStack();
}

template <class T>
class TObjectStack {
public:
    virtual ~TObjectStack() = default;
    virtual void Push(T* object) = 0;
    // Removes the top object without destroying it, and returns it.
    virtual T* Pop() = 0;
    // The top object, or none for an empty stack.
    virtual T* Top() const = 0;
    // How many objects the stack holds, and whether the object is one of them.
    virtual int Count() const = 0;
    virtual bool Contains(const T* object) const = 0;
};

template <class T>
class TStackImplementation final : public TObjectStack<T> {
public:
    void Push(T* object) override { m_objects.push_back(object); }
    T* Pop() override {
        if (m_objects.empty())
            detail::PopOfEmptyObjectStack();
        T* top = m_objects.back();
        m_objects.pop_back();
        return top;
    }
    T* Top() const override { return m_objects.empty() ? nullptr : m_objects.back(); }
    int Count() const override { return int(m_objects.size()); }
    bool Contains(const T* object) const override {
        return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
    }

private:
    std::vector<T*> m_objects; // not owned
};

template <class T>
std::unique_ptr<TObjectStack<T>> CreateObjectStack() {
    return std::make_unique<TStackImplementation<T>>();
}
