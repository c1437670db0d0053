#pragma once
// Records what the program's sound player plays: while a recorder lives, the
// player plays from a folder whose list names the given sounds (each a file of
// its own) into the recorder instead of the audio output. The player's folder
// and output are put back afterwards.

#include "TestFolder.h"

#include "foundation/lib_Sounds.h"

#include <QFileInfo>
#include <QStringList>

class SoundRecorder {
public:
    explicit SoundRecorder(const QStringList& names) : m_oldFolder(SoundPlayer().Folder()) {
        QByteArray list;
        for (const QString& name : names) {
            list += (name + QLatin1Char('=') + name + QStringLiteral(".wav\r\n")).toUtf8();
            m_folder.write(name + QStringLiteral(".wav"), "RIFF");
        }
        m_folder.write(QStringLiteral("sounds_list.txt"), list);
        SoundPlayer().SetFolder(m_folder.path());
        SoundPlayer().SetOutput(std::make_unique<Output>(m_played));
    }
    ~SoundRecorder() {
        SoundPlayer().SetOutput(CreateSystemSoundOutput());
        SoundPlayer().SetFolder(m_oldFolder);
    }
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    // The names of the sounds played so far, in order.
    const QStringList& Played() const { return m_played; }
    void Clear() { m_played.clear(); }

private:
    class Output final : public TSoundOutput {
    public:
        explicit Output(QStringList& played) : m_played(played) {}
        void Play(const QString& path) override { m_played << QFileInfo(path).completeBaseName(); }
        void PlayAndWait(const QString& path) override { Play(path); }
        void Stop() override {}

    private:
        QStringList& m_played;
    };

    TestFolder m_folder;
    QString m_oldFolder;
    QStringList m_played;
};
