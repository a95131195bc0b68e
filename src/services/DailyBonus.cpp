/*
 * Works out from two tick counts whether a bonus is given and which moment to store next, holding
 * no state and reading no clock of its own.
 */
#include "services/DailyBonus.h"

#include "engine/system/WallClock.h"

namespace Services
{

// The header writes the tick rate as a literal; this stops the build if the clock's own rate ever
// differs.
static_assert(DailyBonus::kTicksPerDay == 24LL * 60 * 60 * Engine::WallClock::kTicksPerSecond);

std::int64_t DailyBonus::DateWithShiftedDaysAndExactHour(std::int64_t nowTicks, unsigned dayShift, int hour)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int ignoredHour = 0;
    int minute = 0;
    int second = 0;
    // Days are added as ticks before the split, so the calendar carries month ends: 31 January
    // plus 1 gives 1 February.
    Engine::WallClock::ToCalendar(nowTicks + static_cast<std::int64_t>(dayShift) * kTicksPerDay, year, month,
                                  day, ignoredHour, minute, second);
    return Engine::WallClock::FromCalendar(year, month, day, hour, 0, 0);
}

std::int64_t DailyBonus::NextNoon(std::int64_t nowTicks)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    Engine::WallClock::ToCalendar(nowTicks, year, month, day, hour, minute, second);
    return DateWithShiftedDaysAndExactHour(nowTicks, hour >= kBonusHour ? 1U : 0U, kBonusHour);
}

DailyBonus::Decision DailyBonus::Check(std::int64_t dueTicks, std::int64_t nowTicks)
{
    const std::int64_t nextNoon = NextNoon(nowTicks);
    if (dueTicks <= 0)
    {
        return {false, nextNoon, false};
    }
    // Compared as a difference of moments: dueTicks - nowTicks cannot overflow for two real moments.
    if (dueTicks > nowTicks && dueTicks - nowTicks > kTicksPerDay)
    {
        return {false, nextNoon, true};
    }
    if (IsDue(dueTicks, nowTicks))
    {
        return {true, nextNoon, false};
    }
    // Reached also when both moments are equal: the difference is 0 and IsDue needs 1, so the
    // stored moment stays.
    return {false, dueTicks, false};
}

bool DailyBonus::IsDue(std::int64_t dueTicks, std::int64_t nowTicks)
{
    return dueTicks > 0 && nowTicks - dueTicks >= 1;
}

} // namespace Services
