#pragma once
// The local wall clock as ticks: 100-nanosecond intervals since midnight of 1 January of year 1,
// local time. It either follows the system clock or, when fixed at a moment (tests, --now),
// advances only with game time and explicit moves.
//
//   Engine::WallClock clock;
//   clock.FixAt(*Engine::WallClock::Parse("2026-01-31T23:59:00"));
//   clock.Advance(120.0);                                  // now 2026-02-01T00:01:00
//   const std::int64_t now = clock.NowTicks();

#include <cstdint>
#include <optional>
#include <string>

namespace Engine
{

class WallClock
{
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    /** the current local moment */
    std::int64_t NowTicks() const;
    /** stop following the system clock: the clock stands at this moment from now on */
    void FixAt(std::int64_t ticks) { _fixed = ticks; }
    bool isFixed() const { return _fixed.has_value(); }
    /** moves a fixed clock forward (game time passing, the driver's clock command) */
    void Advance(double seconds);

    /** ticks of a local calendar moment */
    static std::int64_t FromCalendar(int year, int month, int day, int hour, int minute, int second);
    static void ToCalendar(std::int64_t ticks, int& year, int& month, int& day, int& hour, int& minute,
                           int& second);
    /** parses "YYYY-MM-DDTHH:MM:SS" */
    static std::optional<std::int64_t> Parse(const std::string& text);

private:
    std::optional<std::int64_t> _fixed;
    double _carry = 0.0;
};

} // namespace Engine
