#pragma once
// TAnimationForButton: plays numbered skin pictures (prefix + "1" ...
// prefix + count) on a picture button, one after the other in a loop, as the
// lamps of the message window do. A frame the skin lacks is left out, so a
// missing picture never keeps a window from showing; without any frame the
// animation does nothing.

#include "SkinPicture.h"
#include "foundation/OwnedObject.h"

#include <QPointer>
#include <QString>

#include <vector>

class QTimer;
class TVelImgBtn;

class TAnimationForButton {
public:
    // Fails (Exception) when frameCount is 0 or less.
    TAnimationForButton(TVelImgBtn* button, const QString& prefix, int frameCount);
    ~TAnimationForButton();
    TAnimationForButton(const TAnimationForButton&) = delete;
    TAnimationForButton& operator=(const TAnimationForButton&) = delete;

    int Interval() const { return m_interval; }
    void SetInterval(int milliseconds);
    // Starts from the first frame.
    void Start();
    // Stops; the frame shown stays.
    void Stop();
    bool Running() const;

    // Frames found in the skin.
    int FrameCount() const { return int(m_frames.size()); }
    // Index of the next frame to show.
    int FrameIndex() const { return m_index; }

    // Shows the next frame at once (what each tick of the timer does).
    void Tick();

private:
    QPointer<TVelImgBtn> m_button;
    std::vector<TPicture> m_frames;
    TOwnedObject<QTimer> m_timer; // a child of the button, freed by the animation
    int m_interval = 150;
    int m_index = 0;
};
