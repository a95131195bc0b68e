/*
 * Chooses the data, asset and font folders by testing whether the program sits in an installed
 * tree, with build-time paths as the fallback.
 */
#include "driver/GameFolders.h"

#include "platform/sdl/SdlApp.h"

#include <system_error>

namespace Driver
{

GameFolders GameFolders::For(const LaunchOptions& options)
{
    return For(options, Platform::SdlApp::ProgramFolder());
}

GameFolders GameFolders::For(const LaunchOptions& options, const std::filesystem::path& programFolder)
{
    const auto installed = Installed(programFolder);
    const std::filesystem::path shipped = installed.value_or(LINKFALL_DATA_DIR);
    return GameFolders{
        .data = options.dataDir.value_or(shipped),
        .assets = installed.value_or(LINKFALL_ASSET_DIR),
        .fonts = shipped / "fonts",
    };
}

std::optional<std::filesystem::path> GameFolders::Installed(const std::filesystem::path& programFolder)
{
    // An empty folder would turn the path below into a relative one, resolved against the working
    // folder.
    if (programFolder.empty())
    {
        return std::nullopt;
    }
    // For a program in /opt/game/bin this gives /opt/game/share/linkfall.
    const std::filesystem::path share = (programFolder / ".." / "share" / "linkfall").lexically_normal();
    std::error_code error;
    // A failed check counts as not installed instead of throwing.
    if (!std::filesystem::is_regular_file(share / "Game.json", error))
    {
        return std::nullopt;
    }
    return share;
}

} // namespace Driver
