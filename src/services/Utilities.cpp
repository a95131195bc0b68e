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
    if (days > 0)
    {
        Append(text, days, false);
    }
    if (hours > 0)
    {
        Append(text, hours, false);
    }
    if (minutes > 0)
    {
        Append(text, minutes, true);
    }
    if (seconds > 0)
    {
        Append(text, seconds, true);
    }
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

} // namespace Services
