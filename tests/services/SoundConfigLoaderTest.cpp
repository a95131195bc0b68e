/*
 * Turns sound lists in JSON into configs and checks the result, with clips written as short WAV
 * files into a temporary folder. Parse takes the text, a name for its messages, the clip folder
 * and the audio system that loads the clips, and returns the configs in list order. A faulty
 * record is left out with one error line, while a record whose clip fails to load is kept with a
 * null clip. The last test reads the shipped list.
 */
#include "services/SoundConfigLoader.h"
#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "services/SFXPlayer.h"
#include "support/RuntimeFixture.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

using Services::SFXConfig;
using Services::SoundConfigLoader;
using Services::SoundType;

class SoundConfigLoaderTest : public Support::RuntimeFixture
{
protected:
    // Returns the folder that clip names are resolved in. Making the folder again does no harm, so
    // a test may call this repeatedly.
    std::filesystem::path Sounds(const std::vector<std::string>& files)
    {
        auto folder = tempRoot / "sounds";
        std::filesystem::create_directories(folder);
        for (const std::string& file : files)
        {
            Support::WavFile{.seconds = 0.25}.Write(folder / file);
        }
        return folder;
    }

    std::vector<std::unique_ptr<SFXConfig>> Parse(const std::string& text)
    {
        // "Sounds.json" just labels the messages; no such file is read. Two clips exist, so any
        // other clip name stands for a missing file.
        return SoundConfigLoader::Parse(text, "Sounds.json", Sounds({"Click.wav", "Music.wav"}),
                                        runtime.audio());
    }
};

TEST_F(SoundConfigLoaderTest, ReadsEachRecordWithItsClipAndSettings)
{
    Engine::LogCapture capture;
    const auto configs = Parse(R"([
        {"soundType": "BackgroundMusic", "clip": "Music.wav", "mixerGroup": "Music", "volume": 0.5,
         "pitch": 1.5,
         "loop": true},
        {"soundType": "Click", "clip": "Click.wav"}
    ])");
    EXPECT_TRUE(capture.Lines().empty());
    ASSERT_EQ(configs.size(), 2u);
    const SFXConfig& music = *configs[0];
    EXPECT_EQ(music.Type(), SoundType::BackgroundMusic);
    ASSERT_NE(music.Clip(), nullptr);
    EXPECT_FLOAT_EQ(music.Clip()->length(), 0.25f);
    EXPECT_EQ(music.MixerGroup(), "Music");
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
    EXPECT_FLOAT_EQ(music.Pitch(), 1.5f);
    EXPECT_TRUE(music.Loop());

    // This record gives a type and a clip and nothing else, so the group, volume, pitch and loop
    // below are the defaults.
    const SFXConfig& click = *configs[1];
    EXPECT_EQ(click.MixerGroup(), "Effects");
    EXPECT_FLOAT_EQ(click.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(click.Pitch(), 1.0f);
    EXPECT_FALSE(click.Loop());
    EXPECT_EQ(click.name(), "Click");
}

// One faulty record. The name becomes part of the test's name, so it has to be unique and made of
// letters and digits; the problem is the text expected right after the element's position in the
// message.
struct BadSound
{
    const char* name;
    const char* element;
    const char* problem;
};

class SoundConfigLoaderBadData : public SoundConfigLoaderTest, public ::testing::WithParamInterface<BadSound>
{
};

TEST_P(SoundConfigLoaderBadData, LeavesTheRecordOutWithOneErrorLine)
{
    Engine::LogCapture capture;
    // A good record goes first, which shows that the bad one is dropped alone. Elements count from
    // zero, so the bad one is reported as element 1.
    const auto configs =
        Parse(std::string(R"([{"soundType": "Click", "clip": "Click.wav"}, )") + GetParam().element + "]");
    ASSERT_EQ(configs.size(), 1u);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_NE(capture.Lines()[0].text.find(std::string("Sounds.json: element 1: ") + GetParam().problem),
              std::string::npos)
        << capture.Lines()[0].text;
}

// The type is valid in all cases but the first, and Click.wav exists in the folder, so a single
// fault explains each refusal. Values are not converted: 1 does not pass for true, nor does text
// pass for a number.
INSTANTIATE_TEST_SUITE_P(
    Problems, SoundConfigLoaderBadData,
    ::testing::Values(
        BadSound{"UnknownType", R"({"soundType": "Boom", "clip": "Click.wav"})", "unknown sound type"},
        BadSound{"NoClip", R"({"soundType": "Alert"})", "\"clip\" must be"},
        BadSound{"ClipOutsideTheFolder", R"({"soundType": "Alert", "clip": "../Click.wav"})",
                 "\"clip\" must be"},
        BadSound{"AbsoluteClip", R"({"soundType": "Alert", "clip": "/etc/passwd"})", "\"clip\" must be"},
        BadSound{"UnknownGroup", R"({"soundType": "Alert", "clip": "Click.wav", "mixerGroup": "Voice"})",
                 "\"mixerGroup\""},
        BadSound{"VolumeNotANumber", R"({"soundType": "Alert", "clip": "Click.wav", "volume": "loud"})",
                 "\"volume\" must be a number"},
        // Beyond what a float holds: converting it would be undefined, so it is refused.
        BadSound{"PitchOutOfRange", R"({"soundType": "Alert", "clip": "Click.wav", "pitch": 1e300})",
                 "\"pitch\" is out of range"},
        BadSound{"LoopNotABoolean", R"({"soundType": "Alert", "clip": "Click.wav", "loop": 1})",
                 "\"loop\" must be true or false"}),
    [](const ::testing::TestParamInfo<BadSound>& info) { return std::string(info.param.name); });

TEST_F(SoundConfigLoaderTest, AClipThatCannotBeLoadedKeepsItsConfigSoCallbacksStillCome)
{
    // The file name itself is allowed, so the record passes its checks and fails at loading, which
    // does not remove it.
    const auto configs = Parse(R"([{"soundType": "Alert", "clip": "Missing.wav"}])");
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0]->Clip(), nullptr);
}

TEST_F(SoundConfigLoaderTest, AMissingOrBrokenFileGivesNoSounds)
{
    Engine::LogCapture capture;
    EXPECT_TRUE(Parse("[{").empty());
    EXPECT_TRUE(Parse("{}").empty());
    EXPECT_TRUE(SoundConfigLoader::Load(tempRoot / "none.json", tempRoot, runtime.audio()).empty());
    // Cut-off text, an object in place of a list, and an absent file give one line each. The calls
    // are in that order, so the third line belongs to Load.
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_NE(capture.Lines()[2].text.find("none.json"), std::string::npos);
}

TEST_F(SoundConfigLoaderTest, TheShippedSoundsGiveOneConfigPerTypeWithLoopingMusic)
{
    const auto file = std::filesystem::path(LINKFALL_DATA_DIR) / "Sounds.json";
    const auto text = Engine::FileSystem::ReadText(file);
    ASSERT_TRUE(text.has_value());
    std::vector<std::string> clips;
    // Writing a clip named after each type stands in for the real audio files. A shipped record
    // that names its clip otherwise would end with a null clip and fail below. A new type needs
    // this bound and the count at the end raised.
    for (int value = 0; value <= 20; ++value)
    {
        clips.push_back(Services::SoundTypeName(static_cast<SoundType>(value)) + ".wav");
    }
    Engine::LogCapture capture;
    const auto configs = SoundConfigLoader::Parse(*text, file.string(), Sounds(clips), runtime.audio());
    EXPECT_TRUE(capture.Lines().empty());

    std::set<SoundType> types;
    for (const auto& config : configs)
    {
        // The insert reports false for a type already seen. Together with the final count of 21,
        // this means each type from 0 to 20 has exactly one config.
        EXPECT_TRUE(types.insert(config->Type()).second) << "one config per type";
        EXPECT_NE(config->Clip(), nullptr);
        const bool isMusic = config->Type() == SoundType::BackgroundMusic;
        EXPECT_EQ(config->MixerGroup(), isMusic ? "Music" : "Effects");
        EXPECT_EQ(config->Loop(), isMusic);
    }
    EXPECT_EQ(types.size(), 21u);
}

} // namespace
