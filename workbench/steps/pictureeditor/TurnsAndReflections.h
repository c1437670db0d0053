#pragma once
// Turns and mirrors of a picture: a quarter turn either way, which swaps the
// element's sides, and the two mirror images. Each rewrites the picture
// files, so each records a state of the whole card first.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"

class TVelHorzSizableImgBtn;
class TVelImgBtn;

class TStep3TurnsAndReflectionsPanel : public TFilm {
    Q_OBJECT
public:
    explicit TStep3TurnsAndReflectionsPanel(QWidget* owner = nullptr);

    void UpdateFilm() override;

    TVelImgBtn* TurnLeftButton() const { return m_turnLeft; }
    TVelImgBtn* TurnRightButton() const { return m_turnRight; }
    TVelHorzSizableImgBtn* MirrorHorizontalButton() const { return m_mirrorHorizontal; }
    TVelHorzSizableImgBtn* MirrorVerticalButton() const { return m_mirrorVertical; }

private:
    TVelImgBtn* m_turnLeft = nullptr;
    TVelImgBtn* m_turnRight = nullptr;
    TVelHorzSizableImgBtn* m_mirrorHorizontal = nullptr;
    TVelHorzSizableImgBtn* m_mirrorVertical = nullptr;
};

void OpenTurnsAndReflectionsFilm();

// The current picture turned a quarter to the left: one card state "Turn
// image 90° to the left", the frame hidden around the turn. For the film's
// button and the benchmarks.
void TurnCurrentPictureLeft();
