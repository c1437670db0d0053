#pragma once
// TVelCustListBox: a list of texts on a skin picture, drawn by the list
// itself (plain texts, or each item by the owner through OnDrawItem). The
// selected item is filled with a colour; an inner scroll bar scrolls the
// list. In horizontal mode the items run down columns and the list scrolls
// sideways by whole columns.
//
// A list lower than one row shows no items and no scroll bar; a click or a
// drag only ever selects an item that is shown.

#include "SkinPicture.h"
#include "VelControl.h"
#include "VelScrollbar.h"

#include <QStringList>

class QPainter;

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

class TVelCustListBox;

// Owner drawing of one item into its cell of the list's canvas.
using TDrawItemEvent = std::function<void(TVelCustListBox* control, QPainter& canvas, int index, const QRect& rect)>;
// Width of one item in horizontal mode.
using TMeasureItemEvent = std::function<void(TVelCustListBox* control, int index, int& width)>;

class TVelCustListBox : public TVelControl {
    Q_OBJECT
public:
    explicit TVelCustListBox(QWidget* parent = nullptr);

    // Tiled behind the items ("BACK" after construction).
    const TPicture& Background() const { return m_background; }
    void SetBackground(const TPicture& picture);

    // Fill of the selected item's cell.
    TColor Color() const { return m_color; }
    void SetColor(TColor colour);

    // The item font; with lbStandard it sets the row height.
    void SetFont(const QFont& font);

    // The texts. Every change selects the first item (none when empty),
    // scrolls to the top and repaints, without OnChange.
    const QStringList& Items() const { return m_items; }
    int Count() const { return int(m_items.size()); }
    void SetItems(const QStringList& items);
    void AddItem(const QString& text);
    void InsertItem(int index, const QString& text);
    void DeleteItem(int index);
    void MoveItem(int from, int to);
    void ClearItems();
    // The items kept in alphabetical order (letter case ignored).
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool value);

    // The selected item, -1 for none. The setter ignores values outside the
    // items, scrolls the item into view and raises no OnChange.
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index);

    // Select the item under the mouse without a button held.
    bool Tracking() const { return m_tracking; }
    void SetTracking(bool value) { m_tracking = value; }

    // Row height: set from the font with lbStandard, by this setter otherwise.
    int HeightItem() const { return m_heightItem; }
    void SetHeightItem(int value);
    // Column width: measured in horizontal mode, set by this setter with lbStandard.
    int WidthItem() const { return m_widthItem; }
    void SetWidthItem(int value);

    TListBoxStyle Style() const { return m_style; }
    void SetStyle(TListBoxStyle style);

    // Items laid out in columns and scrolled sideways.
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool value);

    // The index of the first item shown.
    int FirstVisible() const { return m_firstVisible; }
    // Items that fit (partly visible last column included), rows per column.
    int VisibleCount() const { return m_visibleCount; }
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    // The item whose cell is shown at a point of the list, or -1.
    int ItemAt(int x, int y) const;

    TVelCustomScroller* Scroller() const { return m_scroller; }

    TNotifyEvent OnChange;
    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;
    TKeyEvent OnKeyDown;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Rows, columns, the visible count and the scroll bar's range for the
    // current size and items; the first visible item follows the bar.
    void Layout();
    void MeasureWidths();
    void ItemsChanged();
    void SortItems();
    // Moves the scroll bar so that the item is shown.
    void ScrollIntoView(int index);
    void ScrollerChanged();
    void RaiseChange();

    TPicture m_background;
    TColor m_color = 0xFF0000; // blue
    QStringList m_items;
    bool m_sorted = false;
    int m_itemIndex = -1;
    bool m_tracking = false;
    bool m_widthsDirty = false;
    int m_firstVisible = 0;
    int m_heightItem = 16;
    bool m_horizontal = false;
    int m_widthItem = 50;
    int m_visibleCount = 1;
    int m_rows = 0;
    int m_columns = 1;
    TListBoxStyle m_style = lbStandard;
    TVelCustomScroller* m_scroller; // owned child
    TWheelNotches m_wheel;
};
