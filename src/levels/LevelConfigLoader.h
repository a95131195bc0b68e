#pragma once
// Reads the special levels from data/LevelConfigs.json: a JSON array of
//   {"lvlId": 0, "isTutorial": true, "randomColor": false, "ball": "Red", "balls": ["Red", "Blue"],
//    "staticBalls": [[2, 3]],
//    "tutorialBalls": [{"ball": "Blue", "randomColor": false, "balls": [], "localizationKey":
//    "tutorial_chain",
//                       "usingBomb": false, "animationType": "Moving", "ballsPos": [[0, 0], [0, 1]]}]}
// Ball kinds and animation types by name, cells as [row, column]; a missing key keeps the record's
// default. A configuration with a problem is left out, with one error line per problem naming the file,
// the element and the problem, so a broken one never half-applies. Besides wrongly typed values, a
// problem is anything that would leave a lesson that cannot be done or balls that cannot be shown: a cell
// off the board, a ball kind to draw from an empty list, a lesson without steps, a chain step that is not
// a chain of two or more neighbouring cells of a kind that can be chained, a negative "lvlId", and an "lvlId"
// that an earlier configuration of the file already holds (a level has one configuration; the first stays).
// A kind that is named but cannot be read is one problem, not also a missing kind.

#include "board/BallConfigLoader.h"
#include "board/LevelConfig.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Model
{

class LevelConfigLoader
{
public:
    /** the board every cell must lie on */
    struct Grid
    {
        std::int32_t rowCount = 0;
        std::int32_t columnCount = 0;
    };

    /** the configurations of a file; a missing or unreadable file gives none and an error line */
    static std::vector<LevelConfig> Load(const std::filesystem::path& file, const BallConfigSet& balls,
                                         Grid grid);
    /** the configurations of a file's text; ball kinds are looked up in balls */
    static std::vector<LevelConfig> Parse(const std::string& text, const std::string& fileName,
                                          const BallConfigSet& balls, Grid grid);
};

} // namespace Model
