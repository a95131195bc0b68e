#pragma once
// Reads the special levels from data/LevelConfigs.json: a JSON array of
//   {"lvlId": 0, "isTutorial": true, "randomColor": false, "ball": "Red", "balls": ["Red", "Blue"],
//    "staticBalls": [[2, 3]],
//    "tutorialBalls": [{"ball": "Blue", "randomColor": false, "balls": [], "localizationKey":
//    "tutorial_chain",
//                       "usingBomb": false, "animationType": "Moving", "ballsPos": [[0, 0], [0, 1]]}]}
// Ball kinds and animation types by name, cells as [row, column]; a missing key keeps the record's
// default. A configuration with a problem is left out, with one error line per problem naming the file,
// the element and the problem, so a broken one never half-applies.

#include "board/BallConfigLoader.h"
#include "levels/LevelConfig.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Model
{

class LevelConfigLoader
{
public:
    /** the configurations of a file; a missing or unreadable file gives none and an error line */
    static std::vector<LevelConfig> Load(const std::filesystem::path& file, const BallConfigSet& balls);
    /** the configurations of a file's text; ball kinds are looked up in balls */
    static std::vector<LevelConfig> Parse(const std::string& text, const std::string& fileName,
                                          const BallConfigSet& balls);
};

} // namespace Model
