// Writes the program's sounds into a folder: one wave file per sound name and
// "sounds_list.txt", the NAME=file list by which the sound player finds them.
//
// Usage: brindle_sound_generator <sounds folder>

#include "SoundTable.h"
#include "Tones.h"
#include "WaveFile.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <map>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <sounds folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 1;
    }

    std::map<Voice, QByteArray> rendered;
    QByteArray list;
    for (const SoundEntry& sound : kSounds) {
        auto found = rendered.find(sound.voice);
        if (found == rendered.end())
            found = rendered.emplace(sound.voice, WaveFileBytes(RenderVoice(sound.voice), kSampleRate)).first;
        const QString name = QString::fromLatin1(sound.name);
        const QString file = name.toLower() + QStringLiteral(".wav");
        if (!WriteWholeFile(folder + QLatin1Char('/') + file, found->second)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        list += (name + QLatin1Char('=') + file).toUtf8() + "\r\n";
    }
    // The list last: the build takes it as the sign that all sounds are written.
    if (!WriteWholeFile(folder + QStringLiteral("/sounds_list.txt"), list)) {
        std::fprintf(stderr, "cannot write sounds_list.txt\n");
        return 1;
    }
    return 0;
}
