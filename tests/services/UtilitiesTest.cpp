#include "services/Utilities.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace
{

using Services::Utilities;

TEST(Utilities, GetTimeStringWritesOnlyTheNonZeroParts)
{
    struct Case
    {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {10800.0, "3"},       {10799.0, "2:59:59"},
        {3900.0, "1:05"},     {125.0, "02:05"},
        {5.0, "05"},          {60.0, "01"},
        {3601.0, "1:01"},     {86400.0 + 2 * 3600.0 + 3 * 60.0 + 4.0, "1:2:03:04"},
        {12 * 86400.0, "12"}, {59.999, "59"},
        {59.9996, "01"}, // taken to the millisecond first
        {0.999, ""},          {0.0, ""},
        {-5.0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Utilities::GetTimeString(c.seconds), c.text);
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
    EXPECT_FALSE(Utilities::GetTimeString(std::numeric_limits<double>::infinity()).empty());
    EXPECT_FALSE(Utilities::GetTimeString(1e300).empty());
}

} // namespace
