/*
 * Pins the date arithmetic behind the daily bonus and the decision taken from a stored due moment.
 * The tests build their moments with WallClock::FromCalendar and pass the current one in as an
 * argument, so the cases are fixed dates rather than today's. Moments are 64-bit tick counts, and
 * a stored value of zero or below means that nothing is scheduled.
 */
#include "services/DailyBonus.h"

#include "engine/system/WallClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

using Engine::WallClock;
using Services::DailyBonus;

TEST(DailyBonus, NextNoonIsTodaysBeforeTwelveAndTomorrowsFromTwelveOn)
{
    struct Case
    {
        int month, day, hour, minute, second;
        int dueMonth, dueDay;
    };
    const std::vector<Case> cases = {
        {3, 10, 9, 0, 0, 3, 10},   {3, 10, 11, 59, 59, 3, 10}, {3, 10, 12, 0, 0, 3, 11},
        {3, 10, 12, 30, 0, 3, 11}, {3, 10, 0, 0, 0, 3, 10},    {3, 31, 23, 59, 59, 4, 1},
        {2, 28, 13, 0, 0, 3, 1},   {12, 31, 12, 0, 0, 1, 1},
    };
    for (const Case& c : cases)
    {
        const std::int64_t now = WallClock::FromCalendar(2026, c.month, c.day, c.hour, c.minute, c.second);
        // Only the 31 December row, due on 1 January, crosses into 2027; the other rows stay
        // within 2026.
        const int dueYear = c.month == 12 && c.dueMonth == 1 ? 2027 : 2026;
        EXPECT_EQ(DailyBonus::NextNoon(now), WallClock::FromCalendar(dueYear, c.dueMonth, c.dueDay, 12, 0, 0))
            << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
    }
}

TEST(DailyBonus, AShiftedDateKeepsTheDayAndTakesTheHour)
{
    // 2028 is a leap year, so one day on from 28 February is the 29th and two days on is 1 March.
    // The minutes and seconds of the start must vanish from the result.
    const std::int64_t now = WallClock::FromCalendar(2028, 2, 28, 17, 45, 12);
    EXPECT_EQ(DailyBonus::DateWithShiftedDaysAndExactHour(now, 0, 8),
              WallClock::FromCalendar(2028, 2, 28, 8, 0, 0));
    EXPECT_EQ(DailyBonus::DateWithShiftedDaysAndExactHour(now, 1, 0),
              WallClock::FromCalendar(2028, 2, 29, 0, 0, 0))
        << "a leap day";
    EXPECT_EQ(DailyBonus::DateWithShiftedDaysAndExactHour(now, 2, 23),
              WallClock::FromCalendar(2028, 3, 1, 23, 0, 0));
}

TEST(DailyBonus, IsDueOnlyOnceTheScheduledMomentHasPassed)
{
    const std::int64_t noon = WallClock::FromCalendar(2026, 5, 4, 12, 0, 0);
    EXPECT_FALSE(DailyBonus::IsDue(noon, noon - 1));
    EXPECT_FALSE(DailyBonus::IsDue(noon, noon)) << "the moment itself is not later";
    EXPECT_TRUE(DailyBonus::IsDue(noon, noon + 1));
    EXPECT_FALSE(DailyBonus::IsDue(0, noon)) << "nothing scheduled is never due";
    EXPECT_FALSE(DailyBonus::IsDue(-7, noon));
}

TEST(DailyBonus, ACheckSchedulesGivesOrMovesTheDueMoment)
{
    const std::int64_t now = WallClock::FromCalendar(2026, 5, 4, 9, 0, 0);
    const std::int64_t todaysNoon = WallClock::FromCalendar(2026, 5, 4, 12, 0, 0);
    const std::int64_t hour = 3600 * WallClock::kTicksPerSecond;
    struct Case
    {
        const char* what;
        std::int64_t stored;
        DailyBonus::Decision expected;
    };
    // Checked at 9:00 on 4 May, a due moment may lie at most 24 hours ahead. Tomorrow's noon is 27
    // hours away, so it is replaced by today's noon and flagged, while exactly 24 hours is kept.
    // Missed days do not add up: a week-old moment gives one bonus and moves straight to the
    // coming noon.
    const std::vector<Case> cases{
        {"nothing scheduled", 0, {false, todaysNoon, false}},
        {"scheduled for today's noon", todaysNoon, {false, todaysNoon, false}},
        {"yesterday's noon passed", todaysNoon - 24 * hour, {true, todaysNoon, false}},
        {"a week missed: one bonus", todaysNoon - hour * 24 * 7, {true, todaysNoon, false}},
        {"a full day ahead is still a noon", now + 24 * hour, {false, now + 24 * hour, false}},
        {"tomorrow's noon after a clock set back", todaysNoon + 24 * hour, {false, todaysNoon, true}},
        {"a clock once set to 2099",
         WallClock::FromCalendar(2099, 1, 1, 12, 0, 0),
         {false, todaysNoon, true}},
        {"the largest moment", INT64_MAX, {false, todaysNoon, true}},
    };
    for (const Case& c : cases)
    {
        const DailyBonus::Decision d = DailyBonus::Check(c.stored, now);
        EXPECT_EQ(d.isDue, c.expected.isDue) << c.what;
        EXPECT_EQ(d.nextDue, c.expected.nextDue) << c.what;
        EXPECT_EQ(d.wasTooFarAhead, c.expected.wasTooFarAhead) << c.what;
    }
}

} // namespace
