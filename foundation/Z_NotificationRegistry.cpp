#include "Z_NotificationRegistry.h"

#include "platform/Errors.h"

#include <algorithm>

// One running broadcast, on the stack of NotifyAll. The registry's destructor
// marks every running broadcast, which then stops without touching the registry.
struct TZNotificationRegistry::Broadcast {
    Broadcast* outer = nullptr;
    bool registryDestroyed = false;
};

TZNotificationRegistry::~TZNotificationRegistry() {
    for (Broadcast* b = m_broadcasts; b; b = b->outer)
        b->registryDestroyed = true;
    m_broadcasts = nullptr;
    // Each recipient leaves the list before it is destroyed, so its destructor
    // (or anything it destroys in turn) finds the list consistent.
    while (!m_recipients.empty()) {
        std::unique_ptr<TZRecepient> recipient = std::move(m_recipients.front());
        m_recipients.erase(m_recipients.begin());
        if (recipient) {
            recipient->m_registry = nullptr;
            recipient.reset();
        }
    }
}

void TZNotificationRegistry::Adopt(std::unique_ptr<TZRecepient> recipient) {
    Check(recipient != nullptr, "a recipient to register");
    Check(recipient->Registry() == nullptr, "a new recipient belongs to no registry");
    TZRecepient* raw = recipient.get();
    m_recipients.push_back(std::move(recipient));
    raw->SetRegistry(this);
}

void TZNotificationRegistry::Register(TZRecepient& recipient) {
    Check(recipient.Registry() != nullptr, "a recipient taken over belongs to a registry");
    // Appended first, then removed from where it was: the old registry (perhaps
    // this one) drops its first entry of it without destroying it.
    m_recipients.emplace_back(&recipient);
    recipient.SetRegistry(this);
}

void TZNotificationRegistry::Unregister(TZRecepient* recipient) {
    std::unique_ptr<TZRecepient> owned = Detach(recipient);
    if (!owned)
        return;
    owned->m_registry = nullptr;
    owned.reset();
}

std::unique_ptr<TZRecepient> TZNotificationRegistry::Detach(const TZRecepient* recipient) {
    if (!recipient)
        return {};
    const auto it = std::find_if(m_recipients.begin(), m_recipients.end(),
                                 [&](const std::unique_ptr<TZRecepient>& r) { return r.get() == recipient; });
    if (it == m_recipients.end())
        return {};
    std::unique_ptr<TZRecepient> owned = std::move(*it);
    if (!m_broadcasts)
        m_recipients.erase(it);
    return owned;
}

void TZNotificationRegistry::Compact() {
    std::erase(m_recipients, nullptr);
}

void TZNotificationRegistry::Notify(Notification& notification) {
    if (const auto* leaving = dynamic_cast<NDeleteRecepient*>(&notification))
        (void)Detach(leaving->Recepient()).release(); // forgotten, not destroyed: it lives on elsewhere
}

void TZNotificationRegistry::NotifyAll(std::unique_ptr<Notification> notification) {
    Check(notification != nullptr, "a notification to broadcast");
    Broadcast broadcast;
    broadcast.outer = m_broadcasts;
    m_broadcasts = &broadcast;

    // Ends the broadcast however it ends, a recipient's exception included.
    struct Ending {
        TZNotificationRegistry* registry;
        Broadcast& broadcast;
        ~Ending() {
            if (broadcast.registryDestroyed)
                return;
            registry->m_broadcasts = broadcast.outer;
            if (!registry->m_broadcasts)
                registry->Compact();
        }
    } ending{this, broadcast};

    // Entries are only appended or emptied while a broadcast runs, so the
    // recipients present at the start keep their positions.
    const size_t count = m_recipients.size();
    for (size_t i = 0; i < count; ++i) {
        TZRecepient* recipient = m_recipients[i].get();
        if (!recipient)
            continue;
        recipient->Notify(*notification);
        if (broadcast.registryDestroyed)
            return;
    }
}

int TZNotificationRegistry::Count() const {
    return int(std::count_if(m_recipients.begin(), m_recipients.end(),
                             [](const std::unique_ptr<TZRecepient>& r) { return r != nullptr; }));
}

bool TZNotificationRegistry::Contains(const TZRecepient* recipient) const {
    return recipient && std::any_of(m_recipients.begin(), m_recipients.end(),
                                    [&](const std::unique_ptr<TZRecepient>& r) { return r.get() == recipient; });
}
