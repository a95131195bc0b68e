/*
 * Checks clip loading against real files in a temporary folder: a path is loaded once and then
 * shared, and a failed load returns null, logs one error and is not remembered.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>

using Engine::AudioSystem;
using Support::TempFolder;
using Support::WavFile;

TEST(AudioSystem, LoadsEachPathOnceWithItsNameAndLength)
{
    TempFolder folder;
    WavFile{.seconds = 0.25}.Write(folder.path() / "Pop.wav");
    WavFile{.seconds = 1.5}.Write(folder.path() / "Music.wav");
    AudioSystem audio(nullptr);

    const Engine::AudioClip* pop = audio.LoadClip((folder.path() / "Pop.wav").string());
    const Engine::AudioClip* music = audio.LoadClip((folder.path() / "Music.wav").string());
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(pop->name(), "Pop");
    EXPECT_NEAR(pop->length(), 0.25f, 1e-3f);
    EXPECT_NEAR(music->length(), 1.5f, 1e-3f);
    EXPECT_NE(pop->backendId(), music->backendId());
    // Comparing addresses, not contents, shows that the second request got the clip already
    // loaded.
    EXPECT_EQ(audio.LoadClip((folder.path() / "Pop.wav").string()), pop);
}

TEST(AudioSystem, UnloadableClipGivesNullAndAnErrorNamingTheFile)
{
    TempFolder folder;
    const std::string path = (folder.path() / "Missing.wav").string();
    AudioSystem audio(nullptr);
    // Has to exist before the load to catch its error; the assertion on the count guards the
    // indexing that follows.
    Engine::LogCapture capture;

    EXPECT_EQ(audio.LoadClip(path), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_NE(capture.Lines()[0].text.find(path), std::string::npos);

    // A file that turns up later loads on the next try.
    WavFile{}.Write(path);
    EXPECT_NE(audio.LoadClip(path), nullptr);
}
