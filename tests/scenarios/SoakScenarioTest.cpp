// A long game in one run, played by a bot through the driver as a player would: chains, loops, bombs,
// taps, replays, won and lost levels, the rewards flow under every ad mode, the app in the background,
// clock jumps and language switches. After every move, once the board is at rest, the board must be whole
// and every ball where its record says, and the game's memory must not grow over the run.
//
// LINKFALL_SOAK_MOVES sets the number of board moves (a few hundred by default); the long run is
//   LINKFALL_SOAK_MOVES=10000 ctest -R Soak --output-on-failure

#include "support/GameProcess.h"
#include "support/GameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Cell = std::pair<int, int>;
using Json = nlohmann::json;

constexpr int kDefaultMoves = 300;

int MovesToPlay()
{
    const char* text = std::getenv("LINKFALL_SOAK_MOVES");
    const int moves = text != nullptr ? std::atoi(text) : 0;
    return moves > 0 ? moves : kDefaultMoves;
}

/** resident memory of a process in kB, from /proc; 0 when it cannot be read */
long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
    {
        if (line.starts_with("VmRSS:"))
        {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

/** what is wrong with the board of a state at rest; empty when it is whole and every record is right */
std::vector<std::string> BoardProblems(const Json& state)
{
    std::vector<std::string> problems;
    const Json& board = state["board"];
    const Json& records = state["ballRecords"];
    if (!board.is_array() || !records.is_array() || board.size() != records.size())
    {
        return {"no board or no ball records"};
    }
    std::set<int> balls;
    int cells = 0;
    for (std::size_t row = 0; row < board.size(); ++row)
    {
        for (std::size_t column = 0; column < board[row].size(); ++column)
        {
            const std::string at = std::to_string(row) + " " + std::to_string(column);
            const Json& record = records[row][column];
            if (board[row][column].is_null() || record.is_null())
            {
                problems.push_back("cell " + at + " is empty");
                continue;
            }
            ++cells;
            if (record[0] != row || record[1] != column)
            {
                problems.push_back("the ball in cell " + at + " has the record of cell " + record[0].dump() +
                                   " " + record[1].dump());
            }
            if (!balls.insert(record[2].get<int>()).second)
            {
                problems.push_back("ball " + record[2].dump() + " is in two cells, one of them " + at);
            }
        }
    }
    if (state["ballsInPlay"] != cells)
    {
        problems.push_back("ballsInPlay is " + state["ballsInPlay"].dump() + " for " + std::to_string(cells) +
                           " cells");
    }
    return problems;
}

/** The special levels' lesson steps by level id, from the shipped data, so the bot can do a lesson. */
std::map<int, std::vector<Json>> ShippedLessons()
{
    const char* shipped = std::getenv("LINKFALL_DATA");
    std::ifstream in(std::filesystem::path(shipped != nullptr ? shipped : LINKFALL_DATA_DIR) /
                     "LevelConfigs.json");
    const Json configs = Json::parse(in, nullptr, false);
    std::map<int, std::vector<Json>> lessons;
    if (!configs.is_array())
    {
        return lessons;
    }
    for (const Json& config : configs)
    {
        if (config.value("isTutorial", false) && config.contains("tutorialBalls"))
        {
            lessons[config.value("lvlId", -1)] = config["tutorialBalls"].get<std::vector<Json>>();
        }
    }
    return lessons;
}

/** Plays one game process move by move and checks it at rest after each. */
class SoakBot
{
public:
    SoakBot(Support::GameSession& game, unsigned seed)
        : _game(game), _random(seed), _lessons(ShippedLessons())
    {
    }

    /** plays until this many board moves are made, or a check fails */
    void Play(int moves)
    {
        _state = Command({});
        ASSERT_TRUE(_state.is_object()) << "the game did not answer";
        const int sampleEvery = std::max(moves / 20, 1);
        int nextSample = 0;
        while (_moves < moves && !::testing::Test::HasFailure())
        {
            Step();
            AtRest();
            EndPopUps();
            if (_moves >= nextSample)
            {
                _memoryKb.push_back(ResidentKb(_game.pid()));
                nextSample += sampleEvery;
            }
        }
    }

    int moves() const { return _moves; }
    int actions() const { return _actions; }
    const std::set<int>& levelsSeen() const { return _levels; }
    int wins() const { return _wins; }
    int losses() const { return _losses; }
    int gameCompletes() const { return _gameCompletes; }
    const std::vector<long>& memoryKb() const { return _memoryKb; }

private:
    /** sends the lines and a `state`, and returns the state it answers */
    Json Command(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
        {
            _game.Send(line);
        }
        _game.Send("state");
        const std::optional<std::string> answer = _game.ReadLine(60000);
        if (!answer)
        {
            ADD_FAILURE() << "the game stopped answering after: " << (lines.empty() ? "" : lines.back());
            return Json();
        }
        Json state = Json::parse(*answer, nullptr, false);
        if (state.is_object())
        {
            Note(state);
        }
        return state;
    }

    void Note(const Json& state)
    {
        if (state["level"].is_number_integer())
        {
            const int level = state["level"].get<int>();
            _wins += level > _level && _level >= 0 ? 1 : 0;
            _level = level;
            _levels.insert(level);
        }
        const auto popUps = state["popups"].dump();
        if (popUps.find("LevelLosePopUp") != std::string::npos &&
            _lastPopUps.find("LevelLosePopUp") == std::string::npos)
        {
            ++_losses;
        }
        if (popUps.find("GameCompletePopUp") != std::string::npos &&
            _lastPopUps.find("GameCompletePopUp") == std::string::npos)
        {
            ++_gameCompletes;
        }
        _lastPopUps = popUps;
    }

    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(_random); }

    std::optional<std::string> Colour(const Cell& cell) const
    {
        const Json& board = _state["board"];
        if (!board.is_array() || cell.first < 0 || cell.second < 0 ||
            cell.first >= static_cast<int>(board.size()) ||
            cell.second >= static_cast<int>(board[cell.first].size()) ||
            !board[cell.first][cell.second].is_string())
        {
            return std::nullopt;
        }
        return board[cell.first][cell.second].get<std::string>();
    }

    int Rows() const { return static_cast<int>(_state["board"].size()); }
    int Columns() const { return Rows() > 0 ? static_cast<int>(_state["board"][0].size()) : 0; }

    std::vector<Cell> SameColourNeighbours(const Cell& cell) const
    {
        std::vector<Cell> found;
        const auto colour = Colour(cell);
        for (const Cell& step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}})
        {
            const Cell next{cell.first + step.first, cell.second + step.second};
            if (colour && *colour != "Special" && Colour(next) == colour)
            {
                found.push_back(next);
            }
        }
        return found;
    }

    void Longest(std::vector<Cell>& path, std::vector<Cell>& best, int& budget) const
    {
        if (path.size() > best.size())
        {
            best = path;
        }
        for (const Cell& next : SameColourNeighbours(path.back()))
        {
            if (--budget <= 0)
            {
                return;
            }
            if (std::find(path.begin(), path.end(), next) == path.end())
            {
                path.push_back(next);
                Longest(path, best, budget);
                path.pop_back();
            }
        }
    }

    /** the longest chain the bounded search finds on the board; shorter than 2 when there is none */
    std::vector<Cell> LongestChain()
    {
        std::vector<Cell> best;
        int budget = 30000;
        std::vector<Cell> starts;
        for (int row = 0; row < Rows(); ++row)
        {
            for (int column = 0; column < Columns(); ++column)
            {
                starts.push_back({row, column});
            }
        }
        std::shuffle(starts.begin(), starts.end(), _random);
        for (const Cell& start : starts)
        {
            std::vector<Cell> path{start};
            Longest(path, best, budget);
        }
        return best;
    }

    /** a random walk of one colour from a random cell, of two to four balls when it can */
    std::vector<Cell> ShortChain()
    {
        std::vector<Cell> path{{Roll(std::max(Rows(), 1)), Roll(std::max(Columns(), 1))}};
        const int length = 2 + Roll(3);
        while (static_cast<int>(path.size()) < length)
        {
            std::vector<Cell> next;
            for (const Cell& cell : SameColourNeighbours(path.back()))
            {
                if (std::find(path.begin(), path.end(), cell) == path.end())
                {
                    next.push_back(cell);
                }
            }
            if (next.empty())
            {
                break;
            }
            path.push_back(next[Roll(static_cast<int>(next.size()))]);
        }
        return path;
    }

    /** a square of four balls of one colour, closed on its first ball */
    std::optional<std::vector<Cell>> Loop() const
    {
        for (int row = 0; row + 1 < Rows(); ++row)
        {
            for (int column = 0; column + 1 < Columns(); ++column)
            {
                const auto colour = Colour({row, column});
                if (colour && *colour != "Special" && Colour({row, column + 1}) == colour &&
                    Colour({row + 1, column + 1}) == colour && Colour({row + 1, column}) == colour)
                {
                    return std::vector<Cell>{{row, column},
                                             {row, column + 1},
                                             {row + 1, column + 1},
                                             {row + 1, column},
                                             {row, column}};
                }
            }
        }
        return std::nullopt;
    }

    static std::string ChainLine(const std::vector<Cell>& cells)
    {
        std::string line = "chain";
        for (const Cell& cell : cells)
        {
            line += " " + std::to_string(cell.first) + " " + std::to_string(cell.second);
        }
        return line;
    }

    std::string RandomCell()
    {
        return std::to_string(Roll(std::max(Rows(), 1))) + " " + std::to_string(Roll(std::max(Columns(), 1)));
    }

    /** the lesson step the game waits for on this level, when there is one to do */
    std::optional<std::vector<std::string>> LessonStep()
    {
        const auto lesson = _lessons.find(_level);
        const Json& index = _state["tutorialIndex"];
        if (lesson == _lessons.end() || !index.is_number_integer() || index.get<int>() < 0 ||
            index.get<std::size_t>() >= lesson->second.size() || _lessonTries[_level]++ > 12)
        {
            return std::nullopt;
        }
        const Json& step = lesson->second[index.get<std::size_t>()];
        std::vector<Cell> cells;
        for (const Json& cell : step.value("ballsPos", Json::array()))
        {
            cells.push_back({cell[0].get<int>(), cell[1].get<int>()});
        }
        if (step.value("usingBomb", false))
        {
            return cells.empty() ? std::vector<std::string>{"click bomb"}
                                 : std::vector<std::string>{"tap " + std::to_string(cells[0].first) + " " +
                                                            std::to_string(cells[0].second)};
        }
        return std::vector<std::string>{ChainLine(cells)};
    }

    /** one move on the board, or now and then something else a player does */
    void Step()
    {
        ++_actions;
        if (auto lesson = LessonStep())
        {
            ++_moves;
            _state = Command(*lesson);
            return;
        }
        const int roll = Roll(100);
        std::vector<std::string> lines;
        bool boardMove = true;
        if (roll < 55)
        {
            lines.push_back(ChainLine(LongestChain()));
        }
        else if (roll < 68)
        {
            lines.push_back(ChainLine(ShortChain()));
        }
        else if (roll < 76)
        {
            const auto loop = Loop();
            lines.push_back(ChainLine(loop ? *loop : LongestChain()));
        }
        else if (roll < 81)
        {
            lines = {"click bomb", "tap " + RandomCell()};
        }
        else if (roll < 84)
        {
            lines.push_back("tap " + RandomCell());
        }
        else if (roll < 87)
        {
            // A drag that steps back onto the ball before, then goes on.
            const auto chain = LongestChain();
            if (chain.size() >= 3)
            {
                auto at = [](const Cell& c)
                { return std::to_string(c.first) + " " + std::to_string(c.second); };
                lines = {"press " + at(chain[0]), "move " + at(chain[1]), "move " + at(chain[2]),
                         "move " + at(chain[1]),  "move " + at(chain[2]), "release"};
            }
            else
            {
                lines.push_back("tap " + RandomCell());
            }
        }
        else
        {
            boardMove = false;
            lines = SideAction(roll);
        }
        _moves += boardMove ? 1 : 0;
        _state = Command(lines);
    }

    std::vector<std::string> SideAction(int roll)
    {
        static const char* const kAdModes[] = {"reward", "close", "nofill", "showfail", "hang", "closefirst"};
        static const char* const kLanguages[] = {"ru", "de", "fr", "es", "ja", "en"};
        if (roll < 89)
        {
            return {"click replay"};
        }
        if (roll < 91)
        {
            return {"background", "wait 0.5", "foreground"};
        }
        if (roll < 93)
        {
            const int seconds = std::vector<int>{60, 3600, 4 * 3600, 86400, 2 * 86400}[Roll(5)];
            return {"clock " + std::to_string(seconds), "background", "foreground"};
        }
        if (roll < 95)
        {
            return {std::string("lang ") + kLanguages[Roll(6)], "background", "foreground"};
        }
        if (roll < 97)
        {
            return {"click settings", std::string("click ") + (Roll(2) == 0 ? "music" : "sounds"),
                    "click settings"};
        }
        const std::string mode = kAdModes[_adMode++ % 6];
        const int reward =
            _state["rewardIndex"].is_number_integer() ? _state["rewardIndex"].get<int>() + 1 : 1;
        return {"ads " + mode, "click rewards", "wait 0.5", "click collect " + std::to_string(reward),
                "wait 1"};
    }

    /** waits until no refill runs, then checks the board and the records */
    void AtRest()
    {
        _state = Command({"wait 0.3"});
        for (int tries = 0; tries < 40 && _state["animating"] == true; ++tries)
        {
            _state = Command({"wait 0.25"});
        }
        ASSERT_EQ(_state["animating"], false) << "the board never came to rest";
        const auto problems = BoardProblems(_state);
        ASSERT_TRUE(problems.empty()) << "after move " << _moves << ": " << problems.front() << "\n"
                                      << _state.dump();
    }

    /** lets result popups run their course and closes or answers the others, checking at rest */
    void EndPopUps()
    {
        for (int tries = 0; tries < 240 && !_state["popups"].empty(); ++tries)
        {
            const std::string top = _state["popups"].back().get<std::string>();
            if (top == "GameCompletePopUp")
            {
                _state =
                    Command({Roll(4) == 0 ? "click gc-share" : "wait 0.1", "click gc-replay", "wait 0.5"});
            }
            else if (top == "LevelCompletePopUp" || top == "LevelLosePopUp" || top == "LoadingPopUp" ||
                     top == "DailyBonusPopUp")
            {
                _state = Command({"wait 0.5"});
            }
            else
            {
                _state = Command({"click close", "wait 0.5"});
            }
            AtRest();
        }
        ASSERT_TRUE(_state["popups"].empty()) << "popups stay: " << _state["popups"].dump();
    }

    Support::GameSession& _game;
    std::mt19937 _random;
    std::map<int, std::vector<Json>> _lessons;
    std::map<int, int> _lessonTries;
    Json _state;
    std::string _lastPopUps;
    int _level = -1;
    int _moves = 0;
    int _actions = 0;
    int _wins = 0;
    int _losses = 0;
    int _gameCompletes = 0;
    unsigned _adMode = 0;
    std::set<int> _levels;
    std::vector<long> _memoryKb;
};

TEST(SoakScenario, ABotPlaysManyMovesAndTheBoardAndMemoryHold)
{
    const int moves = MovesToPlay();
    Support::GameProcess folders;
    // Under AddressSanitizer freed memory waits in a quarantine of 256 MB, which would read as growth;
    // the game gets a small one (the test's own sanitizer is set up already).
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string before = sanitizer != nullptr ? sanitizer : "";
    ::setenv("ASAN_OPTIONS", (before + ":quarantine_size_mb=4:thread_local_quarantine_size_kb=64").c_str(),
             1);
    Support::GameSession game({"--headless", "--seed", "11", "--save-dir", folders.saveDir().string(),
                               "--now", "2026-06-01T09:00:00", "--script", "-"});
    ::setenv("ASAN_OPTIONS", before.c_str(), 1);
    SoakBot bot(game, 11);

    bot.Play(moves);

    game.Send("quit");
    EXPECT_EQ(game.Wait(), 0);
    const auto& memory = bot.memoryKb();
    std::cout << "[ soak     ] " << bot.moves() << " moves, " << bot.actions() << " actions, "
              << bot.levelsSeen().size() << " levels, " << bot.wins() << " won, " << bot.losses() << " lost, "
              << bot.gameCompletes() << " game completes; resident kB:";
    for (const long kb : memory)
    {
        std::cout << ' ' << kb;
    }
    std::cout << '\n';
    EXPECT_GE(bot.moves(), moves);
    EXPECT_GT(bot.wins(), 0);
    ASSERT_GE(memory.size(), 10u);
    // Once the first moves have filled the pool and the caches, the last quarter of the run stays within
    // the peak of its first half and a margin.
    const auto samples = static_cast<long>(memory.size());
    const long settled = *std::max_element(memory.begin() + 1, memory.begin() + samples / 2);
    const long last = *std::max_element(memory.end() - samples / 4, memory.end());
    EXPECT_LE(last, settled + std::max(8192L, settled / 10))
        << "resident memory grew from " << settled << " kB to " << last << " kB";
}

} // namespace
