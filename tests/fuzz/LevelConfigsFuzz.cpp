// The special levels as a designer may write them: any text gives configurations whose cells all lie
// on the board, one at most for each level id of 0 or more, and error lines that name the file.

#include "board/BallConfigLoader.h"
#include "fuzz/FuzzSupport.h"
#include "levels/LevelConfigLoader.h"

#include <set>

namespace
{

constexpr Model::LevelConfigLoader::Grid kGrid{7, 6};

bool OnBoard(const Model::GridPosition& cell)
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < kGrid.rowCount && cell.y < kGrid.columnCount;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Model::BallConfigSet balls = Model::BallConfigLoader::Defaults();
    Fuzz::ReaderRun run("LevelConfigs.json");
    const auto configs = Model::LevelConfigLoader::Parse(Fuzz::Text(data, size), run.fileName, balls, kGrid);
    std::set<std::int32_t> ids;
    for (const auto& config : configs)
    {
        if (config.LvlId() < 0 || !ids.insert(config.LvlId()).second)
        {
            Fuzz::Finding("a negative level id or one given twice");
        }
        for (const auto& cell : config.StaticBalls())
        {
            if (!OnBoard(cell))
            {
                Fuzz::Finding("a fixed ball off the board");
            }
        }
        if (config.IsTutorial() && config.TutorialBalls().empty())
        {
            Fuzz::Finding("a lesson without steps");
        }
        for (const auto& step : config.TutorialBalls())
        {
            for (const auto& cell : step.BallsPos())
            {
                if (!OnBoard(cell))
                {
                    Fuzz::Finding("a lesson step off the board");
                }
            }
        }
    }
    return 0;
}
