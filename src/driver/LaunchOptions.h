#pragma once
#include "engine/system/Screen.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Driver
{

/** What the command line asked for; unset values keep the game's defaults. */
struct LaunchOptions
{
    bool headless = false;
    /** a script file, or "-" for standard input */
    std::optional<std::string> script;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> saveDir;
    /** the system language as an English name, from --lang */
    std::optional<std::string> language;
    /** the wall clock's start in ticks, from --now */
    std::optional<std::int64_t> now;
    bool testing = false;
    /** a phone's notch and home bar simulated in window pixels, from --safe-area */
    std::optional<Engine::ScreenInsets> safeArea;
    std::optional<std::filesystem::path> screenshot;
};

} // namespace Driver
