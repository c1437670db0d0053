#pragma once
// The notification registry every watched object owns. Whoever wants to hear
// about the object registers a recipient there; the object broadcasts through it.
//
// A registry owns its recipients. A broadcast reaches them synchronously in
// registration order; a recipient that leaves during the broadcast (destroyed,
// unregistered or moved) is skipped without any other missing the notification,
// and one registered during it first hears the next notification. Recipients may
// broadcast again from inside Notify; broadcasts nest. A recipient may even
// destroy the registry (or its owner) during a broadcast: the broadcast then
// stops, as nobody is left to hear it.

#include "Z_Notification.h"

#include <memory>
#include <vector>

class TZNotificationRegistry : public TZRecepient {
public:
    TZNotificationRegistry() = default;
    // Destroys every recipient still registered, then leaves the registry this
    // one may itself belong to.
    ~TZNotificationRegistry() override;

    // Appends a new recipient, which the registry now owns.
    template <class R>
    R* Register(std::unique_ptr<R> recipient) {
        R* raw = recipient.get();
        Adopt(std::unique_ptr<TZRecepient>(recipient.release()));
        return raw;
    }
    // Takes over a recipient from the registry it belongs to (which forgets it
    // without destroying it); registered again here, it moves to the end.
    void Register(TZRecepient& recipient);

    // Removes the recipient and destroys it; nothing for one that is not here.
    void Unregister(TZRecepient* recipient);

    // Broadcasts the notification to every recipient, then destroys it, also
    // when a recipient's exception ends the broadcast early.
    void NotifyAll(std::unique_ptr<Notification> notification);

    // Handles NDeleteRecepient by forgetting that recipient without destroying
    // it; ignores every other kind.
    void Notify(Notification& notification) override;

    // The number of recipients registered.
    int Count() const;
    bool Contains(const TZRecepient* recipient) const;

private:
    struct Broadcast;

    void Adopt(std::unique_ptr<TZRecepient> recipient);
    // Takes the first entry of the recipient out of the list.
    std::unique_ptr<TZRecepient> Detach(const TZRecepient* recipient);
    void Compact();

    // In registration order. While a broadcast runs, leaving recipients leave an
    // empty entry behind, so positions stay put; the list is compacted when the
    // outermost broadcast ends.
    std::vector<std::unique_ptr<TZRecepient>> m_recipients;
    Broadcast* m_broadcasts = nullptr; // the innermost running broadcast
};
