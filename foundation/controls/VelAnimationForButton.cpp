/*
 * Plays a list of pictures on a button by timer. The constructor loads the frames and makes the
 * timer without starting it; Start rewinds and runs it, and each timeout calls Tick, which shows
 * the frame at m_index and moves the index on. The button is held through a QPointer, so Tick does
 * nothing once the button is gone.
 */
#include "VelAnimationForButton.h"

#include "VelImgBtn.h"
#include "VelResourceStorage.h"
#include "platform/Errors.h"
#include "resources/strings/SkinStrings.h"

#include <QTimer>

TAnimationForButton::TAnimationForButton(TVelImgBtn* button, const QString& prefix, int frameCount)
    : m_button(button) {
    if (frameCount <= 0)
        throw Exception(sAnimationWithoutFrames());
    for (int i = 1; i <= frameCount; ++i) {
        // Indexes follow the pictures found, not their numbers: of three with number 2 missing,
        // index 1 shows picture 3.
        TPicture frame = LoadResourcePicture(prefix + QString::number(i));
        if (!frame.IsEmpty())
            m_frames.push_back(std::move(frame));
    }
    auto* timer = new QTimer(button);
    timer->setInterval(m_interval);
    QObject::connect(timer, &QTimer::timeout, timer, [this] { Tick(); });
    m_timer.Reset(timer);
}

TAnimationForButton::~TAnimationForButton() = default;

void TAnimationForButton::SetInterval(int milliseconds) {
    m_interval = milliseconds;
    if (m_timer)
        m_timer->setInterval(milliseconds);
}

void TAnimationForButton::Start() {
    m_index = 0;
    if (!m_timer || m_frames.empty())
        return;
    m_timer->setInterval(m_interval);
    m_timer->start();
}

void TAnimationForButton::Stop() {
    if (m_timer)
        m_timer->stop();
}

bool TAnimationForButton::Running() const { return m_timer && m_timer->isActive(); }

void TAnimationForButton::Tick() {
    if (!m_button || m_frames.empty())
        return;
    m_index %= int(m_frames.size());
    m_button->SetPic(m_frames[size_t(m_index)]);
    if (m_button->isVisible())
        m_button->repaint();
    m_index = (m_index + 1) % int(m_frames.size());
}
