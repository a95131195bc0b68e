#include "services/Utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Services
{

namespace
{

// Far beyond any countdown the game shows (about 31 700 years), and safely inside 64-bit milliseconds.
constexpr double kLongestMilliseconds = 1e15;

void Append(std::string& text, std::int64_t value, bool twoDigits)
{
    if (!text.empty())
    {
        text += ':';
    }
    char digits[24];
    std::snprintf(digits, sizeof digits, twoDigits ? "%02lld" : "%lld", static_cast<long long>(value));
    text += digits;
}

} // namespace

std::string Utilities::GetTimeString(std::chrono::milliseconds span)
{
    const std::int64_t totalSeconds = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    std::string text;
    if (totalSeconds <= 0)
    {
        return text;
    }
    const std::int64_t days = totalSeconds / 86400;
    const std::int64_t hours = totalSeconds / 3600 % 24;
    const std::int64_t minutes = totalSeconds / 60 % 60;
    const std::int64_t seconds = totalSeconds % 60;
    // Only leading zero parts go: "1:05" would read as a minute and five seconds.
    if (days > 0)
    {
        Append(text, days, false);
    }
    if (!text.empty() || hours > 0)
    {
        Append(text, hours, false);
    }
    if (!text.empty() || minutes > 0)
    {
        Append(text, minutes, true);
    }
    Append(text, seconds, true);
    return text;
}

std::string Utilities::GetTimeString(double seconds)
{
    if (std::isnan(seconds))
    {
        return {};
    }
    const double milliseconds =
        std::clamp(std::round(seconds * 1000.0), -kLongestMilliseconds, kLongestMilliseconds);
    return GetTimeString(std::chrono::milliseconds(static_cast<std::int64_t>(milliseconds)));
}

std::string Utilities::GetTimerString(double seconds)
{
    if (std::isnan(seconds) || seconds <= 0.0)
    {
        return "00";
    }
    // To the millisecond first, so a clock a rounding error above a whole second does not show one more.
    const double milliseconds = std::min(std::round(seconds * 1000.0), kLongestMilliseconds);
    const auto whole = (static_cast<std::int64_t>(milliseconds) + 999) / 1000;
    if (whole <= 0)
    {
        return "00";
    }
    return GetTimeString(std::chrono::seconds(whole));
}

} // namespace Services
