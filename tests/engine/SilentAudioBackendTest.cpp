/*
 * Checks a sound backend that keeps track of clips and voices against a clock handed to it, with
 * no playback needed. The tests write small WAV files to a temporary folder, load them for a clip
 * id and a length, then start voices and move the time on with Update. Ids of 0 or more mean
 * success and -1 means refusal.
 */
#include "engine/audio/detail/SilentAudioBackend.h"

#include "support/TempFolder.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>

using Engine::detail::SilentAudioBackend;
using Support::TempFolder;
using Support::WavFile;

TEST(SilentAudioBackend, ReadsTheRealLengthFromTheWavHeader)
{
    struct Case
    {
        const char* name;
        WavFile wav;
        float length;
    };
    // The last two cases show that the shorter of declared size and bytes present counts: 4000
    // declared bytes give 0.25 s, at 16000 bytes a second for the default format.
    const std::vector<Case> cases{
        {"mono 16 bit", WavFile{.sampleRate = 8000, .channels = 1, .bitsPerSample = 16, .seconds = 0.5},
         0.5f},
        {"stereo 8 bit", WavFile{.sampleRate = 22050, .channels = 2, .bitsPerSample = 8, .seconds = 1.25},
         1.25f},
        {"44.1 kHz stereo", WavFile{.sampleRate = 44100, .channels = 2, .bitsPerSample = 16, .seconds = 2.0},
         2.0f},
        {"chunk before the format", WavFile{.seconds = 0.75, .extraChunk = true}, 0.75f},
        {"empty", WavFile{.seconds = 0.0}, 0.0f},
        {"declared size beyond the file", WavFile{.seconds = 0.5, .declaredDataSize = 0xffffffffu}, 0.5f},
        {"declared size below the file", WavFile{.seconds = 1.0, .declaredDataSize = 4000u}, 0.25f},
    };
    TempFolder folder;
    SilentAudioBackend backend;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.wav.Write(folder.path() / "clip.wav");
        // Starts outside the valid range, so the empty clip's 0 must really have been written.
        float length = -1.0f;
        EXPECT_GE(backend.LoadClip((folder.path() / "clip.wav").string(), length), 0);
        EXPECT_NEAR(length, c.length, 1e-3f);
    }
}

TEST(SilentAudioBackend, RefusesFilesThatAreNotWav)
{
    TempFolder folder;
    const std::string good = WavFile{}.Bytes();
    // The explicit 12 keeps the zero bytes that would otherwise end the string. 36 bytes are the
    // 12 byte RIFF header and the 24 byte format chunk, so the data chunk is cut off.
    const std::vector<std::pair<const char*, std::string>> files{
        {"text", "not a sound at all"},
        {"empty", ""},
        {"ogg", std::string("OggS\0\0\0\0\0\0\0\0", 12)},
        {"no data chunk", good.substr(0, 36)},
        {"header only", good.substr(0, 12)},
    };
    SilentAudioBackend backend;
    for (const auto& [name, bytes] : files)
    {
        SCOPED_TRACE(name);
        const auto path = folder.Write("clip.wav", bytes);
        // A marker value: a refused load must leave the caller's length alone.
        float length = 7.0f;
        EXPECT_EQ(backend.LoadClip(path.string(), length), -1);
        EXPECT_FLOAT_EQ(length, 7.0f);
    }
    float length = 0.0f;
    EXPECT_EQ(backend.LoadClip((folder.path() / "missing.wav").string(), length), -1);
    EXPECT_EQ(backend.LoadClip(folder.path().string(), length), -1);
}

TEST(SilentAudioBackend, VoiceEndsWhenGameTimePassesItsLengthOverPitch)
{
    TempFolder folder;
    WavFile{.seconds = 1.0}.Write(folder.path() / "clip.wav");
    SilentAudioBackend backend;
    float length = 0.0f;
    const int clip = backend.LoadClip((folder.path() / "clip.wav").string(), length);
    // Update takes absolute time, so the voices below start at 10 and not at 0.
    backend.Update(10.0);

    // Expected ends: normal at 10 + 1 / 1 = 11, fast at 10 + 1 / 2 = 10.5. The looping voice and
    // the one at pitch 0 have no end.
    const int normal = backend.Play(clip, 1.0f, 1.0f, false);
    const int fast = backend.Play(clip, 1.0f, 2.0f, false);
    const int looping = backend.Play(clip, 1.0f, 1.0f, true);
    const int frozen = backend.Play(clip, 1.0f, 0.0f, false);
    EXPECT_NE(normal, fast);
    EXPECT_EQ(backend.PlayingCount(), 4);

    backend.Update(10.49);
    EXPECT_TRUE(backend.IsPlaying(fast));
    // The end itself is exclusive: at exactly 10.5 the voice has stopped.
    backend.Update(10.5);
    EXPECT_FALSE(backend.IsPlaying(fast));
    EXPECT_TRUE(backend.IsPlaying(normal));
    backend.Update(11.0);
    EXPECT_FALSE(backend.IsPlaying(normal));
    backend.Update(1000.0);
    EXPECT_TRUE(backend.IsPlaying(looping));
    EXPECT_TRUE(backend.IsPlaying(frozen));

    backend.Stop(looping);
    // Stopping twice must be harmless.
    backend.Stop(looping);
    EXPECT_FALSE(backend.IsPlaying(looping));
    EXPECT_EQ(backend.PlayingCount(), 1);
}

TEST(SilentAudioBackend, UnknownClipsAndVoicesAreIgnored)
{
    SilentAudioBackend backend;
    // No clip is loaded, so even id 0 is unknown; -1 is what a failed LoadClip returns.
    EXPECT_EQ(backend.Play(0, 1.0f, 1.0f, false), -1);
    EXPECT_EQ(backend.Play(-1, 1.0f, 1.0f, true), -1);
    backend.Stop(3);
    backend.SetVolume(3, 0.5f);
    EXPECT_FALSE(backend.IsPlaying(-1));
    EXPECT_FLOAT_EQ(backend.VoiceVolume(3), -1.0f);
}

TEST(SilentAudioBackend, ZeroLengthClipIsNeverHeardPlaying)
{
    TempFolder folder;
    WavFile{.seconds = 0.0}.Write(folder.path() / "clip.wav");
    SilentAudioBackend backend;
    float length = 1.0f;
    const int clip = backend.LoadClip((folder.path() / "clip.wav").string(), length);
    const int voice = backend.Play(clip, 1.0f, 1.0f, false);
    // The voice gets a valid id, but its end equals its start, so it is over without any Update.
    EXPECT_GE(voice, 0);
    EXPECT_FALSE(backend.IsPlaying(voice));
}
