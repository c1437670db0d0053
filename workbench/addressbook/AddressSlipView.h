#pragma once
// The contact window ("Contact"): one open contact as a column of cells, each
// a label and a value the user edits in place, stacked in cell order inside a
// skinned window 446 pixels wide that grows with its cells up to a height
// beyond which they scroll. The window owns its contact: the contact is
// loaded when the window opens, and closing the window saves the contact and
// frees it, once. Its upright strip puts all cells onto the current card.
//
// Every open contact window is listed in front-to-back order, so a drop can
// find the front-most one under a point.
//
// GUI thread only.

#include "foundation/controls/Z__BaseForm.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class QLabel;
class TAddressSlip;
class TScrollAllContentHandler;
class TSlipCellView;
class TSlipViewRecepient;
class TVelCImage;
class TVelImgBtn;
class TVelTripleCImage;
class TVelVertSizableImgBtn;

class TAddressSlipView : public TZBaseForm {
    Q_OBJECT
public:
    // A top-most window of the owner for the contact, one cell view per cell.
    TAddressSlipView(QWidget* owner, std::unique_ptr<TAddressSlip> slip);
    // Cancels a drag of one of its cells, leaves the contact's registry, and
    // frees the contact (which saves it when it is still changed).
    ~TAddressSlipView() override;

    TAddressSlip* Slip() const { return m_slip.get(); }
    // The place in the cascade of contact windows (0 .. 14).
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    // The area that holds the cells.
    QWidget* Holder() const { return m_holder; }
    QWidget* Panel() const { return m_panel; }
    TVelImgBtn* CloseButton() const { return m_closeButton; }
    TVelVertSizableImgBtn* TransferButton() const { return m_transferButton; }

    // The cell views in cell order.
    const std::vector<TSlipCellView*>& CellViews() const { return m_cells; }
    TSlipCellView* CellView(const QString& cellName) const;

    // Stacks the cells in cell order and fits the window's height to them
    // (at most the largest panel height; beyond it the cells scroll).
    void ArrangeCells();
    // The name of the first cell, in cell order, whose middle lies below y
    // (the holder's coordinates); empty when there is none. The cell named
    // except is passed over.
    QString CellNameAtY(int y, const QString& except = QString()) const;

    // Tab and Shift+Tab in a cell's value: the keyboard goes on to the value
    // of the next or the previous cell in cell order, round from the last
    // to the first.
    void FocusNextValue(const TSlipCellView* from, bool forward);

    // The close button: saves the contact (a failure is told), hides the
    // window and has it freed after the present event.
    void CloseWindow();
    // Saves the contact now; a failure is told in the message window.
    void SaveSlip();
    void BringToFront();

    // The recipient's work.
    void CellAdded(const QString& name);
    void CellDeleted(const QString& name);
    void SlipChanged();
    void SlipDeleted();

protected:
    void AdjustLayout() override;
    void changeEvent(QEvent* event) override;

private:
    TSlipCellView* AddCellView(const QString& name, bool focusLabel);
    void RemoveCellView(TSlipCellView* view);
    void PlaceFrame();

    std::unique_ptr<TAddressSlip> m_slip;
    TSlipViewRecepient* m_recipient = nullptr; // owned by the contact's registry
    int m_tag = 0;
    QWidget* m_panel = nullptr;
    QWidget* m_holder = nullptr;
    TVelTripleCImage* m_headerImage = nullptr;
    TVelTripleCImage* m_bottomImage = nullptr;
    TVelCImage* m_leftImage = nullptr;
    TVelCImage* m_rightImage = nullptr;
    QLabel* m_caption = nullptr;
    TVelImgBtn* m_closeButton = nullptr;
    TVelVertSizableImgBtn* m_transferButton = nullptr;
    TScrollAllContentHandler* m_scroller = nullptr; // owned by the holder
    std::vector<TSlipCellView*> m_cells;            // children of the window
    bool m_closing = false;
};

// Opens a contact window for the contact with that owner (not shown yet).
TAddressSlipView* OpenAddressSlipView(QWidget* owner, std::unique_ptr<TAddressSlip> slip);

// The open contact windows, front-most last.
std::vector<TAddressSlipView*> ContactWindows();
// The open window of the contact folder (exact comparison); none.
TAddressSlipView* FindContactWindow(const QString& contactFolder);
// The front-most visible contact window whose bounds hold the screen point.
TAddressSlipView* ContactWindowAt(QPoint screenPoint);
