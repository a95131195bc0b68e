#pragma once
// Runs the built game (its path in the environment variable LINKFALL_BIN) as another process,
// with no shell in between, and collects what it printed. Scenario tests drive whole games
// through it:
//
//   Support::GameProcess game;                       // a fresh save folder of its own
//   const Support::GameRun run = game.RunScript("wait 1\nstate\nquit\n", {"--seed", "7"});
//   EXPECT_EQ(run.exitCode, 0);
//   EXPECT_TRUE(run.states.at(0)["log"].is_array());

#include "support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Support
{

struct GameRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
    /** each standard output line that is a JSON object (the state lines), parsed */
    std::vector<nlohmann::json> states;
    /** standard error, line by line */
    std::vector<std::string> errorLines;

    /** the error lines the driver wrote for script lines it could not run */
    std::vector<std::string> ScriptErrors() const;
};

/** whether a state's log holds exactly this line */
bool LogHasLine(const nlohmann::json& state, const std::string& line);

/** whether a line of a state's log contains `part` */
bool LogMentions(const nlohmann::json& state, const std::string& part);

/** copies the shipped data (the folder in LINKFALL_DATA, else the source tree's) into
 *  `folder`/data for a test to edit, and returns that copy */
std::filesystem::path CopyShippedData(const std::filesystem::path& folder);

/** writes a Balls.json of one colour (red) and the special ball into `data`, so every neighbour
 *  is a chain */
void WriteOneColourBalls(const std::filesystem::path& data);

class GameProcess
{
public:
    /** the save folder starts with preferences that hold every goal card as seen */
    GameProcess();

    /** runs `linkfall --headless --save-dir <own folder> --script <the script> <extra>` */
    GameRun RunScript(const std::string& script, const std::vector<std::string>& extraArguments = {});
    /** runs the game with exactly these arguments, feeding it this standard input */
    GameRun Run(const std::vector<std::string>& arguments, const std::string& input = {});

    /** the save folder this process's runs share */
    const std::filesystem::path& saveDir() const { return _saveFolder.path(); }
    /** a scratch folder for scripts and screenshots */
    const std::filesystem::path& workDir() const { return _workFolder.path(); }

private:
    TempFolder _saveFolder;
    TempFolder _workFolder;
    int _runs = 0;
};

} // namespace Support
