/*
 * Owns one descriptor, with -1 meaning none; a move leaves -1 behind, so the destructors close it
 * just once.
 */
#pragma once
// An open file descriptor, closed with its owner.

#include <unistd.h>
#include <utility>

class TDescriptor {
public:
    TDescriptor() = default;
    explicit TDescriptor(int fd) : m_fd(fd) {}
    TDescriptor(TDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    TDescriptor& operator=(TDescriptor&& other) noexcept {
        // The old descriptor passes to other and is closed when that ends, at once for a
        // temporary.
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    ~TDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    int Get() const { return m_fd; }
    bool IsValid() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};
