// The level list as a designer may write it: any text gives levels that can be played (a time challenge
// has a time, no level has fewer than 0 moves, no colour target asks for special balls) and error lines
// that name the file.

#include "fuzz/FuzzSupport.h"
#include "levels/ClassicLevelData.h"
#include "levels/ColorLevelData.h"
#include "levels/LevelListLoader.h"
#include "levels/TimeLevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::ReaderRun run("LevelsData/LevelsData.json");
    const auto levels = Model::LevelListLoader::Parse(Fuzz::Text(data, size), run.fileName);
    for (const auto& level : levels)
    {
        if (level == nullptr)
        {
            Fuzz::Finding("the list holds an empty level");
        }
        if (const auto* time = dynamic_cast<const Model::TimeLevelData*>(level.get());
            time && time->Time() < 1)
        {
            Fuzz::Finding("a time challenge without time");
        }
        if (const auto* color = dynamic_cast<const Model::ColorLevelData*>(level.get());
            color && color->Target().contains(Model::BallType::Special))
        {
            Fuzz::Finding("a colour challenge asks for special balls");
        }
        const auto* classic = dynamic_cast<const Model::ClassicLevelData*>(level.get());
        const auto* color = dynamic_cast<const Model::ColorLevelData*>(level.get());
        if ((classic && classic->Moves() < 0) || (color && color->Moves() < 0))
        {
            Fuzz::Finding("a level with fewer than 0 moves");
        }
    }
    return 0;
}
