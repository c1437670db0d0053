#pragma once
// An undo state: a recorded state of one element or of a whole card, with the
// caption shown for it ("Change card size" ...). The undo history captures a
// state before a change and restores it on undo; Clone makes a new, not yet
// captured state of the same kind for the same element, which the history
// captures to keep the present state for redo.

#include <QString>

#include <memory>

class TZDataState {
public:
    TZDataState() = default;
    virtual ~TZDataState() = default;
    TZDataState(const TZDataState&) = delete;
    TZDataState& operator=(const TZDataState&) = delete;

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }

    // Records the present state.
    virtual void Capture() = 0;
    // Puts the recorded state back.
    virtual void Restore() = 0;
    // A new, not yet captured state of the same kind for the same element.
    virtual std::unique_ptr<TZDataState> Clone() const = 0;

private:
    QString m_caption;
};
