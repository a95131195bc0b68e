#pragma once
// Small text helpers shared by the screens.
//
//   Services::Utilities::GetTimeString(std::chrono::seconds(3900));   // "1:05"
//   Services::Utilities::GetTimeString(12.4);                         // "12"

#include <chrono>
#include <string>

namespace Services
{

class Utilities
{
public:
    /** the countdown text of a span: days and hours without leading zero, minutes and seconds with two
     *  digits, parts that are 0 left out, ":" between the written parts; under one second (or negative) gives
     *  an empty text */
    static std::string GetTimeString(std::chrono::milliseconds span);
    /** the same for a number of seconds, taken to the millisecond; not a number gives an empty text */
    static std::string GetTimeString(double seconds);
};

} // namespace Services
