#pragma once
// The folders the game reads from, as the program hands them to the engine. The build's data and
// asset folders are known here only; --data-dir replaces the data folder alone.
//
//   const auto folders = Driver::GameFolders::For(options);
//   runtimeOptions.dataPath = folders.data;

#include "driver/LaunchOptions.h"

#include <filesystem>

namespace Driver
{

struct GameFolders
{
    /** the authored JSON files: --data-dir, else the shipped data folder */
    std::filesystem::path data;
    /** the generated sprites and sounds, where the build put them */
    std::filesystem::path assets;
    /** the shipped fonts, also with --data-dir */
    std::filesystem::path fonts;

    /** the folders the command line asks for */
    static GameFolders For(const LaunchOptions& options);
};

} // namespace Driver
