#pragma once
// Writing 16-bit PCM wave files.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// The bytes of a RIFF wave file holding the samples as 16-bit mono PCM.
QByteArray WaveFileBytes(const std::vector<std::int16_t>& samples, int sampleRate);

// Writes the bytes to the file whole or not at all; false when that fails.
bool WriteWholeFile(const QString& path, const QByteArray& bytes);
