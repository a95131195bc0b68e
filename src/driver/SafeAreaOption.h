#pragma once
// Reads the simulated notch and home bar of `--safe-area TOP,BOTTOM,LEFT,RIGHT` and of the driver's
// `safearea T B L R`: four whole numbers of window pixels, each 0 to 10000.
//
//   std::string problem;
//   if (auto insets = Driver::SafeAreaOption::ParseList("88,60,0,0", problem)) {
//   screen.SimulateInsets(*insets); }

#include "engine/system/Screen.h"

#include <optional>
#include <string>
#include <vector>

namespace Driver
{

class SafeAreaOption
{
public:
    static constexpr int kMaxInset = 10000;
    static constexpr const char* kExpected =
        "four whole numbers of pixels from 0 to 10000: top, bottom, left and right";

    /** the four values in order; none, with the problem, unless there are exactly four good ones */
    static std::optional<Engine::ScreenInsets> Parse(const std::vector<std::string>& values,
                                                     std::string& problem);
    /** the same from one comma-separated text */
    static std::optional<Engine::ScreenInsets> ParseList(const std::string& list, std::string& problem);
};

} // namespace Driver
