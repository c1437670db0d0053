#include "Tones.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Every voice's loudness: its RMS level over the whole sound.
const double kTargetRms = std::pow(10.0, -26.0 / 20.0);
// No voice peaks above this level; the shared loudness is lowered when one would.
const double kPeakCap = std::pow(10.0, -9.0 / 20.0);

struct Partial {
    double ratio;    // frequency as a multiple of the note's
    double level;    // amplitude relative to the fundamental
    double decayMs;  // time constant of its exponential decay (0: none)
};

struct Note {
    double startMs;
    double lengthMs;
    double frequency;
    double level;
};

struct VoiceShape {
    double lengthMs;
    double attackMs;  // raised-cosine rise of every note
    double releaseMs; // raised-cosine fall at the end of every note
    std::vector<Partial> partials;
    std::vector<Note> notes;
};

// A warm tone: a sine with a little of its second and third harmonic.
std::vector<Partial> softTone(double decayMs) {
    return {{1.0, 1.0, decayMs}, {2.0, 0.16, decayMs * 0.6}, {3.0, 0.05, decayMs * 0.4}};
}

double noteFrequency(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Musical notes by their distance from A4.
constexpr int C5 = 3, E5 = 7, G5 = 10, A5 = 12, C6 = 15, E6 = 19, G4 = -2, B5 = 14;

VoiceShape shapeOf(Voice voice) {
    switch (voice) {
    case Voice::Click:
        return {60, 3, 20, softTone(14), {{0, 60, noteFrequency(E6), 1.0}}};
    case Voice::Next:
        return {170, 5, 30, softTone(70),
                {{0, 85, noteFrequency(E5), 0.9}, {75, 95, noteFrequency(B5), 1.0}}};
    case Voice::Back:
        return {170, 5, 30, softTone(70),
                {{0, 85, noteFrequency(B5), 1.0}, {75, 95, noteFrequency(E5), 0.9}}};
    case Voice::Close:
        return {180, 5, 35, softTone(70),
                {{0, 85, noteFrequency(G5), 1.0}, {80, 100, noteFrequency(C5), 0.9}}};
    case Voice::Bell:
        // A small bell: its partials are not quite harmonic and fade at
        // different speeds, the higher ones first.
        return {240, 4, 50,
                {{1.0, 1.0, 110}, {2.0, 0.45, 70}, {2.76, 0.28, 45}, {5.4, 0.10, 25}},
                {{0, 240, noteFrequency(C6), 1.0}}};
    case Voice::StartChord:
        // A major chord, its notes entering one after another from below.
        return {240, 8, 60, softTone(150),
                {{0, 240, noteFrequency(C5), 1.0},
                 {25, 215, noteFrequency(E5), 0.85},
                 {50, 190, noteFrequency(G5), 0.75},
                 {75, 165, noteFrequency(C6), 0.5}}};
    case Voice::EndChord:
        // The same chord closing downwards.
        return {240, 8, 60, softTone(150),
                {{0, 240, noteFrequency(C6), 0.5},
                 {25, 215, noteFrequency(G5), 0.75},
                 {50, 190, noteFrequency(E5), 0.85},
                 {75, 165, noteFrequency(G4), 1.0}}};
    }
    return {};
}

// A rise from 0 to 1 (or a fall from 1 to 0) shaped as half a cosine.
double raisedCosine(double position) {
    return 0.5 - 0.5 * std::cos(kPi * std::clamp(position, 0.0, 1.0));
}

std::vector<double> renderShape(const VoiceShape& shape) {
    const int length = int(std::lround(shape.lengthMs * kSampleRate / 1000.0));
    std::vector<double> samples(size_t(length), 0.0);
    for (const Note& note : shape.notes) {
        const int first = int(std::lround(note.startMs * kSampleRate / 1000.0));
        const int count = std::min(int(std::lround(note.lengthMs * kSampleRate / 1000.0)), length - first);
        for (int i = 0; i < count; ++i) {
            const double tMs = i * 1000.0 / kSampleRate;
            const double rise = raisedCosine(tMs / shape.attackMs);
            const double fall = raisedCosine((note.lengthMs - tMs) / shape.releaseMs);
            double value = 0;
            for (const Partial& p : shape.partials) {
                const double decay = p.decayMs > 0 ? std::exp(-tMs / p.decayMs) : 1.0;
                value += p.level * decay * std::sin(2 * kPi * note.frequency * p.ratio * tMs / 1000.0);
            }
            samples[size_t(first + i)] += note.level * rise * fall * value;
        }
    }
    return samples;
}

double rmsOf(const std::vector<double>& samples) {
    double sum = 0;
    for (double s : samples)
        sum += s * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

double peakOf(const std::vector<double>& samples) {
    double peak = 0;
    for (double s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

// The RMS level all voices share: the target, lowered where a voice with a
// high peak-to-RMS ratio would otherwise peak above the cap.
double sharedRms() {
    double level = kTargetRms;
    for (Voice voice : {Voice::Click, Voice::Next, Voice::Back, Voice::Close, Voice::Bell, Voice::StartChord,
                        Voice::EndChord}) {
        const std::vector<double> samples = renderShape(shapeOf(voice));
        const double crest = peakOf(samples) / rmsOf(samples);
        level = std::min(level, kPeakCap / crest);
    }
    return level;
}

} // namespace

std::vector<std::int16_t> RenderVoice(Voice voice) {
    static const double level = sharedRms();
    const std::vector<double> samples = renderShape(shapeOf(voice));
    const double gain = level / rmsOf(samples);
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (double s : samples)
        pcm.push_back(std::int16_t(std::clamp(std::lround(s * gain * 32767.0), -32768L, 32767L)));
    return pcm;
}
