/*
 * Loads small generated wave files through a real audio backend and checks what its calls report.
 * A test writes a file into the temporary folder, LoadClip turns it into a clip handle and a
 * length, and Play turns the clip into a voice that can be queried and stopped. Clip handles are
 * valid from 0, voice handles from 1, and -1 means failure for both. The later tests separate what
 * loading learns from the file from what is left until the first Play.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include "engine/core/Log.h"
#include "platform/sdl/SdlApp.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{

// Runs on SDL's dummy audio driver (set by ctest): a real mixer with no sound card.
class SdlAudioBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.ok()) << app.error();
        std::string error;
        audio = Platform::SdlAudioBackend::Open(error);
        // GTEST_SKIP inside SetUp also keeps the test body from running, so no body meets a null
        // audio.
        if (!audio)
        {
            GTEST_SKIP() << "no audio driver: " << error;
        }
    }
    // Closes the backend while app and folder still exist. After a skip the pointer is null and
    // reset does nothing.
    void TearDown() override { audio.reset(); }

    Platform::SdlApp app{Platform::SdlApp::Mode::Windowed};
    Support::TempFolder folder;
    std::unique_ptr<Platform::SdlAudioBackend> audio;
};

} // namespace

TEST_F(SdlAudioBackendTest, LoadsAClipWithItsLength)
{
    for (const Support::WavFile wav : {Support::WavFile{.sampleRate = 8000, .channels = 1, .seconds = 0.5},
                                       Support::WavFile{.sampleRate = 44100, .channels = 2, .seconds = 1.25}})
    {
        const auto path = folder.path() / ("clip" + std::to_string(wav.sampleRate) + ".wav");
        wav.Write(path);
        float length = 0.0f;
        EXPECT_GE(audio->LoadClip(path.string(), length), 0);
        // A length that ignored the channel count would come out as 2.5 instead of 1.25 for the
        // stereo file, far outside the tolerance.
        EXPECT_NEAR(length, wav.seconds, 0.01);
    }
}

TEST_F(SdlAudioBackendTest, AMissingFileIsReportedAndGivesNoClip)
{
    Engine::LogCapture log;
    float length = 7.0f;
    EXPECT_EQ(audio->LoadClip((folder.path() / "none.wav").string(), length), -1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(audio->Play(5, 1.0f, 1.0f, false), -1);
    EXPECT_EQ(audio->Play(-1, 1.0f, 1.0f, false), -1);
}

TEST_F(SdlAudioBackendTest, VoicesPlayUntilStoppedAtAnyPitch)
{
    const auto path = folder.path() / "long.wav";
    Support::WavFile{.sampleRate = 22050, .channels = 1, .seconds = 5.0}.Write(path);
    float length = 0.0f;
    const int clip = audio->LoadClip(path.string(), length);
    ASSERT_GE(clip, 0);
    // Five seconds of sound keep the voices from ending by themselves during the checks, even if a
    // pitch of 1.5 shortens them to about 3.3 s.
    const int normal = audio->Play(clip, 1.0f, 1.0f, false);
    const int high = audio->Play(clip, 0.5f, 1.5f, false);
    const int low = audio->Play(clip, 0.5f, 0.7f, true);
    for (const int voice : {normal, high, low})
    {
        EXPECT_GT(voice, 0);
        EXPECT_TRUE(audio->IsPlaying(voice));
    }
    EXPECT_NE(normal, high);
    audio->Stop(high);
    EXPECT_FALSE(audio->IsPlaying(high));
    EXPECT_TRUE(audio->IsPlaying(normal));
    // Stopping a voice twice, or a handle that was never given out, has to be harmless.
    audio->Stop(high);
    audio->Stop(12345);
    EXPECT_FALSE(audio->IsPlaying(12345));
}

TEST_F(SdlAudioBackendTest, ALongClipIsStreamedOneVoiceAtATime)
{
    const auto path = folder.path() / "music.wav";
    Support::WavFile{.sampleRate = 44100, .channels = 1, .seconds = 14.0}.Write(path);
    // Guards the premise: a file at or below the limit would not exercise streaming.
    ASSERT_GT(static_cast<long long>(std::filesystem::file_size(path)),
              Platform::SdlAudioBackend::kStreamedBytes);
    float length = 0.0f;
    const int clip = audio->LoadClip(path.string(), length);
    ASSERT_GE(clip, 0);
    EXPECT_NEAR(length, 14.0, 0.01);
    const int first = audio->Play(clip, 0.5f, 1.0f, true);
    ASSERT_GT(first, 0);
    EXPECT_TRUE(audio->IsPlaying(first));
    audio->SetVolume(first, 0.2f);
    EXPECT_FLOAT_EQ(audio->VolumeOf(first), 0.2f);
    // A second Play of a streamed clip ends the first voice even though that one loops. The new
    // voice needs a handle of its own, or the Stop of the old one below would silence it.
    const int second = audio->Play(clip, 1.0f, 1.0f, false);
    EXPECT_NE(second, first);
    EXPECT_FALSE(audio->IsPlaying(first));
    audio->Stop(first); // an ended voice leaves the new one playing
    EXPECT_TRUE(audio->IsPlaying(second));
    audio->Stop(second);
    EXPECT_FALSE(audio->IsPlaying(second));
}

TEST_F(SdlAudioBackendTest, AShortClipIsReadWhenItFirstPlaysAndPlaysAtOnce)
{
    const auto path = folder.path() / "pop.wav";
    Support::WavFile{.sampleRate = 22050, .channels = 2, .seconds = 0.75}.Write(path);
    float length = 0.0f;
    const int clip = audio->LoadClip(path.string(), length);
    ASSERT_GE(clip, 0);
    EXPECT_NEAR(length, 0.75, 0.01) << "the length comes from the header alone";
    EXPECT_FALSE(audio->IsDecoded(clip));
    const int voice = audio->Play(clip, 1.0f, 1.3f, false);
    EXPECT_GT(voice, 0);
    EXPECT_TRUE(audio->IsPlaying(voice));
    EXPECT_TRUE(audio->IsDecoded(clip));
    EXPECT_GT(audio->Play(clip, 1.0f, 1.0f, false), 0) << "the decoded samples are kept";
}

TEST_F(SdlAudioBackendTest, AClipWhoseFileGoesBeforeItsFirstPlayIsReportedOnce)
{
    const auto path = folder.path() / "gone.wav";
    Support::WavFile{.seconds = 0.5}.Write(path);
    float length = 0.0f;
    const int clip = audio->LoadClip(path.string(), length);
    ASSERT_GE(clip, 0);
    // The clip is loaded but not yet decoded, so Play is the call that misses the file. Capturing
    // starts after the load, and the second failed Play must add no line.
    std::filesystem::remove(path);
    Engine::LogCapture log;
    EXPECT_EQ(audio->Play(clip, 1.0f, 1.0f, false), -1);
    EXPECT_EQ(audio->Play(clip, 1.0f, 1.0f, false), -1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("gone.wav"), std::string::npos) << log.Lines()[0].text;
}

TEST_F(SdlAudioBackendTest, AFileThatIsNoWaveIsReportedWhenItIsLoaded)
{
    const auto path = folder.path() / "broken.wav";
    // The RIFF and WAVE tags are right but no format or samples follow, so checking the tags alone
    // would not be enough. The temporary stream closes at the end of the statement, before
    // LoadClip reads the file.
    std::ofstream(path, std::ios::binary) << "RIFF....WAVEjunk";
    Engine::LogCapture log;
    float length = 0.0f;
    EXPECT_EQ(audio->LoadClip(path.string(), length), -1);
    EXPECT_EQ(log.Lines().size(), 1u);
}
