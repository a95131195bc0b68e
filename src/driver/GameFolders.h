#pragma once
// The folders the game reads from, as the program hands them to the engine. An installed program
// finds its data, sprites, sounds and fonts in share/linkfall beside its own bin/ folder (any prefix,
// any working folder); a program in its build folder uses the source tree's data and the build's
// assets, known here only. --data-dir replaces the data folder alone.
//
//   const auto folders = Driver::GameFolders::For(options);
//   runtimeOptions.dataPath = folders.data;

#include "driver/LaunchOptions.h"

#include <filesystem>
#include <optional>

namespace Driver
{

struct GameFolders
{
    /** the authored JSON files: --data-dir, else the shipped data folder */
    std::filesystem::path data;
    /** the generated sprites and sounds: installed beside the data, else where the build put them */
    std::filesystem::path assets;
    /** the shipped fonts, also with --data-dir */
    std::filesystem::path fonts;

    /** the folders the command line asks for, for the running program */
    static GameFolders For(const LaunchOptions& options);
    /** the same for a program in that folder */
    static GameFolders For(const LaunchOptions& options, const std::filesystem::path& programFolder);
    /** <programFolder>/../share/linkfall when it holds the game's data (Game.json) */
    static std::optional<std::filesystem::path> Installed(const std::filesystem::path& programFolder);
};

} // namespace Driver
