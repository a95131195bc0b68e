/*
 * Checks how decibels become linear gain and how a mixer group takes its gain from a named
 * parameter. A group reads as full gain until its parameter is set, and names the mixer does not
 * know read as full gain or fail without touching anything.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Engine::AudioMixer;

TEST(AudioMixer, DecibelsBecomeLinearGainWithMinus80Silent)
{
    struct Case
    {
        float decibels;
        float gain;
    };
    const Case cases[]{
        {0.0f, 1.0f},          {-6.0206f, 0.5f},
        {-20.0f, 0.1f},        {-40.0f, 0.01f},
        {-80.0f, 0.0f},        {-120.0f, 0.0f},
        {6.0206f, 2.0f},       {-std::numeric_limits<float>::infinity(), 0.0f},
        {std::nanf(""), 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.decibels);
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, 1e-4f);
    }
    // At -79 dB the gain is about 0.00011, so the cut to silence must not begin above -80.
    EXPECT_GT(AudioMixer::DecibelsToGain(-79.0f), 0.0f);
}

TEST(AudioMixer, GroupFollowsItsParameterFromZeroDecibels)
{
    AudioMixer mixer;
    mixer.AddGroup("Music", "music_vol");
    mixer.AddGroup("Effects", "effects_vol");
    EXPECT_TRUE(mixer.HasGroup("Music"));
    EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 1.0f);

    EXPECT_TRUE(mixer.SetFloat("music_vol", -80.0f));
    EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 0.0f);
    EXPECT_FLOAT_EQ(mixer.GroupGain("Effects"), 1.0f);
    float decibels = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("music_vol", decibels));
    EXPECT_FLOAT_EQ(decibels, -80.0f);

    // Adding the group again keeps the volume the player chose.
    mixer.AddGroup("Music", "music_vol");
    EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 0.0f);
}

TEST(AudioMixer, UnknownNamesChangeNothing)
{
    AudioMixer mixer;
    mixer.AddGroup("Music", "music_vol");
    int changes = 0;
    const Engine::ScopedConnection connection = mixer.onChanged.Subscribe([&] { ++changes; });

    // The group's own name is not its parameter's name, so this is an unknown parameter and must
    // not fire onChanged.
    EXPECT_FALSE(mixer.SetFloat("Music", -80.0f));
    // The 5 is a marker: a failed read must leave the output as it was.
    float decibels = 5.0f;
    EXPECT_FALSE(mixer.GetFloat("master_vol", decibels));
    EXPECT_FLOAT_EQ(decibels, 5.0f);
    EXPECT_FALSE(mixer.HasGroup("Effects"));
    EXPECT_FLOAT_EQ(mixer.GroupGain("Effects"), 1.0f);
    EXPECT_FLOAT_EQ(mixer.GroupGain(""), 1.0f);
    EXPECT_EQ(changes, 0);

    EXPECT_TRUE(mixer.SetFloat("music_vol", -10.0f));
    EXPECT_EQ(changes, 1);
}
