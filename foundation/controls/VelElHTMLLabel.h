#pragma once
// TVelElHTMLLabel: the program's label. Its caption is plain text (CR LF and
// CR are line breaks, "&" and "<" are shown as they are), or simple HTML when
// IsHTML is set. It may wrap, size itself to its text, keep margins on the
// left and right, and hand its mouse to the control it labels (FocusControl),
// so that a click on the label beside a switch presses the switch.

#include "VelControl.h"

#include <QPointer>

class QEnterEvent;

class TVelElHTMLLabel : public TVelControl {
    Q_OBJECT
public:
    explicit TVelElHTMLLabel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    bool IsHTML() const { return m_isHTML; }
    void SetIsHTML(bool value);

    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);
    // With AutoSize the label takes the size of its text (with WordWrap: keeps
    // its width and takes the height of the wrapped text).
    void SetAutoSize(bool value) override;

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    TTextLayout Layout() const { return m_layout; }
    void SetLayout(TTextLayout value);

    // Transparent (the default) shows what lies behind; otherwise Color fills it.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    TColor Color() const { return m_color; }
    void SetColor(TColor colour);

    int MarginLeft() const { return m_marginLeft; }
    void SetMarginLeft(int value);
    int MarginRight() const { return m_marginRight; }
    void SetMarginRight(int value);

    QWidget* FocusControl() const { return m_focusControl; }
    void SetFocusControl(QWidget* control) { m_focusControl = control; }

    // The text as drawn (plain text with line breaks as "\n").
    QString DisplayText() const;
    // Size of the text for a width (the wrapping width when WordWrap is on).
    QSize TextSize(int width) const;

    // Fits the size to the text when AutoSize is on.
    void AdjustBounds();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int TextFlags() const;
    void Forward(QMouseEvent* event);

    QString m_caption;
    bool m_isHTML = false;
    bool m_wordWrap = false;
    TAlignment m_alignment = taLeftJustify;
    TTextLayout m_layout = tlTop;
    bool m_transparent = true;
    TColor m_color = clWhite;
    int m_marginLeft = 0;
    int m_marginRight = 0;
    QPointer<QWidget> m_focusControl;
};
