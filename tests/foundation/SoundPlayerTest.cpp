#include "foundation/lib_Sounds.h"

#include "tests/support/RegistrySandbox.h"
#include "foundation/files/lib_Registry.h"

#include <QCoreApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

const QString kKey = QStringLiteral("\\Software\\Quillon\\Brindle");

// Records what the player asks of its output.
struct Recorded {
    QStringList played;
    QStringList waited;
    int stops = 0;
};

class RecordingOutput final : public TSoundOutput {
public:
    explicit RecordingOutput(Recorded& log) : m_log(log) {}
    void Play(const QString& path) override { m_log.played << path; }
    void PlayAndWait(const QString& path) override { m_log.waited << path; }
    void Stop() override { ++m_log.stops; }

private:
    Recorded& m_log;
};

int storedSwitch(const QString& name) {
    return ReadRegistryInteger(RegistryRoot::CurrentUser, kKey, name, -7);
}

class SoundPlayerTest : public RegistrySandbox {
protected:
    SoundPlayerTest() : player(std::make_unique<RecordingOutput>(log)) {}

    // A sounds folder with a list and some of the files it names.
    QString makeSoundsFolder() {
        folder.write(QStringLiteral("Sounds/sounds_list.txt"),
                     "WAVE_INTRO=intro.wav\r\n"
                     "wave_02__exit=Exit.WAV\r\n"
                     "WAVE_MISSING=missing.wav\r\n"
                     "WAVE_OUTSIDE=../outside.wav\r\n"
                     "WAVE_ABSOLUTE=" + folder.file(QStringLiteral("outside.wav")).toUtf8() + "\r\n"
                     "WAVE_SUB=sub/inner.wav\r\n"
                     "WAVE_EMPTY=\r\n"
                     "WAVE_INTRO=second.wav\r\n");
        folder.write(QStringLiteral("Sounds/intro.wav"), "RIFF");
        folder.write(QStringLiteral("Sounds/exit.wav"), "RIFF");
        folder.write(QStringLiteral("Sounds/sub/inner.wav"), "RIFF");
        folder.write(QStringLiteral("outside.wav"), "RIFF");
        return folder.file(QStringLiteral("Sounds"));
    }

    TestFolder folder;
    Recorded log;
    TSoundPlayer player;
};

} // namespace

TEST_F(SoundPlayerTest, NamesFindTheirFilesInsideTheSoundsFolderWithoutRegardToCase) {
    const QString sounds = makeSoundsFolder();
    player.SetFolder(sounds);
    EXPECT_EQ(player.Folder(), sounds + QLatin1Char('/'));

    const struct {
        const char* name;
        const char* file; // found in the sounds folder; nullptr: silence
    } cases[] = {
        {"WAVE_INTRO", "intro.wav"},    // the first line of a name wins
        {"wave_intro", "intro.wav"},    // names compared without regard to case
        {"WAVE_02__EXIT", "exit.wav"},  // the file found without regard to case
        {"WAVE_MISSING", nullptr},      // listed, but not in the folder
        {"WAVE_OUTSIDE", nullptr},      // a name climbing out of the folder
        {"WAVE_ABSOLUTE", nullptr},     // a path elsewhere
        {"WAVE_SUB", nullptr},          // not a plain file name
        {"WAVE_EMPTY", nullptr},
        {"WAVE_UNKNOWN", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const QString expected = c.file ? sounds + QLatin1Char('/') + QString::fromLatin1(c.file) : QString();
        EXPECT_EQ(player.WaveFile(name), expected) << c.name;
        log = {};
        player.PlayWave(name);
        player.PlayWaveAndWait(name);
        EXPECT_EQ(log.played, c.file ? QStringList{expected} : QStringList()) << c.name;
        EXPECT_EQ(log.waited, c.file ? QStringList{expected} : QStringList()) << c.name;
    }
}

TEST_F(SoundPlayerTest, SettingAFolderReplacesTheListAndAnUnreadableListGivesSilence) {
    player.SetFolder(makeSoundsFolder() + QLatin1Char('/'));
    EXPECT_FALSE(player.WaveFile(QStringLiteral("WAVE_INTRO")).isEmpty());
    EXPECT_FALSE(player.Folder().endsWith(QStringLiteral("//")));

    // A folder without a list, a list that is a folder, a folder that does not exist.
    folder.mkdir(QStringLiteral("Plain"));
    folder.mkdir(QStringLiteral("Odd/sounds_list.txt"));
    for (const char* sub : {"Plain", "Odd", "Nowhere"}) {
        player.SetFolder(folder.file(QString::fromLatin1(sub)));
        EXPECT_EQ(player.Sounds().Count(), 0) << sub;
        player.PlayWave(QStringLiteral("WAVE_INTRO"));
    }
    EXPECT_TRUE(log.played.isEmpty());

    // The empty path names no folder: nothing is looked up in the current one.
    player.SetFolder(QString());
    EXPECT_EQ(player.Folder(), QString());
    EXPECT_EQ(player.WaveFile(QStringLiteral("WAVE_INTRO")), QString());
}

TEST_F(SoundPlayerTest, WithSoundsOffNothingPlaysAndWaitingReturnsAtOnce) {
    player.SetFolder(makeSoundsFolder());
    player.SetSoundsOn(false);
    player.PlayWave(QStringLiteral("WAVE_INTRO"));
    player.PlayWaveAndWait(QStringLiteral("WAVE_INTRO"));
    EXPECT_TRUE(log.played.isEmpty());
    EXPECT_TRUE(log.waited.isEmpty());

    // Music off does not silence the sounds; it stops the sound that is playing.
    player.SetSoundsOn(true);
    player.SetMusicOn(false);
    EXPECT_EQ(log.stops, 1);
    player.PlayWave(QStringLiteral("WAVE_INTRO"));
    EXPECT_EQ(log.played.size(), 1);
    player.StopWave();
    EXPECT_EQ(log.stops, 2);
}

TEST_F(SoundPlayerTest, SwitchesAreWrittenOnlyOnceAKeyIsSetAndReadFromIt) {
    EXPECT_TRUE(player.SoundsOn());
    EXPECT_TRUE(player.MusicOn());
    player.SetSoundsOn(false);
    player.SetMusicOn(false);
    EXPECT_EQ(storedSwitch(QStringLiteral("Sounds")), -7);
    EXPECT_EQ(storedSwitch(QStringLiteral("Music")), -7);

    // A key without values switches both on.
    player.SetRegistryKey(kKey);
    EXPECT_TRUE(player.SoundsOn());
    EXPECT_TRUE(player.MusicOn());

    player.SetSoundsOn(false);
    EXPECT_EQ(storedSwitch(QStringLiteral("Sounds")), 0);
    EXPECT_EQ(storedSwitch(QStringLiteral("Music")), -7);
    player.SetMusicOn(false);
    EXPECT_EQ(storedSwitch(QStringLiteral("Music")), 0);

    TSoundPlayer next(std::make_unique<RecordingOutput>(log));
    next.SetRegistryKey(kKey);
    EXPECT_FALSE(next.SoundsOn());
    EXPECT_FALSE(next.MusicOn());
    next.SetSoundsOn(true);
    EXPECT_NE(storedSwitch(QStringLiteral("Sounds")), 0);
}

TEST_F(SoundPlayerTest, TheSystemOutputIsHarmlessWithOrWithoutAnAudioDevice) {
    // The test machine may have no audio output at all: playing, waiting and
    // stopping then do nothing; with one, the short sound plays and ends.
    TestFolder wave;
    const char header[] = "RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00"
                          "\x44\xac\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00data\x08\x00\x00\x00";
    const QByteArray bytes = QByteArray(header, sizeof(header) - 1) + QByteArray(8, '\0');
    wave.write(QStringLiteral("sounds_list.txt"), "WAVE_TICK=tick.wav\r\n");
    wave.write(QStringLiteral("tick.wav"), bytes);

    // The output plays through an effect of the application's: the one given
    // the listed file.
    const auto effectOfTheTick = [&]() -> QSoundEffect* {
        for (QSoundEffect* effect : QCoreApplication::instance()->findChildren<QSoundEffect*>())
            if (effect->source() == QUrl::fromLocalFile(wave.file(QStringLiteral("tick.wav"))))
                return effect;
        return nullptr;
    };
    TSoundPlayer system;
    system.SetFolder(wave.path());
    ASSERT_EQ(effectOfTheTick(), nullptr);
    system.PlayWave(QStringLiteral("WAVE_TICK"));
    QSoundEffect* effect = effectOfTheTick();
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        EXPECT_EQ(effect, nullptr) << "without a device nothing is made to play";
        system.PlayWaveAndWait(QStringLiteral("WAVE_TICK"));
        system.StopWave();
        EXPECT_EQ(effectOfTheTick(), nullptr);
        return;
    }
    ASSERT_NE(effect, nullptr) << "the listed file is what plays";
    system.PlayWave(QStringLiteral("WAVE_TICK"));
    EXPECT_EQ(effectOfTheTick(), effect) << "one effect serves every sound";
    system.StopWave();
    EXPECT_FALSE(effect->isPlaying());
    system.PlayWaveAndWait(QStringLiteral("WAVE_TICK"));
    EXPECT_FALSE(effect->isPlaying()) << "waiting returns once the sound has ended, or could not play";
    system.StopWave();
    EXPECT_EQ(effect->source(), QUrl::fromLocalFile(wave.file(QStringLiteral("tick.wav"))));
}

TEST(SoundPlayerSingleton, TheOnePlayerStartsInTheProgramFolderWithSoundsOn) {
    TSoundPlayer& player = SoundPlayer();
    EXPECT_EQ(&player, &SoundPlayer());
    EXPECT_TRUE(player.SoundsOn());
    EXPECT_TRUE(player.Folder().endsWith(QLatin1Char('/')));
}
