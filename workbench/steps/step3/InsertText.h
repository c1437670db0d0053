#pragma once
// The insert-text film: while it is shown the user drags the rectangle of a
// new inscription on the card of the active window. Closing the film stops
// the insert.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"

class QLabel;

class TInsertTextPanel : public TFilm {
    Q_OBJECT
public:
    explicit TInsertTextPanel(QWidget* owner = nullptr);
    // Stops the insert when one runs.
    void CloseFilm() override;

    QLabel* TextLabel() const { return m_text; }

private:
    QLabel* m_text = nullptr;
};

// Pushes the film and starts inserting an inscription on the card view of the
// active window; nothing without one.
TInsertTextPanel* OpenInsertTextFilm();
