/*
 * Checks which folders GameFolders::For picks for data, fonts and assets from the launch options
 * and, if given, the program's own folder. A data folder in the options replaces the data alone,
 * while an installed share folder replaces all three. The second test builds its install tree step
 * by step, so its order matters.
 */
#include "driver/GameFolders.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using Driver::GameFolders;

TEST(GameFolders, ADataFolderOnTheCommandLineReplacesOnlyTheAuthoredData)
{
    const GameFolders shipped = GameFolders::For({});
    EXPECT_EQ(shipped.data, std::filesystem::path(LINKFALL_DATA_DIR));
    EXPECT_EQ(shipped.fonts, std::filesystem::path(LINKFALL_DATA_DIR) / "fonts");
    EXPECT_EQ(shipped.assets, std::filesystem::path(LINKFALL_ASSET_DIR));

    Driver::LaunchOptions options;
    options.dataDir = "/tmp/designer-levels";
    const GameFolders tried = GameFolders::For(options);
    EXPECT_EQ(tried.data, std::filesystem::path("/tmp/designer-levels"));
    EXPECT_EQ(tried.fonts, shipped.fonts) << "fonts still come from the shipped folder";
    EXPECT_EQ(tried.assets, shipped.assets) << "sprites and sounds still come from the build";
}

TEST(GameFolders, AnInstalledProgramReadsEverythingFromShareBesideItsBinFolder)
{
    Support::TempFolder prefix;
    std::filesystem::create_directories(prefix.path() / "bin");
    const std::filesystem::path share = prefix.path() / "share" / "linkfall";
    // Has to run before the share folder is made, since it checks the fallback.
    EXPECT_EQ(GameFolders::For({}, prefix.path() / "bin").data, std::filesystem::path(LINKFALL_DATA_DIR))
        << "without installed data the build's folders stay";

    std::filesystem::create_directories(share);
    // The unnamed stream closes at the end of this statement, so Game.json is on disk before the
    // next lookup.
    std::ofstream(share / "Game.json") << "{}";
    // Joining an empty part adds a trailing slash. The parent of "bin/" is "bin" itself in
    // std::filesystem, yet share must still be found beside bin.
    const GameFolders installed = GameFolders::For({}, prefix.path() / "bin" / "");
    EXPECT_EQ(installed.data, share);
    EXPECT_EQ(installed.assets, share);
    EXPECT_EQ(installed.fonts, share / "fonts");

    Driver::LaunchOptions options;
    options.dataDir = "/tmp/designer-levels";
    EXPECT_EQ(GameFolders::For(options, prefix.path() / "bin").data,
              std::filesystem::path("/tmp/designer-levels"));
    EXPECT_EQ(GameFolders::For(options, prefix.path() / "bin").fonts, share / "fonts");
}

} // namespace
