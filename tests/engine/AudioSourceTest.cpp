/*
 * Checks when a channel counts as playing and how loud its voice is, using the silent backend. The
 * fixture writes a half-second file, loads it as the shared clip and adds two mixer groups; the
 * tests then make channels, let frames pass and ask the channel, the backend or both. Heard
 * volumes are read from the backend's voice, after the channel's own volume and the group gain are
 * combined.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/detail/SilentAudioBackend.h"
#include "support/RuntimeFixture.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>

using Engine::AudioSource;

namespace
{

class AudioSourceTest : public Support::RuntimeFixture
{
protected:
    AudioSourceTest()
    {
        Support::WavFile{.seconds = 0.5}.Write(dataPath / "half.wav");
        clip = runtime.audio().LoadClip((dataPath / "half.wav").string());
        runtime.audio().mixer().AddGroup("Music", "music_vol");
        runtime.audio().mixer().AddGroup("Effects", "effects_vol");
    }

    // The reference cast throws std::bad_cast if the runtime was set up with another backend, so a
    // test cannot go on with the wrong type.
    Engine::detail::SilentAudioBackend& backend()
    {
        return dynamic_cast<Engine::detail::SilentAudioBackend&>(runtime.audio().backend());
    }

    AudioSource& MakeChannel(const char* name = "Channel")
    {
        auto& channel = MakeObject(name).AddComponent<AudioSource>();
        channel.SetClip(clip);
        return channel;
    }

    const Engine::AudioClip* clip = nullptr;
};

} // namespace

TEST_F(AudioSourceTest, PlaysForTheClipLengthDividedByPitch)
{
    ASSERT_NE(clip, nullptr);
    struct Case
    {
        float pitch;
        int framesPlaying;
    };
    // 0.5 s is 60 frames at pitch 1.
    for (const Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}})
    {
        SCOPED_TRACE(c.pitch);
        AudioSource& channel = MakeChannel();
        channel.SetPitch(c.pitch);
        EXPECT_FLOAT_EQ(channel.clipLength(), 0.5f);
        channel.Play();
        EXPECT_TRUE(channel.isPlaying());
        // Pitch 2 plays 0.5 s in 0.25 s, or 30 frames: after 29 the channel still plays, and the
        // thirtieth ends it.
        Frames(c.framesPlaying - 1);
        EXPECT_TRUE(channel.isPlaying());
        Frames(1);
        EXPECT_FALSE(channel.isPlaying());
    }
}

TEST_F(AudioSourceTest, LoopingChannelPlaysUntilStopped)
{
    AudioSource& channel = MakeChannel();
    channel.SetLoop(true);
    channel.Play();
    Seconds(3.0);
    EXPECT_TRUE(channel.isPlaying());
    channel.Stop();
    EXPECT_FALSE(channel.isPlaying());
    channel.Stop();
    EXPECT_EQ(backend().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningOnOneVoice)
{
    AudioSource& channel = MakeChannel();
    channel.Play();
    Seconds(0.4);
    channel.Play();
    EXPECT_EQ(backend().PlayingCount(), 1);
    // 0.8 s in all is past the clip's 0.5 s, so playing now proves the restart; 0.1 s more makes
    // 0.5 s since it.
    Seconds(0.4);
    EXPECT_TRUE(channel.isPlaying());
    Seconds(0.1);
    EXPECT_FALSE(channel.isPlaying());
}

TEST_F(AudioSourceTest, HeardVolumeIsOwnVolumeTimesGroupGainAndFollowsTheMixer)
{
    auto& mixer = runtime.audio().mixer();
    AudioSource& music = MakeChannel("Music");
    music.SetOutputGroup("Music");
    music.SetVolume(0.8f);
    music.SetLoop(true);
    mixer.SetFloat("music_vol", -6.0206f);
    music.Play();
    const auto voice = [&] { return backend().VoiceVolume(0); };
    // -6.0206 dB is a gain of 0.5, and 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(voice(), 0.4f, 1e-3f);

    // Muting keeps the music playing, silently.
    mixer.SetFloat("music_vol", -80.0f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(voice(), 0.0f);
    mixer.SetFloat("music_vol", 0.0f);
    EXPECT_NEAR(voice(), 0.8f, 1e-4f);

    music.SetVolume(0.25f);
    EXPECT_NEAR(voice(), 0.25f, 1e-4f);
    mixer.SetFloat("effects_vol", -80.0f);
    music.SetOutputGroup("Effects");
    EXPECT_FLOAT_EQ(voice(), 0.0f);
    music.SetOutputGroup("");
    EXPECT_NEAR(voice(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, VolumeStaysBetweenSilentAndFull)
{
    AudioSource& channel = MakeChannel();
    channel.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(channel.volume(), 1.0f);
    channel.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(channel.volume(), 0.0f);
    runtime.audio().mixer().SetFloat("effects_vol", 10.0f);
    channel.SetOutputGroup("Effects");
    channel.SetVolume(0.9f);
    channel.Play();
    // 10 dB is a gain of about 3.16, so 0.9 would become 2.85 without the upper limit on the
    // product.
    EXPECT_FLOAT_EQ(backend().VoiceVolume(0), 1.0f);
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays)
{
    AudioSource& channel = MakeChannel();
    channel.SetClip(nullptr);
    channel.Play();
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_FLOAT_EQ(channel.clipLength(), 0.0f);

    // Clearing the clip and playing again stops what played before.
    channel.SetClip(clip);
    channel.Play();
    channel.SetClip(nullptr);
    // Play must end the earlier voice even though it has no clip to start; the backend's count
    // shows that nothing is left behind.
    channel.Play();
    EXPECT_EQ(backend().PlayingCount(), 0);
}

TEST_F(AudioSourceTest, DestroyedChannelStopsItsSoundAndNoLongerHearsTheMixer)
{
    AudioSource& channel = MakeChannel();
    channel.SetLoop(true);
    channel.Play();
    channel.gameObject().Destroy();
    Frames(1);
    EXPECT_EQ(backend().PlayingCount(), 0);
    // Sent after the channel is gone: a subscription left behind would call into a destroyed
    // object.
    EXPECT_TRUE(runtime.audio().mixer().SetFloat("effects_vol", -20.0f));
}
