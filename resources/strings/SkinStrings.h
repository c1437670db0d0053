#pragma once
// Texts of the skinned controls.

#include "StringTable.h"

// An animation of a picture button was asked for with no frames.
inline QString sAnimationWithoutFrames() {
    return BR_TEXT("Нулевого количества кадров анимированной картинки быть не может");
}
