#pragma once
// Answers the messages a test makes the program show in its message window:
// while a catcher lives, every message window that opens is recorded (title
// and text) and closed with its close button, so that the code that waits for
// it goes on. The program's message window is registered while none is.

#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/Base1.h"
#include "foundation/controls/MessageWindow.h"

#include <QApplication>
#include <QTimer>

#include <vector>

class MessageBoxCatcher {
public:
    struct Box {
        QString title;
        QString text;
    };

    MessageBoxCatcher() {
        if (!TMessageBox::Instance().HasWindowClass()) {
            RegisterMessageWindowClass<TMessageWindow>();
            m_registered = true;
        }
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start();
    }
    ~MessageBoxCatcher() {
        if (m_registered)
            RegisterMessageWindowClass(TMessageWindowFactory());
    }
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    const std::vector<Box>& Boxes() const { return m_boxes; }
    size_t Count() const { return m_boxes.size(); }
    const Box& Last() const { return m_boxes.back(); }

private:
    void Answer() {
        TMessageWindowBase1* window = OpenMessageWindow();
        if (!window || !window->isVisible())
            return;
        const auto* label = window->findChild<TVelElHTMLLabel*>(QStringLiteral("text_label"));
        m_boxes.push_back({window->windowTitle(), label ? label->Caption() : QString()});
        CloseMessageWindow();
    }

    QTimer m_timer;
    std::vector<Box> m_boxes;
    bool m_registered = false;
};
