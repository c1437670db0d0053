#include "lib_Sounds.h"

#include "OwnedObject.h"
#include "foundation/files/lib_Files.h"
#include "foundation/files/lib_Registry.h"
#include "platform/Environment.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

const QString kListFile = QStringLiteral("sounds_list.txt");
const QString kSoundsValue = QStringLiteral("Sounds");
const QString kMusicValue = QStringLiteral("Music");

// Plays through one QSoundEffect on the default audio output, made when the
// first sound plays and made again when the default output changes. The effect
// is a child of the application object, so it never outlives it.
class SystemSoundOutput final : public TSoundOutput {
public:
    void Play(const QString& path) override {
        if (QSoundEffect* effect = prepare(path))
            effect->play();
    }

    void PlayAndWait(const QString& path) override {
        QSoundEffect* effect = prepare(path);
        if (!effect)
            return;
        // Wait on a local event loop (the effect loads and reports through it),
        // without user input, until the sound has started and ended, the file
        // fails to load, or the time a sound of this size can take has passed.
        QEventLoop loop;
        bool started = false;
        QObject::connect(effect, &QSoundEffect::playingChanged, &loop, [&] {
            if (effect->isPlaying())
                started = true;
            else if (started)
                loop.quit();
        });
        QObject::connect(effect, &QSoundEffect::statusChanged, &loop, [&] {
            if (effect->status() == QSoundEffect::Error)
                loop.quit();
        });
        QObject::connect(effect, &QObject::destroyed, &loop, &QEventLoop::quit);
        QTimer::singleShot(waitLimitMs(path), &loop, &QEventLoop::quit);
        effect->play();
        started = effect->isPlaying();
        if (effect->status() != QSoundEffect::Error)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    void Stop() override {
        if (m_effect)
            m_effect->stop();
    }

private:
    // The effect, stopped and pointed at the file; none without an
    // application object or an audio output device.
    QSoundEffect* prepare(const QString& path) {
        if (!QCoreApplication::instance())
            return nullptr;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return nullptr;
        if (!m_effect || m_effect->audioDevice() != device)
            m_effect.Reset(new QSoundEffect(device, QCoreApplication::instance()));
        m_effect->stop();
        const QUrl source = QUrl::fromLocalFile(path);
        if (m_effect->source() != source)
            m_effect->setSource(source);
        return m_effect.Get();
    }

    // Loading time plus the playing time of the file at the lowest rate a
    // wave file is likely to have (8 kHz, 8-bit mono), at most half a minute.
    static qint64 waitLimitMs(const QString& path) {
        const qint64 bytes = QFileInfo(path).size();
        return std::clamp<qint64>(2000 + bytes / 8, 2000, 30000);
    }

    TOwnedObject<QSoundEffect> m_effect;
};

} // namespace

std::unique_ptr<TSoundOutput> CreateSystemSoundOutput() {
    return std::make_unique<SystemSoundOutput>();
}

TSoundPlayer::TSoundPlayer() : TSoundPlayer(CreateSystemSoundOutput()) {}

TSoundPlayer::TSoundPlayer(std::unique_ptr<TSoundOutput> output) : m_output(std::move(output)) {
    SetFolder(Env::programFolder());
}

TSoundPlayer::~TSoundPlayer() = default;

void TSoundPlayer::SetFolder(const QString& path) {
    m_sounds.Clear();
    m_folder = AddTrailingBackslash(path);
    if (m_folder.isEmpty())
        return;
    const QString list = m_folder + kListFile;
    if (IsExistingFile(list))
        m_sounds = TStringList::LoadOrEmpty(list);
}

void TSoundPlayer::SetRegistryKey(const QString& key) {
    m_registryKey = key;
    m_soundsOn = ReadRegistryBool(RegistryRoot::CurrentUser, key, kSoundsValue, true);
    m_musicOn = ReadRegistryBool(RegistryRoot::CurrentUser, key, kMusicValue, true);
}

void TSoundPlayer::SetSoundsOn(bool on) {
    m_soundsOn = on;
    if (!m_registryKey.isEmpty())
        WriteRegistryBool(RegistryRoot::CurrentUser, m_registryKey, kSoundsValue, on);
}

void TSoundPlayer::SetMusicOn(bool on) {
    m_musicOn = on;
    if (!m_registryKey.isEmpty())
        WriteRegistryBool(RegistryRoot::CurrentUser, m_registryKey, kMusicValue, on);
    if (!on)
        StopWave();
}

QString TSoundPlayer::WaveFile(const QString& name) const {
    if (m_folder.isEmpty())
        return {};
    const QString file = m_sounds.Value(name).trimmed();
    // The list names files inside the sounds folder only.
    if (!IsPlainFileName(file))
        return {};
    if (IsExistingFile(m_folder + file))
        return m_folder + file;
    // The list and the files may disagree on letter case.
    const QStringList entries = QDir(m_folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(file, Qt::CaseInsensitive) == 0)
            return m_folder + entry;
    }
    return {};
}

void TSoundPlayer::PlayWave(const QString& name) {
    if (!m_soundsOn || !m_output)
        return;
    const QString path = WaveFile(name);
    if (!path.isEmpty())
        m_output->Play(path);
}

void TSoundPlayer::PlayWaveAndWait(const QString& name) {
    if (!m_soundsOn || !m_output)
        return;
    const QString path = WaveFile(name);
    if (!path.isEmpty())
        m_output->PlayAndWait(path);
}

void TSoundPlayer::StopWave() {
    if (m_output)
        m_output->Stop();
}

void TSoundPlayer::SetOutput(std::unique_ptr<TSoundOutput> output) {
    if (m_output)
        m_output->Stop();
    m_output = std::move(output);
}

TSoundPlayer& SoundPlayer() {
    static TSoundPlayer player;
    return player;
}

void PlayWave(const QString& name) {
    SoundPlayer().PlayWave(name);
}

void PlayWaveAndWait(const QString& name) {
    SoundPlayer().PlayWaveAndWait(name);
}

void StopWave() {
    SoundPlayer().StopWave();
}
