// Game.json as a designer may write it: every subsystem's settings record reads it, keeping its
// defaults for what is wrong, with error lines that name the file.

#include "ads/AdSettings.h"
#include "app/AppSettings.h"
#include "base/SettingsFile.h"
#include "board/BoardSettings.h"
#include "fuzz/FuzzSupport.h"
#include "services/RewardSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::ReaderRun run("Game.json");
    const Model::SettingsFile file = Model::SettingsFile::Parse(Fuzz::Text(data, size), run.fileName);
    Model::BoardSettings::Read(file);
    Model::RewardSettings::Read(file);
    Model::AppSettings::Read(file);
    Model::AdSettings::Read(file);
    return 0;
}
