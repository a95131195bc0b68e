/*
 * Turns calendar moments into one count of local ticks and back, by way of a day number.
 * Conversions pass through DaysFromCivil or its inverse, with kEpochDays moving day 0 to 1 January
 * of year 1. Reading the time takes the fixed moment when there is one, else the system clock;
 * only a fixed clock can be advanced.
 */
#include "engine/system/WallClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace Engine
{

namespace
{

constexpr std::int64_t kSecondsPerDay = 86'400;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    // Years are counted from March, so the leap day falls at the year's end and month lengths
    // follow one formula; January and February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days gathered so far, so that dividing by 365 gives the year within the
    // era, 0 to 399.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Comes to -719162: January counts as month 10 of year 0, day 306, less 719468.
const std::int64_t kEpochDays = DaysFromCivil(1, 1, 1);

// Rounds down where plain division rounds towards zero. A tick count of -1 gives second -1 and day
// -1, which ToCalendar shows as 23:59:59 of the day before.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

} // namespace

std::int64_t WallClock::NowTicks() const
{
    if (_fixed)
    {
        return *_fixed;
    }
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
    // Ticks are 100 ns each. to_time_t may round up rather than down, which would make this
    // negative, hence the floor of 0 below.
    const auto fraction = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceSecond).count() / 100;
    return FromCalendar(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec) +
           std::max<std::int64_t>(fraction, 0);
}

void WallClock::Advance(double seconds)
{
    if (!_fixed)
    {
        return;
    }
    // Whole ticks move the clock and the fraction waits for the next call, so small steps don't
    // drift: 1/60 s is 166666.67 ticks, of which 166666 count now.
    _carry += seconds * static_cast<double>(kTicksPerSecond);
    const double whole = std::floor(_carry);
    _carry -= whole;
    *_fixed += static_cast<std::int64_t>(whole);
}

std::int64_t WallClock::FromCalendar(int year, int month, int day, int hour, int minute, int second)
{
    const std::int64_t days = DaysFromCivil(year, month, day) - kEpochDays;
    const std::int64_t secs = days * kSecondsPerDay + hour * 3600LL + minute * 60LL + second;
    return secs * kTicksPerSecond;
}

void WallClock::ToCalendar(std::int64_t ticks, int& year, int& month, int& day, int& hour, int& minute,
                           int& second)
{
    const std::int64_t secs = FloorDiv(ticks, kTicksPerSecond);
    const std::int64_t days = FloorDiv(secs, kSecondsPerDay);
    const std::int64_t inDay = secs - days * kSecondsPerDay;
    CivilFromDays(days + kEpochDays, year, month, day);
    hour = static_cast<int>(inDay / 3600);
    minute = static_cast<int>(inDay % 3600 / 60);
    second = static_cast<int>(inDay % 60);
}

std::optional<std::int64_t> WallClock::Parse(const std::string& text)
{
    // Exactly YYYY-MM-DDTHH:MM:SS.
    static constexpr char kPattern[] = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != sizeof(kPattern) - 1)
    {
        return std::nullopt;
    }
    // Every character is checked before number() runs, which relies on finding digits at its
    // positions.
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i])
        {
            return std::nullopt;
        }
    }
    auto number = [&](std::size_t at, std::size_t count)
    {
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i)
        {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    const int hour = number(11, 2);
    const int minute = number(14, 2);
    const int second = number(17, 2);
    // The month is tested before DaysInMonth uses it as an index. 2026-02-29 is refused since 2026
    // has no leap day.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
    {
        return std::nullopt;
    }
    return FromCalendar(year, month, day, hour, minute, second);
}

} // namespace Engine
