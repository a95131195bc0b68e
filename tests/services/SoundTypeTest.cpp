/*
 * Checks that sound type names and their parser agree for the values 0 to 20.
 */
#include "services/SoundType.h"

#include <gtest/gtest.h>

namespace
{

using Services::SoundType;

TEST(SoundType, NamesAndParsesEveryType)
{
    for (int value = 0; value <= 20; ++value)
    {
        const auto type = static_cast<SoundType>(value);
        EXPECT_EQ(Services::ParseSoundType(Services::SoundTypeName(type)), type) << value;
    }
    EXPECT_EQ(Services::SoundTypeName(SoundType::BallConnect_10), "BallConnect_10");
    EXPECT_EQ(Services::SoundTypeName(SoundType::Alert), "Alert");
    // A value without a name is written as its number.
    EXPECT_EQ(Services::SoundTypeName(static_cast<SoundType>(42)), "42");
    // Parsing is case-sensitive, so a lower-case name gives nothing.
    EXPECT_FALSE(Services::ParseSoundType("ballconnect_1").has_value());
}

} // namespace
