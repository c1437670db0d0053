#pragma once
// What a shown help page may spend on what its files make the viewer read and
// keep: the pixels of its pictures (HelpPictureFiles.h) and the bytes of its
// texts (HelpBodyDocument.h). A page that asks for more shows what lies
// beyond without it.
#include <cstdint>

class THelpBudget {
public:
    explicit THelpBudget(int64_t amount) : m_left(amount) {}
    int64_t Left() const { return m_left; }
    // Takes the amount when it is left; false, taking nothing, otherwise.
    bool Take(int64_t amount) {
        if (amount < 0 || amount > m_left)
            return false;
        m_left -= amount;
        return true;
    }

private:
    int64_t m_left;
};

// The bytes the text and site-map bodies of one shown page may take together:
// many times what a long help page holds.
constexpr int64_t kMaxHelpPageTextBytes = 64 * 1024;

class THelpTextBudget : public THelpBudget {
public:
    explicit THelpTextBudget(int64_t bytes = kMaxHelpPageTextBytes) : THelpBudget(bytes) {}
};
