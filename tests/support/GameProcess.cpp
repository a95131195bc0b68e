/*
 * Runs the game as a child process and gathers its output for scenario tests. RunScript writes the
 * script to a file and hands over to Run, which points the child's three standard streams at
 * numbered files, waits for the end and then reads them back. The free functions prepare data
 * folders and search the log of a parsed state.
 */
#include "support/GameProcess.h"

#include "support/GameLauncher.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>

namespace Support
{

namespace
{

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty line: "a\nb\n" gives two.
    for (std::string line; std::getline(in, line);)
    {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

std::filesystem::path CopyShippedData(const std::filesystem::path& folder)
{
    const char* shipped = std::getenv("LINKFALL_DATA");
    std::filesystem::path data = folder / "data";
    std::filesystem::copy(shipped != nullptr ? shipped : LINKFALL_DATA_DIR, data,
                          std::filesystem::copy_options::recursive);
    return data;
}

std::vector<std::string> GameRun::ScriptErrors() const
{
    std::vector<std::string> lines;
    for (const auto& line : errorLines)
    {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (line.rfind("linkfall: script line", 0) == 0)
        {
            lines.push_back(line);
        }
    }
    return lines;
}

bool LogHasLine(const nlohmann::json& state, const std::string& line)
{
    // The state must hold "log", since operator[] on a const object cannot add a missing key.
    const auto& log = state["log"];
    return std::any_of(log.begin(), log.end(), [&](const nlohmann::json& entry) { return entry == line; });
}

bool LogMentions(const nlohmann::json& state, const std::string& part)
{
    const auto& log = state["log"];
    return std::any_of(log.begin(), log.end(),
                       [&](const nlohmann::json& entry) {
                           // Checked first because get<std::string> throws on an entry of another
                           // type.
                           return entry.is_string() &&
                                  entry.get<std::string>().find(part) != std::string::npos;
                       });
}

void WriteOneColourBalls(const std::filesystem::path& data)
{
    std::ofstream(data / "Balls.json") << R"([
        {"name": "RedBall", "type": "Red", "sprite": "ball", "color": "#EF4B5C"},
        {"name": "SpecialBall", "type": "Special", "sprite": "ball_special", "color": "#FFFFFF"}])";
}

GameProcess::GameProcess()
{
    // A player who knows every mode's goal: no goal card covers the board of a test about something else.
    std::ofstream(saveDir() / "prefs.json")
        << R"({"goal_card_classic": 1, "goal_card_time": 1, "goal_card_color": 1})";
}

GameRun GameProcess::RunScript(const std::string& script, const std::vector<std::string>& extraArguments)
{
    // Reads _runs without raising it; Run does that, so script-0.txt goes with out-0.txt and
    // err-0.txt.
    const std::filesystem::path scriptFile = workDir() / ("script-" + std::to_string(_runs) + ".txt");
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the game starts.
    std::ofstream(scriptFile) << script;
    std::vector<std::string> arguments{"--headless", "--save-dir", saveDir().string(), "--script",
                                       scriptFile.string()};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    return Run(arguments);
}

GameRun GameProcess::Run(const std::vector<std::string>& arguments, const std::string& input)
{
    GameRun run;
    const int index = _runs++;
    const std::filesystem::path outFile = workDir() / ("out-" + std::to_string(index) + ".txt");
    const std::filesystem::path errFile = workDir() / ("err-" + std::to_string(index) + ".txt");
    const std::filesystem::path inFile = workDir() / ("in-" + std::to_string(index) + ".txt");
    std::ofstream(inFile) << input;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files rather than pipes let the child write any amount without waiting for a reader.
    posix_spawn_file_actions_addopen(&actions, 0, inFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const pid_t pid = GameLauncher::Start(arguments, actions);
    // Freed before the check on pid, so a failed start releases it too.
    posix_spawn_file_actions_destroy(&actions);
    if (pid < 0)
    {
        // The run still has its exit code of -1 and no output.
        return run;
    }
    // Waiting comes before reading, or the output files could be incomplete.
    run.exitCode = GameLauncher::Wait(pid);
    run.out = ReadAll(outFile);
    run.err = ReadAll(errFile);
    run.errorLines = Lines(run.err);
    for (const std::string& line : Lines(run.out))
    {
        if (line.starts_with("{"))
        {
            // With exceptions off, a broken line is stored as a discarded value and does not
            // throw.
            run.states.push_back(nlohmann::json::parse(line, nullptr, false));
        }
    }
    return run;
}

} // namespace Support
