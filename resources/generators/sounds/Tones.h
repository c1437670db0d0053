#pragma once
// The program's sound voices, synthesised: short, soft tones with a gentle
// attack and release. Every voice is rendered at one loudness.

#include <cstdint>
#include <vector>

enum class Voice {
    Click,      // a button
    Next,       // a rising pair: on to the next panel or picture
    Back,       // a falling pair: back to the previous one
    Close,      // a lower falling pair: a window or message closes
    Bell,       // a message or notice
    StartChord, // the program starts
    EndChord,   // the program ends
};

constexpr int kSampleRate = 44100;

// The voice as 16-bit mono samples at kSampleRate, its loudness (RMS) at the
// level every voice shares.
std::vector<std::int16_t> RenderVoice(Voice voice);
