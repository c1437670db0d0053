#pragma once
// The program's sounds. Almost every button plays a short sound, named by the
// panel that plays it ("WAVE_INTRO", "WAVE_01__NEXT_BUTTON" ...). The one
// process-wide player maps the name to a wave file through the list file
// "sounds_list.txt" of its sounds folder (NAME=file lines, the file a plain
// name inside that folder) and plays it, unless the user switched sounds off.
//
// Nothing fails visibly: a missing folder, list file, name or wave file, and a
// machine without an audio output, all give silence.
//
// The "Sounds" and "Music" switches are kept as Booleans under the player's
// registry key (current user), written only once a key has been set. Every
// sound plays by the sounds switch alone; the music switch is kept for the
// settings, and switching it off stops the sound that is playing.
//
// GUI thread only.

#include "foundation/files/StringList.h"

#include <QString>

#include <memory>

// Where the player's sounds go: the system's audio output in the program, a
// recorder in tests.
class TSoundOutput {
public:
    virtual ~TSoundOutput() = default;
    // Starts playing the wave file and returns at once; a sound still playing
    // is cut off by the new one.
    virtual void Play(const QString& path) = 0;
    // Plays the wave file and returns when it has ended.
    virtual void PlayAndWait(const QString& path) = 0;
    // Stops the sound that is playing, if any.
    virtual void Stop() = 0;
};

// The system's audio output (Qt Multimedia). Silent while the machine has no
// audio output device.
std::unique_ptr<TSoundOutput> CreateSystemSoundOutput();

class TSoundPlayer {
public:
    // Sounds and music on, no registry key, an empty list, the program's
    // folder as sounds folder, the system's audio output.
    TSoundPlayer();
    // The same with another output (tests).
    explicit TSoundPlayer(std::unique_ptr<TSoundOutput> output);
    ~TSoundPlayer();

    TSoundPlayer(const TSoundPlayer&) = delete;
    TSoundPlayer& operator=(const TSoundPlayer&) = delete;

    // Makes a folder the sounds folder: empties the list, keeps the path with a
    // trailing "/" and reads the folder's "sounds_list.txt" when there is one
    // (a list that cannot be read leaves the list empty).
    void SetFolder(const QString& path);
    // The sounds folder, with a trailing "/" (empty when set to the empty path).
    QString Folder() const { return m_folder; }
    // The lines of the sound list.
    const TStringList& Sounds() const { return m_sounds; }

    // Keeps the registry key of the switches and reads "Sounds" and "Music"
    // from it (on when missing).
    void SetRegistryKey(const QString& key);
    QString RegistryKey() const { return m_registryKey; }

    // The switches; once a registry key is set, each change is written there.
    void SetSoundsOn(bool on);
    bool SoundsOn() const { return m_soundsOn; }
    void SetMusicOn(bool on);
    bool MusicOn() const { return m_musicOn; }

    // The wave file a sound name plays: the list's file for the name (names
    // compared without regard to letter case), found in the sounds folder
    // without regard to letter case. Empty when the name is not listed, the
    // listed file is no plain file name, or no such file is in the folder.
    QString WaveFile(const QString& name) const;

    // Starts playing the named sound and returns at once; nothing when sounds
    // are off or the sound has no wave file.
    void PlayWave(const QString& name);
    // Plays the named sound and returns when it has ended; returns at once when
    // sounds are off or the sound has no wave file.
    void PlayWaveAndWait(const QString& name);
    // Stops the sound that is playing, if any.
    void StopWave();

    // Replaces the output the sounds go to.
    void SetOutput(std::unique_ptr<TSoundOutput> output);

private:
    bool m_soundsOn = true;
    bool m_musicOn = true;
    QString m_registryKey;
    TStringList m_sounds;
    QString m_folder;
    std::unique_ptr<TSoundOutput> m_output;
};

// The one player of the process, made on first use.
TSoundPlayer& SoundPlayer();

// The one player's PlayWave, PlayWaveAndWait and StopWave.
void PlayWave(const QString& name);
void PlayWaveAndWait(const QString& name);
void StopWave();
