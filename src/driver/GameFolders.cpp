#include "driver/GameFolders.h"

namespace Driver
{

GameFolders GameFolders::For(const LaunchOptions& options)
{
    const std::filesystem::path shipped(LINKFALL_DATA_DIR);
    return GameFolders{
        .data = options.dataDir.value_or(shipped),
        .assets = LINKFALL_ASSET_DIR,
        .fonts = shipped / "fonts",
    };
}

} // namespace Driver
