/*
 * Shows a list of texts in rows, either in one column that scrolls vertically or in several
 * columns that scroll sideways, with a scroll bar that appears only when needed. Layout is the
 * centre: from the size, the item size and the count it derives rows, columns, the bar's range and
 * the first visible item, which painting, hit testing and keys then rely on. Setters that affect
 * the geometry therefore run Layout before they repaint. The bar's position is the source of the
 * scrolling, and m_firstVisible is derived from it. Mouse and keys report a new selection through
 * OnChange; the setters do not.
 */
#include "VelListBox.h"

#include "ControlAlign.h"
#include "VelCImage.h"
#include "VelResourceStorage.h"
#include "platform/Environment.h"
#include "platform/Numbers.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The list's own font after construction: a 10-point sans serif, measured in
// pixels at the screen's resolution so that rows come out pixel-exact.
QFont DefaultListFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, Round(10.0 * Env::screenPixelsPerInch() / 72)));
    return font;
}

double PointSizeOf(const QFont& font) {
    // Qt returns -1 as the point size of a font set in pixels, so the size is worked back from the
    // pixels: 13 pixels at 96 per inch give 9.75 points.
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    return font.pixelSize() * 72.0 / Env::screenPixelsPerInch();
}

bool LessText(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

} // namespace

TVelCustListBox::TVelCustListBox(QWidget* parent) : TVelControl(parent) {
    // Qt does not clear the area before paintEvent with this attribute, so the tiled background is
    // what covers the former drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    resize(50, 50);
    m_background = GetResourcePicture(QStringLiteral("BACK"));
    SetFontColor(clBlack);

    // The bar must exist before SetFont at the end: a font change runs Layout, which uses the bar.
    m_scroller = new TVelCustomScroller(this);
    m_scroller->setObjectName(QStringLiteral("scroller"));
    m_scroller->SetMin(0);
    m_scroller->SetMax(1);
    m_scroller->OnChange = [this](QObject*) { ScrollerChanged(); };
    m_scroller->hide();
    SetAlign(m_scroller, alRight);

    SetFont(DefaultListFont());
}

// --- properties -----------------------------------------------------------------

void TVelCustListBox::SetBackground(const TPicture& picture) {
    m_background = picture;
    update();
}

void TVelCustListBox::SetColor(TColor colour) {
    m_color = colour;
    update();
}

void TVelCustListBox::SetFont(const QFont& font) { setFont(font); }

void TVelCustListBox::changeEvent(QEvent* event) {
    TVelControl::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    // Only standard rows take their height from the font; other styles keep the one set by
    // SetHeightItem. Dividing by 64 instead of 72 leaves an eighth of extra height: 9.75 points at
    // 96 per inch give 14.625, so 15 pixels.
    if (m_style == lbStandard)
        m_heightItem = std::max(1, Round(PointSizeOf(font()) * Env::screenPixelsPerInch() / 64));
    if (m_horizontal)
        m_widthsDirty = true;
    Layout();
    update();
}

void TVelCustListBox::SetItems(const QStringList& items) {
    m_items = items;
    if (m_sorted)
        SortItems();
    ItemsChanged();
}

void TVelCustListBox::AddItem(const QString& text) {
    // upper_bound puts the text after those equal to it regardless of case, the same order a
    // stable sort of an appended item would give: "b" added to "a", "B", "c" lands after "B".
    if (m_sorted)
        m_items.insert(std::upper_bound(m_items.begin(), m_items.end(), text, LessText), text);
    else
        m_items.append(text);
    ItemsChanged();
}

void TVelCustListBox::InsertItem(int index, const QString& text) {
    // In a sorted list the index matters only among texts that compare equal, since the stable
    // sort moves the item to its place otherwise.
    m_items.insert(std::clamp(index, 0, Count()), text);
    if (m_sorted)
        SortItems();
    ItemsChanged();
}

void TVelCustListBox::DeleteItem(int index) {
    if (index < 0 || index >= Count())
        return;
    m_items.removeAt(index);
    ItemsChanged();
}

void TVelCustListBox::MoveItem(int from, int to) {
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to)
        return;
    m_items.move(from, to);
    ItemsChanged();
}

void TVelCustListBox::ClearItems() {
    m_items.clear();
    ItemsChanged();
}

void TVelCustListBox::SetSorted(bool value) {
    if (value == m_sorted)
        return;
    m_sorted = value;
    // Switching sorting off leaves the items in their present order and keeps the selection;
    // switching it on resets both.
    if (value) {
        SortItems();
        ItemsChanged();
    }
    update();
}

void TVelCustListBox::SortItems() { std::stable_sort(m_items.begin(), m_items.end(), LessText); }

// Ends every change of the items: the selection goes back to the first item, or -1 for an empty
// list, and the view to the top. A caller that wants to keep the selection must set it again
// afterwards.
void TVelCustListBox::ItemsChanged() {
    if (m_horizontal)
        m_widthsDirty = true;
    m_itemIndex = m_items.isEmpty() ? -1 : 0;
    m_firstVisible = 0;
    m_scroller->SetPosition(0);
    Layout();
    update();
}

void TVelCustListBox::SetItemIndex(int index) {
    if (index < 0 || index >= Count())
        return;
    m_itemIndex = index;
    // Layout comes first because ScrollIntoView works from its row and visible counts and from
    // whether the bar is shown.
    Layout();
    ScrollIntoView(index);
    update();
}

void TVelCustListBox::SetHeightItem(int value) {
    // Values below 1 are refused because Layout and the hit tests divide by the height.
    if (m_style == lbStandard || value < 1 || value == m_heightItem)
        return;
    m_heightItem = value;
    Layout();
    update();
}

void TVelCustListBox::SetWidthItem(int value) {
    if (m_style != lbStandard || value < 1 || value == m_widthItem)
        return;
    m_widthItem = value;
    Layout();
    update();
}

void TVelCustListBox::SetStyle(TListBoxStyle style) {
    m_style = style;
    update();
}

void TVelCustListBox::SetHorizontal(bool value) {
    if (value == m_horizontal)
        return;
    m_horizontal = value;
    m_scroller->SetHorizontal(value);
    const QSize former = m_scroller->size();
    if (value) {
        // Swapping the sides keeps the bar's thickness for the new direction: 16 by 200 becomes
        // 200 by 16.
        m_scroller->resize(former.height(), former.width());
        SetAlign(m_scroller, alBottom);
        m_widthsDirty = true;
    } else {
        m_scroller->resize(former.height(), former.width());
        SetAlign(m_scroller, alRight);
    }
    Layout();
    update();
}

// --- layout -----------------------------------------------------------------------

void TVelCustListBox::MeasureWidths() {
    const QFontMetrics metrics(font());
    // All columns share the width of the widest item. The floor of 10 also keeps the width from
    // being 0 when the list is empty, as Layout divides by it.
    int widest = 10;
    for (int i = 0; i < Count(); ++i) {
        int w = 0;
        if (OnMeasureItem)
            OnMeasureItem(this, i, w);
        else
            w = metrics.horizontalAdvance(m_items[i]) + 10;
        widest = std::max(widest, w);
    }
    m_widthItem = widest;
}

// Example for a horizontal list 250 wide and 100 high with items of 80 by 15: 6 rows and 250 / 80
// + 1 = 4 columns, the last cut off, show 24 items. For 100 items the bar is needed; if it is 16
// high, 5 rows and 20 visible items remain.
void TVelCustListBox::Layout() {
    m_rows = height() / m_heightItem;
    m_columns = 1;
    if (m_horizontal) {
        if (m_widthsDirty)
            MeasureWidths();
        m_widthsDirty = false;
        m_columns = width() / m_widthItem + 1;
    }
    m_visibleCount = std::max(0, m_rows) * m_columns;

    bool needScroller = m_rows > 0 && m_visibleCount < Count();
    if (needScroller && m_horizontal) {
        // The bar takes height from the rows, so they are counted again. Fewer rows show fewer
        // items, so the bar stays necessary.
        m_rows = (height() - m_scroller->height()) / m_heightItem;
        m_visibleCount = std::max(0, m_rows) * m_columns;
        // Too low for a row beside the bar: nothing can be shown or scrolled.
        needScroller = m_rows > 0;
    }
    if (m_rows <= 0) {
        m_rows = 0;
        m_visibleCount = 0;
    }

    if (needScroller) {
        if (m_horizontal) {
            // A position here is a column. With 100 items, 5 rows and 4 columns the maximum is 17:
            // the view then starts at item 85, and the last column, 95 to 99, stands in the third
            // place, clear of the cut-off fourth.
            m_scroller->SetMax(Count() / m_rows - m_columns + 1);
            m_scroller->SetLargeStep(m_columns);
        } else {
            // A position here is an item: 30 items with 6 visible give a maximum of 24, which
            // shows 24 to 29.
            m_scroller->SetMax(Count() - m_visibleCount);
            m_scroller->SetLargeStep(m_visibleCount);
        }
    }
    // A shrunken range pulls the bar's position in without a change event,
    // and a list that fits again starts at the top: the first visible item
    // always follows the bar, so no item is left hidden above a blank band.
    if (!needScroller)
        m_scroller->SetPosition(0);
    m_firstVisible = needScroller ? m_scroller->Position() * (m_horizontal ? m_rows : 1) : 0;
    // isHidden tells the bar's own state, whereas isVisible would also be false while the list
    // itself is not shown. Changing it only on a difference matters because paintEvent runs Layout
    // too.
    if (needScroller != !m_scroller->isHidden())
        m_scroller->setVisible(needScroller);
}

void TVelCustListBox::resizeEvent(QResizeEvent* event) {
    TVelControl::resizeEvent(event);
    Layout();
}

void TVelCustListBox::ScrollerChanged() {
    m_firstVisible = m_scroller->Position() * (m_horizontal ? m_rows : 1);
    update();
}

// Moves the bar by the least that brings the item into view: with 6 visible, item 20 below the
// view gives position 15. m_firstVisible is not set here; it follows the bar, at the latest in the
// Layout of the next painting.
void TVelCustListBox::ScrollIntoView(int index) {
    if (m_visibleCount <= 0 || m_scroller->isHidden())
        return;
    int position = m_scroller->Position();
    if (m_horizontal) {
        if (index < m_firstVisible)
            position = index / m_rows;
        else if (index >= m_firstVisible + m_visibleCount)
            position = index / m_rows - m_columns + 1;
    } else {
        if (index < m_firstVisible)
            position = index;
        else if (index >= m_firstVisible + m_visibleCount)
            position = index - m_visibleCount + 1;
    }
    m_scroller->SetPosition(position);
}

int TVelCustListBox::ItemAt(int x, int y) const {
    if (m_rows <= 0 || x < 0 || y < 0 || x >= width() || y >= height())
        return -1;
    const int row = y / m_heightItem;
    const int column = x / m_widthItem;
    if (row >= m_rows || column >= m_columns)
        return -1;
    // Items run down a column and then on to the next: with 5 rows and the first visible item 15,
    // row 2 of column 1 is 15 + 2 + 5 = 22. The strip below the last whole row was already turned
    // away above.
    const int index = m_firstVisible + row + column * m_rows;
    return index < Count() && index < m_firstVisible + m_visibleCount ? index : -1;
}

// --- painting -------------------------------------------------------------------

void TVelCustListBox::paintEvent(QPaintEvent* event) {
    Layout();
    QPainter p(this);
    if (!m_background.IsEmpty())
        TilePicture(p, m_background.Image(), event->rect());
    if (m_rows <= 0)
        return;
    p.setFont(font());
    p.setPen(ToQColor(FontColor()));
    const int last = std::min(Count(), m_firstVisible + m_visibleCount);
    int x = 0, y = 0;
    for (int i = m_firstVisible; i < last; ++i) {
        const QRect cell(x, y, m_widthItem, m_heightItem);
        if (m_style == lbStandard) {
            if (i == m_itemIndex)
                p.fillRect(cell, ToQColor(m_color));
            // The text may run past its cell to the right edge of the list instead of being cut at
            // the item width.
            p.drawText(QRect(x, y, std::max(width() - x, m_widthItem), m_heightItem),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_items[i]);
        } else if (OnDrawItem) {
            // The owner's changes to pen, font or clipping must not reach the next item. The
            // selection is not marked here, so the owner has to draw it.
            p.save();
            OnDrawItem(this, p, i, cell);
            p.restore();
        }
        y += m_heightItem;
        // A full column sends the next item to the top of the column on its right.
        if ((i - m_firstVisible + 1) % m_rows == 0) {
            y = 0;
            x += m_widthItem;
        }
    }
}

// --- mouse, keys, wheel -----------------------------------------------------------

void TVelCustListBox::RaiseChange() {
    if (OnChange)
        OnChange(this);
}

void TVelCustListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // A handler run by the base call may delete the list; the guarded pointer shows this before a
    // member is touched.
    QPointer<TVelCustListBox> self(this);
    TVelControl::MouseDown(button, shift, x, y);
    if (!self)
        return;
    const int index = ItemAt(x, y);
    if (index < 0)
        return;
    m_itemIndex = index;
    update();
    // Reported even when the item was already selected, unlike in MouseMove. It comes last, so
    // nothing of the list is used after the owner's handler.
    RaiseChange();
}

void TVelCustListBox::MouseMove(TShiftState shift, int x, int y) {
    QPointer<TVelCustListBox> self(this);
    TVelControl::MouseMove(shift, x, y);
    if (!self || m_rows <= 0 || !(shift.Left() || m_tracking))
        return;
    // Limits y to the top of the last whole row, so a drag below the list stays on that row: with
    // 6 rows of 15, y = 200 becomes 75, row 5.
    y = std::clamp(y, 0, (m_rows - 1) * m_heightItem);
    x = std::clamp(x, 0, width());
    const int index = y / m_heightItem + m_firstVisible + (x / m_widthItem) * m_rows;
    if (index >= Count())
        return;
    // Never an item outside the view: dragging past the items selects the
    // last one shown.
    const int lastShown = std::min(Count(), m_firstVisible + m_visibleCount) - 1;
    const int chosen = std::clamp(index, m_firstVisible, std::max(m_firstVisible, lastShown));
    if (chosen == m_itemIndex)
        return;
    m_itemIndex = chosen;
    update();
    RaiseChange();
}

void TVelCustListBox::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    // Dialog keys belong to the form.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
        key == Qt::Key_Escape || key == Qt::Key_Cancel || key == Qt::Key_Execute) {
        // Ignoring the event passes it on to the parent; OnKeyDown does not see these keys.
        event->ignore();
        return;
    }
    QPointer<TVelCustListBox> self(this);
    if (OnKeyDown)
        OnKeyDown(this, key, event->modifiers());
    if (!self)
        return;
    event->accept();
    if (Count() == 0)
        return;
    int index = m_itemIndex;
    switch (key) {
    // A page moves one item less than is shown, so with 6 visible PageDown goes from 0 to 5 and
    // then to 10.
    case Qt::Key_PageUp: index += 1 - m_visibleCount; break;
    case Qt::Key_PageDown: index += m_visibleCount - 1; break;
    // Left and Right step by one column's worth of items, which in a one-column list is a whole
    // view.
    case Qt::Key_Left: index -= m_rows; break;
    case Qt::Key_Up: index -= 1; break;
    case Qt::Key_Right: index += m_rows; break;
    case Qt::Key_Down: index += 1; break;
    default: return;
    }
    index = std::clamp(index, 0, Count() - 1);
    ScrollIntoView(index);
    const bool changed = index != m_itemIndex;
    m_itemIndex = index;
    update();
    setFocus();
    if (changed)
        RaiseChange();
}

void TVelCustListBox::wheelEvent(QWheelEvent* event) {
    // Accepted even when nothing scrolls, so that the parent does not scroll in its place.
    event->accept();
    const int notches = m_wheel.Take(event);
    // A list that shows all its items does not scroll.
    if (notches == 0 || m_scroller->isHidden())
        return;
    m_scroller->SetPosition(m_scroller->Position() + notches * m_scroller->Step());
    update();
}
