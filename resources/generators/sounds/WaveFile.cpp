/*
 * Builds a complete wave file in memory, a 44-byte header followed by the samples, and separately
 * puts such bytes on disk in one step. The header fields have no names in the file, so the order
 * of the appends is the format.
 */
#include "WaveFile.h"

#include <QSaveFile>

namespace {

// Lowest byte first on every host, as RIFF demands: 5292 (0x14AC) becomes AC 14 00 00.
void appendU32(QByteArray& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

void appendU16(QByteArray& out, std::uint16_t value) {
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

} // namespace

QByteArray WaveFileBytes(const std::vector<std::int16_t>& samples, int sampleRate) {
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bitsPerSample = 16;
    constexpr std::uint16_t blockAlign = channels * bitsPerSample / 8;
    const auto dataBytes = std::uint32_t(samples.size() * blockAlign);

    QByteArray out;
    out.reserve(int(44 + dataBytes));
    out.append("RIFF", 4);
    // Counts what follows this field: 36 header bytes plus the data. A 60 ms sound at 44100 Hz has
    // 2646 samples, so 5292 data bytes and 5328 here.
    appendU32(out, 36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    appendU32(out, 16);
    appendU16(out, 1); // PCM
    appendU16(out, channels);
    appendU32(out, std::uint32_t(sampleRate));
    appendU32(out, std::uint32_t(sampleRate) * blockAlign);
    appendU16(out, blockAlign);
    appendU16(out, bitsPerSample);
    out.append("data", 4);
    appendU32(out, dataBytes);
    for (std::int16_t sample : samples)
        appendU16(out, std::uint16_t(sample));
    return out;
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile writes to a temporary file, so a short write leaves an existing target untouched.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
