/*
 * Pulls short runs of 16-bit samples out of a mixer and compares them with sums worked out by
 * hand. Playback moves on by the number of samples pulled, so the sizes and order of the Mixed
 * calls decide where a clip or the music stands at the next check. Changing one count therefore
 * shifts the expectations after it.
 */
#include "platform/sdl/SdlSoundMixer.h"

#include "platform/sdl/SdlWavStream.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Platform::SdlSoundMixer;
using Platform::SdlWavStream;

// The buffer starts at 1234, not zero, so a Mix that left samples untouched instead of writing
// silence would fail the comparison.
std::vector<Sint16> Mixed(SdlSoundMixer& mixer, std::size_t count)
{
    std::vector<Sint16> out(count, 1234);
    mixer.Mix(out.data(), out.size());
    return out;
}

} // namespace

TEST(SdlSoundMixerTest, ChannelsAddTheirSamplesAtTheirVolumesAndClipAtSixteenBits)
{
    const std::vector<Sint16> tone(8, 10000);
    const std::vector<Sint16> loud(8, 30000);
    SdlSoundMixer mixer(4);
    EXPECT_EQ(Mixed(mixer, 4), std::vector<Sint16>(4, 0)) << "silence with nothing playing";

    const int half = mixer.Start(tone, 0.5f, false);
    const int full = mixer.Start(tone, 1.0f, false);
    // 10000 * 0.5 + 10000 * 1.0 = 15000. The two pulls take 4 of the tone's 8 samples, so both
    // channels are still playing when halted.
    EXPECT_EQ(Mixed(mixer, 2), std::vector<Sint16>(2, 15000));
    mixer.SetVolume(half, 0.0f);
    EXPECT_EQ(Mixed(mixer, 2), std::vector<Sint16>(2, 10000));
    mixer.Halt(full);
    mixer.Halt(half);

    mixer.Start(loud, 1.0f, false);
    mixer.Start(loud, 1.0f, false);
    // The sum is 60000; wrapped to 16 bits it would come out as -5536.
    EXPECT_EQ(Mixed(mixer, 2), std::vector<Sint16>(2, 32767));
}

TEST(SdlSoundMixerTest, AClipPlaysOnceOrLoopsAndAnEndedOneFreesItsChannel)
{
    const std::vector<Sint16> clip = {1, 2, 3};
    SdlSoundMixer mixer(1);
    const int once = mixer.Start(clip, 1.0f, false);
    ASSERT_EQ(once, 0);
    EXPECT_EQ(mixer.Start(clip, 1.0f, false), -1) << "the only channel is busy";
    EXPECT_EQ(Mixed(mixer, 5), (std::vector<Sint16>{1, 2, 3, 0, 0}));
    EXPECT_FALSE(mixer.Playing(once));

    // Ending exactly on the buffer's last sample lets the channel go as well.
    mixer.Start(clip, 1.0f, false);
    EXPECT_EQ(Mixed(mixer, 3), (std::vector<Sint16>{1, 2, 3}));
    EXPECT_FALSE(mixer.Playing(0));

    const int looped = mixer.Start(clip, 1.0f, true);
    EXPECT_EQ(Mixed(mixer, 7), (std::vector<Sint16>{1, 2, 3, 1, 2, 3, 1}));
    // Seven samples are two rounds and one more, so the loop must resume at the second sample.
    EXPECT_EQ(Mixed(mixer, 2), (std::vector<Sint16>{2, 3}));
    EXPECT_TRUE(mixer.Playing(looped));

    const std::vector<Sint16> empty;
    mixer.Halt(looped);
    mixer.Start(empty, 1.0f, true);
    EXPECT_EQ(Mixed(mixer, 2), std::vector<Sint16>(2, 0)) << "an empty looping clip must not spin";
    EXPECT_FALSE(mixer.Playing(0));
}

TEST(SdlSoundMixerTest, MusicIsStreamedFromItsFileLoopedOrToItsEnd)
{
    Support::TempFolder folder;
    const auto path = folder.path() / "music.wav";
    // Silent music at the device's rate: the mixer's output stays at what the clips add.
    Support::WavFile{.sampleRate = 8000, .channels = 1, .seconds = 0.25}.Write(path);
    std::string error;
    auto music = SdlWavStream::Open(path.string(), 8000, 1, error);
    ASSERT_TRUE(music) << error;
    EXPECT_NEAR(music->seconds(), 0.25, 1e-6);

    SdlSoundMixer mixer(1);
    // The tone outlasts the 3000 samples pulled while the unlooped music plays.
    const std::vector<Sint16> tone(4000, 100);
    mixer.Start(tone, 1.0f, false);
    mixer.StartMusic(*music, 0.5f, false);
    EXPECT_EQ(Mixed(mixer, 1500), std::vector<Sint16>(1500, 100));
    EXPECT_TRUE(mixer.MusicPlaying());
    Mixed(mixer, 1500);
    EXPECT_FALSE(mixer.MusicPlaying()) << "2000 samples of music end within 3000";

    mixer.StartMusic(*music, 0.5f, true);
    // At 2000 samples a round, 5000 pass the end of the file more than once.
    Mixed(mixer, 5000);
    EXPECT_TRUE(mixer.MusicPlaying()) << "looped music goes round";
    mixer.HaltMusic();
    EXPECT_FALSE(mixer.MusicPlaying());
}
