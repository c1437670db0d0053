/*
 * Ties each sound name to a voice as plain data, which the generator's main function walks from
 * top to bottom. A voice is rendered when a row first asks for it, and later rows with the same
 * voice reuse those bytes. Each row then yields one wave file and one NAME=file line in the list,
 * so a new name for an existing voice needs only a new row.
 */
#pragma once
// Every sound name the program's panels play, with the voice it sounds with.

#include "Tones.h"

struct SoundEntry {
    // Must stay unique even when case is ignored, because its lower-case form becomes the file
    // name: WAVE_02__EXIT is written to wave_02__exit.wav, and another row with the same form
    // would overwrite that file.
    const char* name;
    // A new voice needs a case in shapeOf and a place in the loop of sharedRms, or its peak is not
    // counted when the common level is set.
    Voice voice;
};

inline constexpr SoundEntry kSounds[] = {
    // The program starts and ends.
    {"WAVE_INTRO", Voice::StartChord},
    {"WAVE_02__EXIT", Voice::EndChord},

    // On and back.
    {"WAVE_01__START_BUTTON", Voice::Next},
    {"WAVE_01__NEXT_BUTTON", Voice::Next},
    {"WAVE_01__LAST_WORK_BUTTON", Voice::Next},
    {"WAVE_02__OPEN_WORK_BUTTON", Voice::Next},
    {"WAVE_01__PREV_BUTTON", Voice::Back},
    {"WAVE_02__RETURN_BUTTON", Voice::Back},

    // Closing.
    {"WAVE_MESSAGE_BOX__CANDLE_BUTTON", Voice::Close},
    {"WAVE_01_0_17__CANDLE_BUTTON", Voice::Close},
    {"WAVE_02__CLOSE_HELP", Voice::Close},
    {"WAVE_01__MINIMIZE_BUTTON", Voice::Close},

    // A notice: nothing to show help for.
    {"WAVE_02__NOHELP", Voice::Bell},

    // Buttons.
    {"WAVE_02__COMMON_BUTTON", Voice::Click},
    {"WAVE_02__ABOUT", Voice::Click},
    {"WAVE_02__RECYCLEBIN", Voice::Click},
    {"WAVE_01__TUTORIAL_BUTTON", Voice::Click},
    {"WAVE_01__STEP1_BUTTON", Voice::Click},
    {"WAVE_01__STEP2_BUTTON", Voice::Click},
    {"WAVE_01__STEP3_BUTTON", Voice::Click},
    {"WAVE_01__STEP5_BUTTON", Voice::Click},
    {"WAVE_01__STEP6_BUTTON", Voice::Click},
    {"WAVE_01_0_16__SETTINGS_BUTTON", Voice::Click},
    {"WAVE_01_3__INSERT_TEXT_BUTTON", Voice::Click},
    {"WAVE_01_3__PICKER_UP", Voice::Click},
    {"WAVE_01_3_0_3__OPEN_COLOR2", Voice::Click},
    {"WAVE_01_3_0_3__PICKER_BUTTON", Voice::Click},
    {"WAVE_01_3_0_3_1__PICKER_BUTTON", Voice::Click},
    {"WAVE_01_3_1__SELECT_COLOR_BUTTON", Voice::Click},
    {"WAVE_01_3_1__SELECT_FONT_BUTTON", Voice::Click},
    {"WAVE_01_3_1_1_1__SELECT_COLOR_BUTTON", Voice::Click},
    {"WAVE_01_3_2__REPLACE_IMAGE_BUTTON", Voice::Click},
    {"WAVE_01_3_2__OPEN_PICTURE_EDITOR", Voice::Click},
    {"WAVE_01_3_2_2__OPEN_WORK_WITH_COLORS", Voice::Click},
    {"WAVE_01_3_2_2__OPEN_SHADOWS_AND_RELIEF", Voice::Click},
    {"WAVE_01_3_2_2__OPEN_FORM", Voice::Click},
    {"WAVE_01_3_2_2__OPEN_TURNS_AND_REFLECTIONS", Voice::Click},
    {"WAVE_01_3_2_2__OPEN_CROP", Voice::Click},
    {"WAVE_01_3_2_2__OPEN_TILE_FILL", Voice::Click},
    {"WAVE_01_3_2_3__SELECT_FILL_COLOR_BUTTON", Voice::Click},
    {"WAVE_01_3_2_3__SELECT_HIDDEN_COLOR_BUTTON", Voice::Click},
    {"WAVE_01_3_2_4__TURN_LEFT_BUTTON", Voice::Click},
    {"WAVE_01_3_2_4__TURN_RIGHT_BUTTON", Voice::Click},
    {"WAVE_01_3_2_5__TILE_FILL_BUTTON", Voice::Click},
    {"WAVE_01_3_2_6__SELECT_FORM", Voice::Click},
    {"WAVE_01_3_2_7__SELECT_SHADOW_COLOR", Voice::Click},
};
