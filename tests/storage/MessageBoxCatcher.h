#pragma once
// Answers the plain message boxes a test makes the program show: while a
// catcher lives, every message box that opens is recorded (title and text) and
// closed with its OK button, so that the code that opened it goes on.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <vector>

class MessageBoxCatcher {
public:
    struct Box {
        QString title;
        QString text;
    };

    MessageBoxCatcher() {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start();
    }

    const std::vector<Box>& Boxes() const { return m_boxes; }
    size_t Count() const { return m_boxes.size(); }
    const Box& Last() const { return m_boxes.back(); }

private:
    void Answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        m_boxes.push_back({box->windowTitle(), box->text()});
        box->done(QMessageBox::Ok);
    }

    QTimer m_timer;
    std::vector<Box> m_boxes;
};
