#pragma once
// One cell of a contact window: a frame ("holder") holding the cell's label
// (bold, without its "[n]" prefix), a colon and the value, several lines in a
// field of its own. Both are edited in place: editing the label renames the
// cell, editing the value sets it. A label never takes "=" or a line break,
// so the contact's file always reads back.
//
// Double-clicking the label adds an empty, unnamed cell after this one.
// Pressing a mouse button on the label and moving more than 14 pixels away
// (counted along both axes) starts dragging the cell (MoveCellController.h).
//
// GUI thread only.

#include "foundation/OwnedObject.h"

#include <QFrame>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <optional>

class QLabel;
class TAddressSlipView;
class TElEdit;
class TVelScrollbaredElEdit;

class TSlipCellView : public QObject {
    Q_OBJECT
public:
    // Farther than this from the press (|dx| + |dy|), a move starts a drag.
    static constexpr int kDragThreshold = 14;
    // The label is at most this wide.
    static constexpr int kMaxLabelWidth = 180;

    // The cell's holder is put into the window's holder.
    TSlipCellView(TAddressSlipView* window, const QString& cellName);
    // The holder goes with the view (from a drag too).
    ~TSlipCellView() override;

    TAddressSlipView* Window() const { return m_window; }
    const QString& CellName() const { return m_name; }
    QWidget* Holder() const { return m_holder.Get(); }
    TElEdit* NameEditor() const { return m_nameEdit; }
    QLabel* Semicolon() const { return m_semicolon; }
    TVelScrollbaredElEdit* ValueEditor() const { return m_valueEdit; }
    // The press that armed a drag, in the label's coordinates; none.
    std::optional<QPoint> ArmedPoint() const { return m_armed; }

    // Shows the label and value the contact holds for the cell.
    void Refresh();
    // Places the colon and the value after the label and sizes the frame to
    // the value and the window's width; with arrange, a change of height has
    // the window arrange its cells.
    void Fit(bool arrange = true);
    void FocusLabel();
    // Adds an empty, unnamed cell after this one.
    void AddCellAfter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LabelEdited();
    void ValueEdited();
    // The grab point of a drag in the holder's coordinates.
    QPoint GrabPoint(QPoint labelPoint) const;

    QPointer<TAddressSlipView> m_window;
    QString m_name;
    TOwnedObject<QFrame> m_holder;
    TElEdit* m_nameEdit = nullptr;
    QLabel* m_semicolon = nullptr;
    TVelScrollbaredElEdit* m_valueEdit = nullptr;
    std::optional<QPoint> m_armed;
    bool m_updating = false;
};
