#include "engine/storage/JsonInteger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace
{

using Engine::JsonInteger;

TEST(JsonInteger, ReadsOnlyWholeNumbersThatFitWithoutWrapping)
{
    struct Case
    {
        const char* json;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        {"5", 5},
        {"-5", -5},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        // Stored unsigned; a signed comparison would see -1.
        {"18446744073709551615", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"1.5", std::nullopt},
        {"2.0", std::nullopt},
        {"\"3\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(JsonInteger::As<std::int32_t>(nlohmann::json::parse(c.json)), c.expected) << c.json;
    }
}

TEST(JsonInteger, A64BitReadTakesTheWholeSignedRange)
{
    EXPECT_EQ(JsonInteger::As<std::int64_t>(nlohmann::json::parse("9223372036854775807")),
              std::optional<std::int64_t>(9223372036854775807));
    EXPECT_EQ(JsonInteger::As<std::int64_t>(nlohmann::json::parse("9223372036854775808")), std::nullopt);
    EXPECT_EQ(JsonInteger::As<std::int64_t>(nlohmann::json::parse("-9223372036854775808")),
              std::optional<std::int64_t>(-9223372036854775807 - 1));
}

} // namespace
