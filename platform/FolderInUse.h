#pragma once
// A folder a running process works in (its temp folder, a staging folder),
// marked as in use by a lock the process holds on it for as long as it uses
// it. A sweep of what ended runs left removes a folder only while it holds
// that lock itself: a process id in the folder's name may name another
// process in another process-id namespace (a sandboxed start sharing the
// folder), but the lock is seen by every process of the machine.

#include "platform/Descriptor.h"

#include <QString>

#include <functional>

class TFolderInUse {
public:

    // Locks the folder (not through a link), waiting while a sweep removes
    // it. False when it cannot be opened, or when it was removed before the
    // lock was taken: the caller makes another.
    bool Hold(const QString& folder);
    // Lets the lock go.
    void Release() { m_folder = TDescriptor(); }
    bool IsHeld() const { return m_folder.IsValid(); }

private:
    TDescriptor m_folder; // the lock goes with the descriptor
};

// Runs remove on the folder while holding its lock, when no process holds it;
// false (and remove is not run) when the folder is in use or cannot be opened.
bool RemoveUnlessInUse(const QString& folder, const std::function<void(const QString&)>& remove);
