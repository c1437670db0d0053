/*
 * Turns a notification's run-time type into a readable class name, and makes a recipient leave its
 * old registry before it records a new one.
 */
#include "Z_Notification.h"

#include "Z_NotificationRegistry.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

QString Notification::GetName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

TZRecepient::~TZRecepient() {
    SetRegistry(nullptr);
}

void TZRecepient::SetRegistry(TZNotificationRegistry* registry) {
    if (m_registry) {
        // Notify, not NotifyAll: the registry alone handles it, and its recipients hear nothing.
        NDeleteRecepient leaving(this);
        m_registry->Notify(leaving);
    }
    m_registry = registry;
}
