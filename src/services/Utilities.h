#pragma once
// Small text helpers shared by the screens.
//
//   Services::Utilities::GetTimeString(std::chrono::seconds(3900));   // "1:05:00"
//   Services::Utilities::GetTimeString(12.4);                         // "12"
//   Services::Utilities::GetTimerString(0.3);                         // "01"

#include <chrono>
#include <string>

namespace Services
{

class Utilities
{
public:
    /** the countdown text of a span: days and hours without leading zero, minutes and seconds with two
     *  digits, ":" between the parts; leading parts that are 0 are left out, every part after the first
     *  written one is written (3:00:00, 01:00); under one second (or negative) gives an empty text */
    static std::string GetTimeString(std::chrono::milliseconds span);
    /** the same for a number of seconds, taken to the millisecond; not a number gives an empty text */
    static std::string GetTimeString(double seconds);
    /** the clock of a time limit: the same parts with whole seconds rounded up, so the last second reads
     *  "01"; "00" only at zero (or below, or not a number) */
    static std::string GetTimerString(double seconds);
};

} // namespace Services
