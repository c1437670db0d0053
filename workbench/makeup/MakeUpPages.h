#pragma once
// The computed pages of a page set-up: each page a list of card slots in the
// order they were placed.
//
// A slot places one copy of a job's card. Its position is in printer device
// pixels measured from the paper's top-left edge (not from the printable area:
// printing subtracts the physical offsets). Its width and height are always the
// card's size in the card's own orientation; a turned slot holds the card
// turned a quarter turn and so covers height x width on the page (its placed
// size).

#include <vector>

class TMakeUpCardSlot {
public:
    TMakeUpCardSlot() = default;
    explicit TMakeUpCardSlot(int jobIndex) : JobIndex(jobIndex) {}

    // The index of the slot's job in the job list at the time of the layout.
    int JobIndex = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool Turned = false;

    void SetBounds(int x, int y, int width, int height) {
        X = x;
        Y = y;
        Width = width;
        Height = height;
    }
    // The size the slot covers on the page.
    int PlacedWidth() const { return Turned ? Height : Width; }
    int PlacedHeight() const { return Turned ? Width : Height; }

    friend bool operator==(const TMakeUpCardSlot&, const TMakeUpCardSlot&) = default;
};

class TMakeUpPage {
public:
    int SlotCount() const { return int(m_slots.size()); }
    const TMakeUpCardSlot& GetSlot(int index) const { return m_slots.at(size_t(index)); }
    void AddSlot(const TMakeUpCardSlot& slot) { m_slots.push_back(slot); }
    const std::vector<TMakeUpCardSlot>& Slots() const { return m_slots; }

private:
    std::vector<TMakeUpCardSlot> m_slots;
};

using TMakeUpPageList = std::vector<TMakeUpPage>;
