#pragma once
// When the daily bomb falls due: the next local noon after a moment, and whether a stored due
// moment has passed. Moments are local wall-clock ticks (see Engine::WallClock).
//
//   const std::int64_t due = Services::DailyBonus::NextNoon(clock.NowTicks());

#include <cstdint>

namespace Services
{

class DailyBonus
{
public:
    static constexpr int kBonusHour = 12;

    /** the day dayShift days after the moment's day, at hour:00:00; hour must lie in 0..23 */
    static std::int64_t DateWithShiftedDaysAndExactHour(std::int64_t nowTicks, unsigned dayShift, int hour);
    /** today's noon before 12:00, tomorrow's from 12:00 on */
    static std::int64_t NextNoon(std::int64_t nowTicks);
    /** whether a scheduled due moment (greater than 0) has passed: now is at least one tick later */
    static bool IsDue(std::int64_t dueTicks, std::int64_t nowTicks);
};

} // namespace Services
