/*
 * Checks how a number of seconds becomes clock text. GetTimeString takes the time to the
 * millisecond and drops the fraction of a second, while GetTimerString rounds up to the next whole
 * second. They also part at zero, where the first gives empty text and the second "00". Two tests
 * walk tables of inputs and expected texts, and the others cover the milliseconds overload and
 * values that are no time.
 */
#include "services/Utilities.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace
{

using Services::Utilities;

TEST(Utilities, GetTimeStringDropsOnlyLeadingZeroParts)
{
    struct Case
    {
        double seconds;
        const char* text;
    };
    // Days and hours are not padded, minutes and seconds take two digits: 93784 s is 1 day, 2 h, 3
    // min and 4 s, so "1:2:03:04".
    const Case cases[] = {
        {10800.0, "3:00:00"},
        {10799.0, "2:59:59"},
        {3900.0, "1:05:00"},
        {2 * 3600.0 + 6.0, "2:00:06"},
        {125.0, "02:05"},
        {5.0, "05"},
        {60.0, "01:00"},
        {3601.0, "1:00:01"},
        {86400.0 + 2 * 3600.0 + 3 * 60.0 + 4.0, "1:2:03:04"},
        {86400.0, "1:0:00:00"},
        {12 * 86400.0 + 60.0, "12:0:01:00"},
        {59.999, "59"},
        {59.9996, "01:00"}, // taken to the millisecond first
        {60.5, "01:00"},
        {0.999, ""},
        {0.0, ""},
        {-5.0, ""},
    };
    for (const Case& c : cases)
    {
        // Adds the input to a failure message, as every row fails on the same line.
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Utilities::GetTimeString(c.seconds), c.text);
    }
}

TEST(Utilities, GetTimerStringRoundsUpToWholeSecondsAndShowsZeroOnlyAtZero)
{
    struct Case
    {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {60.0, "01:00"},
        {60.5, "01:01"},
        {59.2, "01:00"},
        {59.0, "59"},
        {1.0, "01"},
        {0.9, "01"},
        {0.01, "01"},
        {0.0, "00"},
        {-0.5, "00"},
        {3600.0, "1:00:00"},
        {59.0000004, "59"}, // a float's rounding error above a whole second does not add a second
        {std::numeric_limits<double>::quiet_NaN(), "00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Utilities::GetTimerString(c.seconds), c.text);
    }
}

TEST(Utilities, GetTimeStringTakesASpanToTheMillisecond)
{
    EXPECT_EQ(Utilities::GetTimeString(std::chrono::milliseconds(125'999)), "02:05");
    EXPECT_EQ(Utilities::GetTimeString(std::chrono::milliseconds(-1'500)), "");
}

TEST(Utilities, GetTimeStringOfNumbersThatAreNoTimeIsSafe)
{
    EXPECT_EQ(Utilities::GetTimeString(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(Utilities::GetTimeString(-std::numeric_limits<double>::infinity()), "");
    // Only some text is required here, the exact words are left open.
    EXPECT_FALSE(Utilities::GetTimeString(std::numeric_limits<double>::infinity()).empty());
    EXPECT_FALSE(Utilities::GetTimeString(1e300).empty());
}

} // namespace
