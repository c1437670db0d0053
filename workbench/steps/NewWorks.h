#pragma once
// The new-works panel of Step I: a tall strip at the left of the workbench
// with one button per card kind, a short explanation the user may hide, and
// the address book. It belongs to the step-1 film; its strip of buttons is
// docked on the workbench while the step is shown and goes with the film.
//
// GUI thread only.

#include "foundation/OwnedObject.h"

#include <QRect>
#include <QWidget>

#include <memory>

class QLabel;
class TScrollAllContentHandler;
class TVelHorzSizableImgBtn;
class TVelImgBtn;

class TStep1NewWorksPanel : public QWidget {
    Q_OBJECT
public:
    // The design width of the strip.
    static constexpr int kWidth = 178;

    explicit TStep1NewWorksPanel(QWidget* film);
    // The strip goes with the panel; the workbench's left border and the
    // card windows' area come back.
    ~TStep1NewWorksPanel() override;

    // Docks the strip on the workbench at its left edge, between the header and
    // the control panel; the card windows' area makes room.
    void Dock();
    // Hides the strip and gives the card windows' area its room back.
    void Withdraw();
    // Hides the explanation (and remembers that when write is set).
    void HideText(bool write = true);
    void ShowText();
    bool TextShown() const;

    QWidget* ButtonsPanel() const { return m_buttonsPanel; }
    TVelHorzSizableImgBtn* CreateButton(const QString& kind) const;
    TVelHorzSizableImgBtn* AddressBookButton() const { return m_addressBook; }

private:
    // Gives the card windows' area back the room the strip took.
    void Undock();

    // Docked on the workbench, so no child of the panel; it goes with it.
    TOwnedObject<QWidget> m_buttonsPanel;
    QWidget* m_explanation = nullptr;
    QWidget* m_noExplanation = nullptr;
    QWidget* m_tile = nullptr;
    TVelHorzSizableImgBtn* m_createBusinessCard = nullptr;
    TVelHorzSizableImgBtn* m_createBadge = nullptr;
    TVelHorzSizableImgBtn* m_createPass = nullptr;
    TVelHorzSizableImgBtn* m_addressBook = nullptr;
    TScrollAllContentHandler* m_scroller = nullptr; // owned by the tile
    QRect m_holderBounds;                           // the card windows' area before docking
    bool m_docked = false;
};

// Creates the new-works panel for the step-1 film and docks its strip.
TStep1NewWorksPanel* ShowNewWorksPanel(QWidget* film);
// Hides the docked strip, when there is one.
void HideNewWorksPanel();
