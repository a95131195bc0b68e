/*
 * Plays short generated WAV files through the sound player and steps frames to see which channel
 * holds what and when it stops. The fixture builds five configs, gives them to a player and sets
 * it up on a host component; tests then play by config, by type or as an ordered list. The player
 * keeps a pool of audio sources that starts with one channel, and a wait started with the sound
 * later stops the channel and calls back. Setup has to come before the first play, and the last
 * test shows what a player without it does.
 */
#include "services/SFXPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "support/RuntimeFixture.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

using Services::SFXConfig;
using Services::SFXPlayer;
using Services::SoundType;

class SFXPlayerTest : public Support::RuntimeFixture
{
protected:
    // The name becomes the file name under tempRoot, so each clip needs its own name or it would
    // overwrite another one's file.
    const Engine::AudioClip* Clip(const std::string& name, double seconds)
    {
        const auto path = tempRoot / (name + ".wav");
        Support::WavFile{.seconds = seconds}.Write(path);
        return runtime.audio().LoadClip(path.string());
    }

    // The player owns its configs; the returned pointers stay valid with it.
    void MakePlayer(std::vector<std::unique_ptr<SFXConfig>> configs)
    {
        player = std::make_unique<SFXPlayer>(std::move(configs));
        host = &MakeObject("Game").AddComponent<Engine::Component>();
        // Setup makes the holder and the first channel; tests that read Sources()[0] before
        // playing anything rely on it.
        player->Setup(*host);
    }

    // The pointer belongs to the player. Just the five types listed in SetUp have a config here.
    SFXConfig* Config(SoundType type) const { return player->FindConfig(type); }

    // The channel that plays the config's clip right now, if any.
    Engine::AudioSource* PlayingChannel(const SFXConfig& config) const
    {
        // Channels are matched by clip, not by config, so Click and ClickAgain look the same.
        // Unlike the player's IsPlaying, the search goes on past a stopped channel that still
        // holds the clip.
        for (Engine::AudioSource* source : player->Sources())
        {
            if (source->clip() == config.Clip() && source->isPlaying())
            {
                return source;
            }
        }
        return nullptr;
    }

    void SetUp() override
    {
        std::vector<std::unique_ptr<SFXConfig>> configs;
        // Kept in the fixture because two configs share this clip and a later test builds another
        // config on it.
        half = Clip("Half", 0.5);
        configs.push_back(std::make_unique<SFXConfig>("Click", SoundType::Click, half, "Effects"));
        configs.push_back(
            std::make_unique<SFXConfig>("Alert", SoundType::Alert, Clip("Quarter", 0.25), "Effects"));
        // The lengths differ on purpose in the timing tests: 0.25 s for the alert, 0.5 s for the
        // click and 1.0 s here.
        configs.push_back(
            std::make_unique<SFXConfig>("Bomb", SoundType::BombSound, Clip("Second", 1.0), "Effects"));
        // Shares its clip with Click.
        configs.push_back(
            std::make_unique<SFXConfig>("ClickAgain", SoundType::ChainConnected, half, "Effects"));
        // The trailing values are volume, pitch and loop. The half volume is what the mute test
        // uses to find the music's voice.
        configs.push_back(std::make_unique<SFXConfig>("Music", SoundType::BackgroundMusic, Clip("Loop", 0.5),
                                                      "Music", 0.5f, 1.0f, true));
        MakePlayer(std::move(configs));
    }

    const Engine::AudioClip* half = nullptr;
    std::unique_ptr<SFXPlayer> player;
    Engine::Component* host = nullptr;
};

TEST_F(SFXPlayerTest, SetupMakesTheHolderWithOneChannelAndTheTwoMixerGroups)
{
    Engine::GameObject* holder = player->SourcesHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "AudioSourcesHolder");
    EXPECT_TRUE(holder->dontDestroyOnLoad());
    ASSERT_EQ(player->Sources().size(), 1u);
    EXPECT_EQ(holder->GetComponents<Engine::AudioSource>().size(), 1u);

    Engine::AudioMixer& mixer = runtime.audio().mixer();
    EXPECT_TRUE(mixer.HasGroup("Music"));
    EXPECT_TRUE(mixer.HasGroup("Effects"));
    // The true result shows that the mixer knows a parameter of this name, which muting depends
    // on.
    EXPECT_TRUE(mixer.SetFloat("music_vol", -10.0f));
    EXPECT_TRUE(mixer.SetFloat("effects_vol", -10.0f));
}

TEST_F(SFXPlayerTest, ThePoolGrowsOnlyWhenEveryChannelPlaysAndNeverShrinks)
{
    // The first sound takes the idle channel from Setup. The next two find every channel busy, so
    // the pool goes from one to two to three.
    EXPECT_TRUE(player->Play(Config(SoundType::Click)));
    EXPECT_EQ(player->Sources().size(), 1u);
    player->Play(SoundType::Alert);
    player->Play(SoundType::BombSound);
    ASSERT_EQ(player->Sources().size(), 3u) << "three sounds at once";
    EXPECT_NE(player->Sources()[0], player->Sources()[2]);

    // This is past the longest clip of 1.0 s, so all three channels are free again.
    Seconds(1.1);
    // A copy of the pointers in order, so the comparison below would notice a channel added,
    // dropped or swapped.
    const std::vector<Engine::AudioSource*> pool = player->Sources();
    player->Play(SoundType::Alert);
    player->Play(SoundType::Click);
    EXPECT_EQ(player->Sources(), pool) << "finished channels are reused in pool order";
    // Channel 0 held the click before and now has the alert: the first free channel is taken,
    // whatever clip it held last.
    EXPECT_EQ(player->Sources()[0]->clip(), Config(SoundType::Alert)->Clip());
    EXPECT_EQ(player->Sources()[1]->clip(), Config(SoundType::Click)->Clip());
}

TEST_F(SFXPlayerTest, TheChannelTakesTheConfigsSettings)
{
    player->Play(SoundType::BackgroundMusic);
    const Engine::AudioSource& channel = *player->Sources()[0];
    EXPECT_EQ(channel.outputGroup(), "Music");
    EXPECT_FLOAT_EQ(channel.volume(), 0.5f);
    EXPECT_FLOAT_EQ(channel.pitch(), 1.0f);
    EXPECT_TRUE(channel.loop());
}

TEST_F(SFXPlayerTest, TheEndOfClipRoutineStopsTheChannelAndCallsBackAfterTheClipLength)
{
    int ended = 0;
    player->Play(Config(SoundType::Click), [&] { ++ended; });
    Frames(61); // 0.508 s: the clip is over but the wait is 0.51 s
    EXPECT_EQ(ended, 0);
    // Frame 62 is at 62/120 = 0.517 s, the first one past the 0.51 s wait.
    Frames(1);
    EXPECT_EQ(ended, 1);
    // One more second shows that the callback comes once.
    Frames(120);
    EXPECT_EQ(ended, 1);
}

TEST_F(SFXPlayerTest, ALoopingSoundPlaysOnWithoutEndCallback)
{
    bool ended = false;
    player->Play(SoundType::BackgroundMusic, [&] { ended = true; });
    // Four lengths of the 0.5 s clip go by, so a wait on the clip length would have called back.
    Seconds(2.0);
    EXPECT_FALSE(ended);
    EXPECT_NE(PlayingChannel(*Config(SoundType::BackgroundMusic)), nullptr);
}

TEST_F(SFXPlayerTest, ASoundPlayedAgainWhilePlayingIsHeardToItsOwnEnd)
{
    const SFXConfig& click = *Config(SoundType::Click);
    int ended = 0;
    player->Play(&click, [&] { ++ended; });
    Seconds(0.25);
    // Playing the clip again stops its channel and starts on it anew. The first wait is still
    // running: it has to call its own callback without stopping the sound that now uses the
    // channel.
    player->Play(&click, [&] { ++ended; });
    EXPECT_EQ(player->Sources().size(), 1u) << "the old channel stops and is used again";

    // The first play's wait ends at 0.51 s; the second play lasts until 0.75 s.
    Frames(32);
    EXPECT_EQ(ended, 1) << "the first play's end is still told";
    Engine::AudioSource* channel = PlayingChannel(click);
    ASSERT_NE(channel, nullptr) << "cut off by the first play's wait";
    // This reaches about 0.717 s, still inside the second play. The next 0.1 s goes past 0.25 +
    // 0.51 = 0.76 s, where the second wait ends.
    Seconds(0.2);
    EXPECT_EQ(PlayingChannel(click), channel);
    Seconds(0.1);
    EXPECT_EQ(PlayingChannel(click), nullptr);
    EXPECT_EQ(ended, 2);
}

TEST_F(SFXPlayerTest, AnOldWaitLeavesALaterSoundOnItsChannelAlone)
{
    const SFXConfig& alert = *Config(SoundType::Alert);
    const SFXConfig& bomb = *Config(SoundType::BombSound);
    player->Play(&alert);
    Seconds(0.1);
    // Stop frees the channel at once but the alert's wait may still be pending, so the bomb takes
    // over a channel that an older sound had claimed.
    player->Stop(&alert);
    player->Play(&bomb);
    ASSERT_EQ(player->Sources().size(), 1u) << "the stopped channel is taken again";

    Seconds(0.5); // past the alert's wait at 0.26 s
    EXPECT_NE(PlayingChannel(bomb), nullptr);
    // The total is 0.1 + 0.5 + 0.55 = 1.15 s, past the bomb's start at 0.1 s plus its 1.0 s clip.
    Seconds(0.55); // the bomb's own end at 1.1 s
    EXPECT_EQ(PlayingChannel(bomb), nullptr);
}

TEST_F(SFXPlayerTest, ConfigsSharingAClipActOnTheSameChannel)
{
    const SFXConfig& click = *Config(SoundType::Click);
    const SFXConfig& again = *Config(SoundType::ChainConnected);
    player->Play(&click);
    Engine::AudioSource* channel = nullptr;
    // Asked about the config that was not played, the player still says yes, because both hold the
    // same clip. Stopping through either config therefore silences the other.
    EXPECT_TRUE(player->IsPlaying(again, channel));
    EXPECT_EQ(channel, player->Sources()[0]);

    player->Stop(&again);
    EXPECT_FALSE(player->Sources()[0]->isPlaying());
}

TEST_F(SFXPlayerTest, AFinishedClipStaysOnItsChannelAndIsNotPlaying)
{
    const SFXConfig& alert = *Config(SoundType::Alert);
    player->Play(&alert);
    Seconds(0.5);
    Engine::AudioSource* channel = nullptr;
    // The answer is false, yet the second argument is set: it names the channel that holds the
    // clip, playing or not. Callers must go by the returned value.
    EXPECT_FALSE(player->IsPlaying(alert, channel));
    EXPECT_EQ(channel, player->Sources()[0]);
    EXPECT_EQ(channel->clip(), alert.Clip());

    // The variable still points at channel 0 from the call above, so this also shows that it is
    // reset to null when no channel holds the clip.
    EXPECT_FALSE(player->IsPlaying(*Config(SoundType::BombSound), channel));
    EXPECT_EQ(channel, nullptr) << "no channel ever held that clip";
}

TEST_F(SFXPlayerTest, OnlyTheFirstChannelHoldingTheClipIsExamined)
{
    const SFXConfig& click = *Config(SoundType::Click);
    player->Play(&click);
    // Ordered play stops nothing, so the same clip starts on a second channel.
    player->Play(std::vector<SoundType>{SoundType::Click});
    ASSERT_EQ(player->Sources().size(), 2u);
    // Stopping the source directly leaves two channels with the same clip, the first silent and
    // the second playing. IsPlaying answers for the first in pool order and does not go on to the
    // second.
    player->Sources()[0]->Stop();

    Engine::AudioSource* channel = nullptr;
    EXPECT_FALSE(player->IsPlaying(click, channel));
    EXPECT_EQ(channel, player->Sources()[0]);
    EXPECT_TRUE(player->Sources()[1]->isPlaying());
}

TEST_F(SFXPlayerTest, GetFreeSourceAddsAChannelThatJoinsThePoolWhenFirstPlayed)
{
    player->Play(SoundType::BombSound);
    Engine::AudioSource& spare = player->GetFreeSource();
    // The bomb keeps the one pooled channel busy, so a new source is added to the holder, but the
    // pool does not list it yet: one in the pool, two on the holder.
    EXPECT_EQ(player->Sources().size(), 1u);
    EXPECT_EQ(player->SourcesHolder()->GetComponents<Engine::AudioSource>().size(), 2u);
    EXPECT_NE(&spare, player->Sources()[0]);
}

TEST_F(SFXPlayerTest, OrderedPlayStartsEachSoundAfterThePreviousOneStops)
{
    // Empty means the event has not come, which a time of zero could not express. This one is
    // measured from the start of play, while the end is an absolute time; the subtraction below
    // allows for that.
    std::optional<double> secondStart;
    std::optional<double> ended;
    const double start = runtime.time().time();
    player->Play(std::vector<SoundType>{SoundType::Alert, SoundType::Click},
                 [&] { ended = runtime.time().time(); });
    EXPECT_NE(PlayingChannel(*Config(SoundType::Alert)), nullptr) << "the first sound starts at once";
    // Stepping 240 single frames covers 2 s and catches the second start to within 1/120 s, well
    // inside the 0.02 s tolerance.
    for (int frame = 0; frame < 240; ++frame)
    {
        Frames(1);
        if (!secondStart && PlayingChannel(*Config(SoundType::Click)) != nullptr)
        {
            secondStart = runtime.time().time() - start;
        }
    }
    ASSERT_TRUE(secondStart.has_value());
    ASSERT_TRUE(ended.has_value());
    // The 0.25 s clip is seen stopped at the 0.3 s step; the next step starts the second sound.
    EXPECT_NEAR(*secondStart, 0.4, 0.02);
    EXPECT_NEAR(*ended - start - *secondStart, 0.1, 0.02) << "onEnd comes 0.1 s after the last start";
    EXPECT_NE(player->Sources()[0]->clip(), nullptr);
}

TEST_F(SFXPlayerTest, OrderedPlayOfNothingDoesNothing)
{
    bool ended = false;
    player->Play(std::vector<SoundType>{}, [&] { ended = true; });
    Seconds(0.5);
    // An empty list does not count as a finished one, so nobody may wait for its callback.
    EXPECT_FALSE(ended);
    EXPECT_EQ(player->Sources()[0]->clip(), nullptr);
}

TEST_F(SFXPlayerTest, OrderedPlayStopsAtATypeWithoutConfigAndNeverCallsBack)
{
    Engine::LogCapture capture;
    bool ended = false;
    // The type without a config stands between two known ones, so the list can be seen to break
    // off there instead of skipping it.
    player->Play(std::vector<SoundType>{SoundType::Alert, SoundType::TimeOut, SoundType::Click},
                 [&] { ended = true; });
    Seconds(2.0);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "TimeOut  did not found!"));
    EXPECT_EQ(PlayingChannel(*Config(SoundType::Click)), nullptr);
    for (Engine::AudioSource* source : player->Sources())
    {
        // A finished clip stays on its channel, so this also catches a click that played and ended
        // during the two seconds.
        EXPECT_NE(source->clip(), Config(SoundType::Click)->Clip())
            << "nothing after the missing type started";
    }
}

TEST_F(SFXPlayerTest, RoutinesEndQuietlyWhenThePlayerGoesBeforeItsHost)
{
    bool ended = false;
    player->Play(std::vector<SoundType>{SoundType::Alert, SoundType::Click}, [&] { ended = true; });
    player->Play(SoundType::BombSound);
    // The host is still alive, so frames keep running on it after the player is gone. The 1.5 s go
    // past the bomb's 1.0 s and the end of the list, where a leftover routine would reach for the
    // freed player.
    player.reset();
    Seconds(1.5);
    EXPECT_FALSE(ended);
}

TEST_F(SFXPlayerTest, ErrorsForAMissingConfigOrType)
{
    Engine::LogCapture capture;
    // The cast sends the null to the overload that takes a config.
    EXPECT_FALSE(player->Play(static_cast<const SFXConfig*>(nullptr)));
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Config is null!"));
    // By type, Play returns the config it found, or null when there is none.
    EXPECT_EQ(player->Play(SoundType::LevelComplete), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "LevelComplete  did not found!"));
    EXPECT_EQ(player->Sources()[0]->clip(), nullptr) << "nothing played";

    EXPECT_EQ(player->Play(SoundType::Alert), Config(SoundType::Alert));
}

TEST_F(SFXPlayerTest, MutingMusicKeepsItPlayingSilentAndUnmutingDoesNotRestartIt)
{
    // A cast to a reference throws if another backend is in use, so the test fails instead of
    // reading the wrong object.
    auto& backend = dynamic_cast<Engine::detail::SilentAudioBackend&>(runtime.audio().backend());
    player->Play(SoundType::BackgroundMusic);
    player->Play(SoundType::Click);
    Frames(1);
    int musicVoice = -1;
    // The music is found by its volume of 0.5, which no other config is given. The loop looks at
    // the first eight voices and stops at the first match.
    for (int voice = 0; voice < 8 && musicVoice < 0; ++voice)
    {
        if (backend.VoiceVolume(voice) == 0.5f)
        {
            musicVoice = voice;
        }
    }
    ASSERT_GE(musicVoice, 0);

    // The argument says whether the music is heard: false mutes and true brings it back.
    player->MuteMusic(false);
    float decibels = 0.0f;
    ASSERT_TRUE(runtime.audio().mixer().GetFloat("music_vol", decibels));
    EXPECT_EQ(decibels, -80.0f);
    Frames(10);
    EXPECT_EQ(backend.VoiceVolume(musicVoice), 0.0f) << "still playing, at -80 dB";
    // Only 11 frames, about 0.09 s, have passed since the 0.5 s click began, so it must still
    // count beside the music.
    EXPECT_GT(backend.PlayingCount(), 1) << "effects are not touched";

    player->MuteMusic(true);
    EXPECT_EQ(backend.VoiceVolume(musicVoice), 0.5f) << "the same voice is heard again";
    ASSERT_TRUE(runtime.audio().mixer().GetFloat("music_vol", decibels));
    EXPECT_EQ(decibels, 0.0f);
}

TEST_F(SFXPlayerTest, MutedEffectsAlsoSilenceSoundsStartedLater)
{
    auto& backend = dynamic_cast<Engine::detail::SilentAudioBackend&>(runtime.audio().backend());
    player->MuteSounds(false);
    float decibels = 0.0f;
    ASSERT_TRUE(runtime.audio().mixer().GetFloat("effects_vol", decibels));
    EXPECT_EQ(decibels, -80.0f);
    // The mute sits on the mixer group and not on a channel, so a sound started afterwards plays
    // as usual but at no volume.
    player->Play(SoundType::Click);
    EXPECT_TRUE(player->Sources()[0]->isPlaying());
    EXPECT_EQ(backend.PlayingCount(), 1);
    for (int voice = 0; voice < 8; ++voice)
    {
        // At most zero, so that a voice may also report a value below it.
        EXPECT_LE(backend.VoiceVolume(voice), 0.0f);
    }
}

TEST_F(SFXPlayerTest, APlayerTakesItsConfigsAndAConfigWithoutPlayerOnlyLogs)
{
    // Handing the configs to a player links them back to it, which is what lets a config play and
    // stop itself.
    EXPECT_EQ(Config(SoundType::Click)->Player(), player.get());
    Config(SoundType::Alert)->Play();
    EXPECT_NE(PlayingChannel(*Config(SoundType::Alert)), nullptr);
    Config(SoundType::Alert)->Stop();
    EXPECT_EQ(PlayingChannel(*Config(SoundType::Alert)), nullptr);

    Engine::LogCapture capture;
    // This config was given to no player, so Play and Stop log one line each, two in all.
    SFXConfig loose("PopSound", SoundType::Click, half, "Effects");
    loose.Play();
    loose.Stop();
    EXPECT_EQ(capture.Count("Add SFX Player to PopSound config, please!"), 2);
    EXPECT_EQ(PlayingChannel(loose), nullptr);
}

TEST(SFXPlayerWithoutSetup, RefusesToPlayInsteadOfCrashing)
{
    Engine::LogCapture capture;
    SFXConfig config("Pop", SoundType::Click, nullptr, "Effects");
    // Without the fixture this player has no configs, no host and no channels.
    SFXPlayer player;
    EXPECT_FALSE(player.Play(&config));
    player.Play(std::vector<SoundType>{SoundType::Click});
    player.MuteMusic(false);
    // Three calls leave two lines, so one of them passes without a report.
    EXPECT_EQ(capture.Lines().size(), 2u);
}

} // namespace
