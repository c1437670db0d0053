#pragma once
// The view of an inscription element. It draws the text through the
// element's calculator at the view's resolution over whatever lies below it,
// outlines the selected text by inverting a thin line around it, shows a
// blinking caret while it has the keyboard focus and, like the picture view,
// a dashed frame while its element is highlighted.
//
// The caret is the view's own: 2 pixels wide, as high as the font at the caret,
// blinking at the desktop's rate. Text that an input method composes (dead
// keys, compose sequences) arrives as typed characters.
//
// The selection runs in reading order from an anchor, the point where it
// started, to the point the mouse or the caret reached.
//
// GUI thread only.

#include "ElementView.h"

#include "platform/Geometry.h"

#include <QTimer>

class TInscriptionElement;

class TInscriptionView : public TElementView {
    Q_OBJECT
public:
    explicit TInscriptionView(QWidget* parent = nullptr);

    TInscriptionElement* InscriptionElement() const;

    // The caret to the character nearest the point; a selection is dropped.
    void PlaceCaretAtPoint(int x, int y);
    // The same, keeping the selection.
    void MoveCaretToPoint(int x, int y);
    // A selection starts at the point (and the line under it).
    void BeginSelection(int x, int y);
    // The selection runs from the anchor to the point in reading order.
    void ExtendSelection(int x, int y);

    // The caret: shown while the view has the focus, where it stands and how high.
    bool CaretShown() const { return m_caretShown; }
    QRect CaretRect() const { return m_caret; }
    // Moves the caret to the element's caret position, its height following
    // the font there.
    void UpdateCaret();

    void Highlight(const NElementViewFrame& frame);
    bool Highlighted() const { return m_highlight.On(); }

    // The lines of the selection outline, in view pixels: every pixel they
    // cover is inverted.
    QRegion SelectionOutline();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    void ShowCaret();
    void HideCaret();
    void DropSelection();

    TViewHighlight m_highlight;
    bool m_caretShown = false;
    bool m_caretOn = true; // the blink's phase
    QRect m_caret;
    QTimer m_blink;
    TPoint m_anchor;
    int m_anchorLine = 0;
};

class TInscriptionRecepient : public TElementViewRecepient {
public:
    using TElementViewRecepient::TElementViewRecepient;
    void Notify(Notification& notification) override;
};

// The creator registered for "TInscriptionElement".
TElementView* CreateInscriptionView(TElement* element, QWidget* parent, int ppi);

// The width of the caret in pixels.
constexpr int kCaretWidth = 2;
