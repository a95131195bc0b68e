#pragma once
// When the daily bomb falls due: the next local noon after a moment, and what a check does with a
// stored due moment. Moments are local wall-clock ticks (see Engine::WallClock).
//
//   const auto check = Services::DailyBonus::Check(save.NextDailyBonusTicks(), clock.NowTicks());
//   if (check.isDue) { ShowBonus(); }
//   save.SetNextDailyBonusTicks(check.nextDue);

#include <cstdint>

namespace Services
{

class DailyBonus
{
public:
    static constexpr int kBonusHour = 12;
    static constexpr std::int64_t kTicksPerDay = 24LL * 60 * 60 * 10'000'000;

    /** what one check decides */
    struct Decision
    {
        /** the bonus is given now */
        bool isDue = false;
        /** the due moment to store */
        std::int64_t nextDue = 0;
        /** the stored moment lay more than a day ahead (a clock once set forward) and was moved */
        bool wasTooFarAhead = false;
    };

    /** a check at now: nothing scheduled schedules the next noon; a moment passed gives the bonus and
     *  schedules the next noon; a moment more than a day ahead, which no noon can be, is moved to the next
     *  noon without a bonus; otherwise the moment stays */
    static Decision Check(std::int64_t dueTicks, std::int64_t nowTicks);

    /** the day dayShift days after the moment's day, at hour:00:00; hour must lie in 0..23 */
    static std::int64_t DateWithShiftedDaysAndExactHour(std::int64_t nowTicks, unsigned dayShift, int hour);
    /** today's noon before 12:00, tomorrow's from 12:00 on */
    static std::int64_t NextNoon(std::int64_t nowTicks);
    /** whether a scheduled due moment (greater than 0) has passed: now is at least one tick later */
    static bool IsDue(std::int64_t dueTicks, std::int64_t nowTicks);
};

} // namespace Services
