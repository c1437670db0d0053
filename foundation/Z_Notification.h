#pragma once
// The observer framework's messages and observers.
//
// A notification's kind is its class; recipients tell kinds apart by class tests
// (dynamic_cast), which include derived classes. Notification classes are named
// with the prefix N and declared beside their senders. A notification is made by
// its sender, handed to TZNotificationRegistry::NotifyAll, and destroyed there
// after the broadcast; recipients never keep it.

#include <QString>

#include <typeindex>
#include <typeinfo>

class TZNotificationRegistry;
class TZRecepient;

class Notification {
public:
    Notification() = default;
    virtual ~Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    // The class name of the notification ("NAddChild").
    QString GetName() const;
};

// A notification about one object, which it refers to without owning it.
class NObjectNotification : public Notification {
public:
    template <class T>
    explicit NObjectNotification(T* object) : m_object(object), m_type(typeid(T)) {}

    // The object, when it was given as a T; otherwise none.
    template <class T>
    T* Object() const {
        return m_type == std::type_index(typeid(T)) ? static_cast<T*>(m_object) : nullptr;
    }
    // The object's address, for identity tests whatever its type.
    const void* ObjectAddress() const { return m_object; }

private:
    void* m_object;
    std::type_index m_type;
};

// Tells a registry that a recipient leaves it (without being destroyed by it).
class NDeleteRecepient : public Notification {
public:
    explicit NDeleteRecepient(TZRecepient* recipient) : m_recipient(recipient) {}
    TZRecepient* Recepient() const { return m_recipient; }

private:
    TZRecepient* m_recipient;
};

// An observer. It belongs to at most one registry, which owns it; a recipient
// destroyed by anyone else leaves its registry first. Recipient classes are
// named with the suffix Recepient.
class TZRecepient {
public:
    TZRecepient() = default;
    virtual ~TZRecepient();
    TZRecepient(const TZRecepient&) = delete;
    TZRecepient& operator=(const TZRecepient&) = delete;

    // Reacts to the kinds of notification the recipient knows, ignores the rest.
    virtual void Notify(Notification& notification) = 0;

    // The registry the recipient belongs to, or none.
    TZNotificationRegistry* Registry() const { return m_registry; }

private:
    friend class TZNotificationRegistry;
    // Leaves the current registry (which forgets the recipient without
    // destroying it), then records the new one.
    void SetRegistry(TZNotificationRegistry* registry);

    TZNotificationRegistry* m_registry = nullptr;
};
