// The sounds the build writes into the shipped storage beside the program.

#include "foundation/files/br_StorageFolders.h"
#include "foundation/lib_Sounds.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

QString soundsFolder() {
    return GetShippedStorageRoot() + QStringLiteral("/Sounds");
}

struct Wave {
    QString problem; // empty when the file is a 16-bit PCM wave file
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    // Samples of every channel lie interleaved, so the count is divided by channels as well as by
    // rate: 8820 samples in 2 channels at 44100 Hz last 100 ms. Needs nonzero channels and rate,
    // which readWave() ensures before it returns a wave without a problem.
    double durationMs() const { return 1000.0 * double(samples.size()) / channels / sampleRate; }
    // Full scale is 1.0, reached exactly by -32768; a sample of 16384 gives 0.5.
    double peak() const {
        double peak = 0;
        for (std::int16_t s : samples)
            peak = std::max(peak, std::abs(s / 32768.0));
        return peak;
    }
    // Pools the samples of all channels. With no samples it would divide by zero, so call it only
    // on a wave readWave() accepted.
    double rms() const {
        double sum = 0;
        for (std::int16_t s : samples)
            sum += (s / 32768.0) * (s / 32768.0);
        return std::sqrt(sum / double(samples.size()));
    }
    // The largest sample among the first or last milliseconds.
    double edge(double ms, bool atEnd) const {
        // The count is cut down to whole samples: at 44100 Hz mono, 0.03 ms is 1.323, so 1 sample,
        // and 0.5 ms is 22. The minimum keeps a short wave from being read past its end.
        const size_t count = std::min(samples.size(), size_t(ms * sampleRate * channels / 1000.0));
        double peak = 0;
        for (size_t i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(samples[atEnd ? samples.size() - 1 - i : i] / 32768.0));
        return peak;
    }
};

// Takes an amplitude, hence the factor 20: 0.5 is about -6 dB. Silence gives minus infinity, which
// fails the lower bound on the peak below.
double dB(double level) {
    return 20 * std::log10(level);
}

// Starts from a fresh Wave, so a failure never carries samples read before it.
Wave failed(const QString& problem) {
    Wave wave;
    wave.problem = problem;
    return wave;
}

// Reads a RIFF wave file chunk by chunk.
Wave readWave(const QString& path) {
    Wave wave;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("cannot be read"));
    const QByteArray bytes = file.readAll();
    // Byte by byte: the compiler cannot tell a read through constData() from
    // one past the shared empty array, and warns under the sanitizers.
    const auto u16 = [&](qsizetype at) { return quint16(quint8(bytes.at(at)) | quint8(bytes.at(at + 1)) << 8); };
    const auto u32 = [&](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
    // The size test comes first because u32(4) below needs these bytes to exist.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return failed(QStringLiteral("no RIFF WAVE header"));
    // The stored size leaves out the 8 bytes of the RIFF mark and of the size field itself.
    if (u32(4) != quint32(bytes.size() - 8))
        return failed(QStringLiteral("RIFF size does not match the file"));
    bool haveFormat = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(at + 4);
        if (at + 8 + size > bytes.size())
            return failed(QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id)));
        if (id == "fmt ") {
            // The size is tested first, so the fields up to at + 23 are known to lie inside this
            // chunk.
            if (size < 16 || u16(at + 8) != 1 || u16(at + 22) != 16)
                return failed(QStringLiteral("not 16-bit PCM"));
            wave.channels = u16(at + 10);
            wave.sampleRate = int(u32(at + 12));
            // Both fields follow from the others: 44100 Hz mono needs a block of 2 bytes and 88200
            // bytes a second. Zero channels would pass here with zeros in both and are refused
            // after the loop.
            if (u16(at + 20) != 2 * wave.channels || u32(at + 16) != quint32(wave.sampleRate * 2 * wave.channels))
                return failed(QStringLiteral("block size or byte rate wrong"));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return failed(QStringLiteral("data before format"));
            for (qsizetype i = 0; i + 1 < size; i += 2)
                wave.samples.push_back(std::int16_t(u16(at + 8 + i)));
        }
        // Chunks start at even offsets: one of 5 bytes is followed by a padding byte, so the step
        // is 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || wave.samples.empty() || wave.channels < 1 || wave.sampleRate < 8000)
        return failed(QStringLiteral("no format or no samples"));
    return wave;
}

} // namespace

TEST(SoundFiles, EveryListedSoundIsAShortQuietWaveWithSoftEdgesAtOneLoudness) {
    TSoundPlayer player(nullptr);
    player.SetFolder(soundsFolder());
    const TStringList& list = player.Sounds();
    // An empty list would let the loop below pass without checking a sound.
    ASSERT_GT(list.Count(), 0) << "no sounds_list.txt in " << qPrintable(soundsFolder());

    // Started at opposite ends of the scale, so the first wave replaces both.
    double quietest = 1, loudest = 0;
    for (const QString& line : list.Lines()) {
        const QString name = line.section(QLatin1Char('='), 0, 0);
        SCOPED_TRACE(qPrintable(line));
        ASSERT_TRUE(name.startsWith(QStringLiteral("WAVE_")));
        const QString path = player.WaveFile(name);
        ASSERT_FALSE(path.isEmpty());
        const Wave wave = readWave(path);
        // Must stop here on a problem: the measurements below divide by channels, rate and sample
        // count.
        ASSERT_TRUE(wave.problem.isEmpty()) << qPrintable(wave.problem);

        EXPECT_GE(wave.durationMs(), 50);
        EXPECT_LE(wave.durationMs(), 250);
        // Quiet: well below full scale, yet audible.
        EXPECT_LE(dB(wave.peak()), -6.0);
        EXPECT_GE(dB(wave.peak()), -20.0);
        // A gentle attack and release: no click at either end.
        EXPECT_LT(wave.edge(0.03, false), 0.01 * wave.peak());
        EXPECT_LT(wave.edge(0.03, true), 0.01 * wave.peak());
        // The wider window allows a tenth of the peak where the narrow one allows a hundredth:
        // with a peak of 0.5, 0.05 against 0.005. Together they ask for a ramp instead of a single
        // silent sample.
        EXPECT_LT(wave.edge(0.5, false), 0.1 * wave.peak());
        EXPECT_LT(wave.edge(0.5, true), 0.1 * wave.peak());
        quietest = std::min(quietest, wave.rms());
        loudest = std::max(loudest, wave.rms());
    }
    // A difference of levels is a ratio: RMS values of 0.100 and 0.105 are 0.42 dB apart and pass,
    // 0.100 and 0.107 are 0.59 dB apart and fail.
    EXPECT_LT(dB(loudest) - dB(quietest), 0.5) << "the sounds differ in loudness";
}

// WaveFile() gives an empty path both for an unlisted name and for a listed file that is absent,
// so this checks the list and the files together.
TEST(SoundFiles, TheSoundsTheProgramReliesOnAreListed) {
    TSoundPlayer player(nullptr);
    player.SetFolder(soundsFolder());
    for (const char* name : {"WAVE_INTRO", "WAVE_02__EXIT", "WAVE_MESSAGE_BOX__CANDLE_BUTTON",
                             "WAVE_01__NEXT_BUTTON", "WAVE_02__RETURN_BUTTON", "WAVE_02__COMMON_BUTTON"})
        EXPECT_FALSE(player.WaveFile(QString::fromLatin1(name)).isEmpty()) << name;
}
