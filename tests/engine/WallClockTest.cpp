/*
 * Checks the conversion between calendar dates and a single tick count, the strict reading of date
 * texts, and the clock itself. The clock either follows local time or, once fixed, stands still
 * until Advance moves it. Times are compared as tick counts, so FromCalendar underlies nearly
 * every test here.
 */
#include "engine/system/WallClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace
{

using Engine::WallClock;

struct Moment
{
    int year, month, day, hour, minute, second;
};

TEST(WallClock, CountsTicksFromTheFirstDayOfYearOne)
{
    EXPECT_EQ(WallClock::FromCalendar(1, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(WallClock::FromCalendar(1, 1, 2, 0, 0, 0), 86'400 * WallClock::kTicksPerSecond);
    // 730,119 days of 86,400 seconds, at 10,000,000 ticks a second.
    EXPECT_EQ(WallClock::FromCalendar(2000, 1, 1, 0, 0, 0), 630'822'816'000'000'000);
    // Two days and not one, because 29 February lies between them.
    EXPECT_EQ(WallClock::FromCalendar(2024, 3, 1, 12, 0, 0) - WallClock::FromCalendar(2024, 2, 28, 12, 0, 0),
              WallClock::kTicksPerSecond * 86'400 * 2)
        << "2024 is a leap year";
}

TEST(WallClock, CalendarRoundTrips)
{
    // The edges of the Gregorian rules: 1600 is a leap year because 400 divides it, while in 1900
    // 1 March follows 28 February directly.
    const Moment moments[] = {
        {1, 1, 1, 0, 0, 0},      {1600, 2, 29, 23, 59, 59},  {1900, 3, 1, 0, 0, 0},
        {2024, 2, 29, 12, 0, 0}, {2026, 12, 31, 23, 59, 59}, {9999, 12, 31, 23, 59, 59},
    };
    for (const Moment& m : moments)
    {
        Moment back{};
        WallClock::ToCalendar(WallClock::FromCalendar(m.year, m.month, m.day, m.hour, m.minute, m.second),
                              back.year, back.month, back.day, back.hour, back.minute, back.second);
        EXPECT_EQ(back.year, m.year);
        EXPECT_EQ(back.month, m.month);
        EXPECT_EQ(back.day, m.day);
        EXPECT_EQ(back.hour, m.hour);
        EXPECT_EQ(back.minute, m.minute);
        EXPECT_EQ(back.second, m.second);
    }
}

TEST(WallClock, ParsesOnlyWholeValidMoments)
{
    EXPECT_EQ(WallClock::Parse("2026-12-23T11:59:30"), WallClock::FromCalendar(2026, 12, 23, 11, 59, 30));
    EXPECT_EQ(WallClock::Parse("2024-02-29T00:00:00"), WallClock::FromCalendar(2024, 2, 29, 0, 0, 0));

    // Besides wrong shapes and values out of range, the last two have the right length but a
    // character that is no digit. A lenient number reader would take "+026" as 26.
    const char* invalid[] = {
        "",
        "2026-12-23",
        "2026-12-23 11:59:30",
        "2026-12-23T11:59:30Z",
        "2026-1-23T11:59:30",
        "2026-13-01T00:00:00",
        "2026-00-01T00:00:00",
        "2023-02-29T00:00:00",
        "2026-04-31T00:00:00",
        "2026-12-23T24:00:00",
        "2026-12-23T11:60:00",
        "2026-12-23T11:59:60",
        "0000-01-01T00:00:00",
        "20x6-12-23T11:59:30",
        "+026-12-23T11:59:30",
    };
    for (const char* text : invalid)
    {
        EXPECT_FALSE(WallClock::Parse(text).has_value()) << text;
    }
}

TEST(WallClock, FixedClockMovesOnlyWhenAdvancedAndKeepsFractions)
{
    WallClock clock;
    const std::int64_t start = WallClock::FromCalendar(2026, 1, 1, 11, 59, 59);
    clock.FixAt(start);
    EXPECT_TRUE(clock.isFixed());
    EXPECT_EQ(clock.NowTicks(), start);

    // A step is 83,333 1/3 ticks. Dropping the third each time would lose 40 ticks over the 120
    // steps, far more than the tolerance of 2.
    for (int i = 0; i < 120; ++i)
    {
        clock.Advance(1.0 / 120.0);
    }
    EXPECT_NEAR(static_cast<double>(clock.NowTicks() - start),
                static_cast<double>(WallClock::kTicksPerSecond), 2.0);
    // 11:59:59 plus the second above plus an hour is 13:00:00.
    clock.Advance(3600.0);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    WallClock::ToCalendar(clock.NowTicks(), y, mo, d, h, mi, s);
    EXPECT_EQ(h, 13);
    EXPECT_EQ(mi, 0);
}

TEST(WallClock, UnfixedClockFollowsTheLocalTime)
{
    WallClock clock;
    EXPECT_FALSE(clock.isFixed());
    clock.Advance(1000.0); // ignored: only a fixed clock is moved by hand
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    const std::int64_t expected = WallClock::FromCalendar(
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    // The two clocks are read at slightly different moments, hence the 5 s margin. It is still far
    // below the 1000 s that Advance would have added.
    EXPECT_LT(std::llabs(clock.NowTicks() - expected), 5 * WallClock::kTicksPerSecond);
}

} // namespace
