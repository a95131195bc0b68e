/*
 * Reads integers out of parsed JSON in three ways and compares the results with expected ones. As
 * takes a number only if it was written as an integer and fits the requested type, AsWhole also
 * takes a floating-point number without a fraction, and Clamped moves a whole number outside the
 * range to the nearer bound and flags that it did. A value that cannot be read gives an empty
 * optional. The parser stores a number as signed, unsigned or floating point, so the reads have to
 * handle all three.
 */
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
    // The lowest value is spelled -2147483647 - 1 because 2147483648 does not fit a 32-bit int and
    // the minus sign applies only after the literal. "2.0" is refused here, although AsWhole takes
    // such a number.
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

TEST(JsonInteger, AWholeReadAlsoTakesWholeNumbersWrittenWithAPointOrAnExponent)
{
    struct Case
    {
        const char* json;
        std::optional<std::int32_t> expected;
    };
    // 4294967296 is 2^32, so cutting it to 32 bits would give 0 instead of no value.
    const Case cases[] = {
        {"4", 4},
        {"4.0", 4},
        {"1e1", 10},
        {"-2.0", -2},
        {"-0.0", 0},
        {"2147483647.0", 2147483647},
        {"2147483648.0", std::nullopt},
        {"-2147483649.0", std::nullopt},
        {"1.5", std::nullopt},
        {"1e300", std::nullopt},
        {"4294967296", std::nullopt},
        {"\"4\"", std::nullopt},
        {"true", std::nullopt},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(JsonInteger::AsWhole<std::int32_t>(nlohmann::json::parse(c.json)), c.expected) << c.json;
    }
    // 2^63 is the first double beyond 64 bits; converting it would be undefined.
    EXPECT_EQ(JsonInteger::AsWhole<std::int64_t>(nlohmann::json::parse("9223372036854775808.0")),
              std::nullopt);
    // -2^63 is exact as a double and is also the lowest 64-bit value, so the lower bound is
    // included while the upper one is not.
    EXPECT_EQ(JsonInteger::AsWhole<std::int64_t>(nlohmann::json::parse("-9223372036854775808.0")),
              std::optional<std::int64_t>(-9223372036854775807 - 1));
}

TEST(JsonInteger, AClampedReadBringsAnyWholeNumberIntoTheRangeAndSaysSo)
{
    struct Case
    {
        const char* json;
        std::optional<std::int32_t> value;
        bool clamped;
    };
    // The range is 0 to 9999. A fraction or a null has no whole number to clamp, so it gives no
    // value at all.
    const Case cases[] = {
        {"5", 5, false},
        {"0", 0, false},
        {"9999", 9999, false},
        {"-1", 0, true},
        {"10000", 9999, true},
        {"18446744073709551615", 9999, true},
        {"-9223372036854775808", 0, true},
        {"1e300", 9999, true},
        {"-1e300", 0, true},
        {"7.0", 7, false},
        {"7.5", std::nullopt, false},
        {"null", std::nullopt, false},
    };
    for (const Case& c : cases)
    {
        const auto read = JsonInteger::Clamped<std::int32_t>(nlohmann::json::parse(c.json), 0, 9999);
        // Has to be an ASSERT, because *c.value below is valid only when both sides hold a value.
        ASSERT_EQ(read.has_value(), c.value.has_value()) << c.json;
        if (read)
        {
            EXPECT_EQ(read->value, *c.value) << c.json;
            EXPECT_EQ(read->clamped, c.clamped) << c.json;
        }
    }
}

} // namespace
