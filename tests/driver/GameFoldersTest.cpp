#include "driver/GameFolders.h"

#include <gtest/gtest.h>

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

} // namespace
