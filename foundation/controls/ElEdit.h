#pragma once
// TElEdit: the program's one-line text field. Every character typed or pasted
// passes the key-press event (a filter may suppress or replace it), so number
// fields never take text their filter refuses. Editing keys (Backspace,
// Delete, arrows, Home, End) and shortcuts bypass the filter. It may show a
// background picture, so that it looks part of the skinned panel under it.

#include "ControlTypes.h"
#include "SkinPicture.h"
#include "platform/Color.h"

#include <QLineEdit>

class TElEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TElEdit(QWidget* parent = nullptr);

    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyDown;
    TNotifyEvent OnExit;   // the field lost the focus
    TNotifyEvent OnChange; // the text changed (by the user or by code)

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }

    // A picture drawn behind the text; an empty picture shows the field's own colour.
    const TPicture& Background() const { return m_background; }
    void SetBackground(const TPicture& picture);

    // A thin frame around the field.
    bool Border() const { return m_border; }
    void SetBorder(bool value);

    void SetBounds(int left, int top, int width, int height);

    // Types text as if each character were typed: each passes KeyPress.
    void TypeText(const QString& text);
    // Pastes the clipboard's text the same way.
    void PasteFiltered();

protected:
    // The field's own key-press handling; the base raises OnKeyPress.
    virtual void KeyPress(QChar& key);
    // Whether typed characters pass a filter (then pasted text is typed one
    // character at a time).
    virtual bool Filtering() const { return bool(OnKeyPress); }

    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    QString FilteredText(const QString& text);

    TPicture m_background;
    bool m_border = true;
};
