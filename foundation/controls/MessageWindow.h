#pragma once
// TMessageWindow: the program's message box window: the message frame with
// the message's text (plain text, wrapped; CR LF breaks a line). It is moved
// by any part of its frame, the bottom one included, and is never resized by
// hand: its height follows its text.
//
// Component added (objectName): text_label.

#include "MessageWindowBase.h"

class TMessageWindow : public TMessageWindowBase {
    Q_OBJECT
public:
    // Builds the window, attaches its handlers and starts its lamps.
    explicit TMessageWindow(QWidget* owner = nullptr);

    // The frame's handlers; the bottom frame moves the window instead of sizing it.
    void AttachHandlers() override;

    TVelElHTMLLabel* TextLabel() const { return m_textLabel; }

private:
    TVelElHTMLLabel* m_textLabel;
};
