#pragma once
// The owner of one Qt object that may also have a Qt parent: like a
// std::unique_ptr, it deletes the object when it goes or is reset, but when
// the object has gone already (its parent deleted it first) it only lets go.
// It cannot be copied; moving hands the object on.
//
// For an object deleted while one of its own signals is being handled, or
// whose deletion must wait for the event loop, ResetLater() hands it to
// deleteLater() instead.
//
// GUI thread only, as the objects it owns; an owner must go before the
// application object does.

#include <QPointer>

#include <utility>

template <class T>
class TOwnedObject {
public:
    TOwnedObject() = default;
    explicit TOwnedObject(T* object) : m_object(object) {}
    TOwnedObject(const TOwnedObject&) = delete;
    TOwnedObject& operator=(const TOwnedObject&) = delete;
    TOwnedObject(TOwnedObject&& other) noexcept : m_object(other.Release()) {}
    TOwnedObject& operator=(TOwnedObject&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~TOwnedObject() { Reset(); }

    // The object; none when there is none or it has gone.
    T* Get() const { return m_object.data(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // Where a plain pointer is asked for, as a QPointer gives it; never from
    // a temporary owner, which would delete the object at once.
    operator T*() const& { return Get(); }
    operator T*() const&& = delete;
    explicit operator bool() const { return !m_object.isNull(); }

    // Deletes the object held now, if it is still there, and takes the new one.
    void Reset(T* object = nullptr) {
        T* old = std::exchange(m_object, QPointer<T>(object)).data();
        delete old;
    }
    // Hands the object to deleteLater() and holds none.
    void ResetLater() {
        if (T* old = Release())
            old->deleteLater();
    }
    // Lets go of the object without deleting it.
    T* Release() {
        T* object = m_object.data();
        m_object.clear();
        return object;
    }

private:
    QPointer<T> m_object;
};
