/*
 * Turns four words, or one comma-separated text, into screen insets. ParseList only splits and
 * leaves each check to Parse, so both spellings accept the same values and give the same messages.
 */
#include "driver/SafeAreaOption.h"

#include "driver/ScriptDriver.h"

#include <charconv>

namespace Driver
{

std::optional<Engine::ScreenInsets> SafeAreaOption::Parse(const std::vector<std::string>& values,
                                                          std::string& problem)
{
    if (values.size() != 4)
    {
        problem = std::string("needs ") + kExpected;
        return std::nullopt;
    }
    float pixels[4] = {};
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const std::string& text = values[i];
        int value = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, code] = std::from_chars(text.data(), end, value);
        // The whole text must be a number: "88px" stops short of end, and "-1" and "10001" parse
        // but fall outside the range.
        if (text.empty() || code != std::errc{} || ptr != end || value < 0 || value > kMaxInset)
        {
            problem = "'" + ScriptDriver::Echo(text) + "' is not one of " + kExpected;
            return std::nullopt;
        }
        pixels[i] = static_cast<float>(value);
    }
    // The order is that of kExpected: top, bottom, left, right.
    return Engine::ScreenInsets{pixels[0], pixels[1], pixels[2], pixels[3]};
}

std::optional<Engine::ScreenInsets> SafeAreaOption::ParseList(const std::string& list, std::string& problem)
{
    std::vector<std::string> values;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = list.find(',', start);
        // At the last value comma is npos, and the huge count makes substr take the rest. Empty
        // parts are kept, so "88,60,0," gives four values and Parse refuses the empty last one.
        values.push_back(list.substr(start, comma - start));
        if (comma == std::string::npos)
        {
            break;
        }
        start = comma + 1;
    }
    return Parse(values, problem);
}

} // namespace Driver
