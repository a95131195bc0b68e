/*
 * Turns a JSON list of level configurations into LevelConfig values, leaving out each element that
 * has a problem. Load reads the file and hands its text to Parse, which runs one ConfigReader over
 * the elements in order. For an element, Config reads its fields and its tutorial steps, checks
 * them against the known balls and the board's size, and logs what is wrong. Faults in an element
 * or in its steps set one shared flag, which decides whether the element is kept. Parse then lets
 * only the first valid element for a level id through.
 */
#include "levels/LevelConfigLoader.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "levels/JsonFieldReader.h"
#include "services/JsonArrayFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace Model
{

namespace
{

using Json = nlohmann::json;

// A name's index is cast to Tutorial::AnimationType, so the order here must follow the enum's
// values.
constexpr std::array<std::string_view, 4> kAnimationNames = {"None", "Blinking", "Moving",
                                                             "MovingAndBlinking"};

std::string CellText(const GridPosition& cell)
{
    return "[" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + "]";
}

// True for cells that share a side; a diagonal or the same cell does not count. [2, 3] and [2, 4]
// differ by 0 rows and 1 column, so they touch; [2, 3] and [3, 4] do not. The differences are
// taken in 64 bits because off-board cells reach this check too, and extreme values would overflow
// 32 bits.
bool AreNeighbours(const GridPosition& a, const GridPosition& b)
{
    const auto rows = static_cast<std::int64_t>(a.x) - b.x;
    const auto columns = static_cast<std::int64_t>(a.y) - b.y;
    return (rows == 0 && (columns == 1 || columns == -1)) || (columns == 0 && (rows == 1 || rows == -1));
}

// Reads one element at a time. Each element and each step gets its own JsonFieldReader, so
// messages name the right place, while _failed gathers the outcome across all of them. Reading
// goes on after a fault, so that one run logs as many problems as it can find.
class ConfigReader
{
public:
    ConfigReader(const BallConfigSet& balls, LevelConfigLoader::Grid grid) : _balls(balls), _grid(grid) {}

    std::optional<BallConfig> Find(BallType type) const
    {
        // The special kind is stored apart from the ordinary ones, so searching the list would not
        // be the way to it.
        if (type == BallType::Special)
        {
            return _balls.special;
        }
        for (const BallConfig& config : _balls.ordinary)
        {
            if (config.BallData().Type() == type)
            {
                return config;
            }
        }
        return std::nullopt;
    }

    // An empty result has three causes: the key is missing or null, which is no problem; the name
    // is not a colour, which the field reader has noted; or the colour has no configuration, which
    // is noted here. Callers compare the problem count before and after to tell the first from the
    // others.
    std::optional<BallConfig> Ball(JsonFieldReader& fields, const std::string& key)
    {
        const auto type = fields.Colour(key);
        if (!type)
        {
            return std::nullopt;
        }
        auto config = Find(*type);
        if (!config)
        {
            fields.AddProblem("\"" + key + "\": no ball kind " + std::string(BallTypeName(*type)) +
                              " in Balls.json");
        }
        return config;
    }

    // Keeps the file's order and any repeated names; a kind without a configuration is noted and
    // skipped.
    std::vector<BallConfig> Balls(JsonFieldReader& fields, const std::string& key)
    {
        std::vector<BallConfig> configs;
        for (BallType type : fields.Colours(key))
        {
            if (auto config = Find(type))
            {
                configs.push_back(*config);
            }
            else
            {
                fields.AddProblem("\"" + key + "\": no ball kind " + std::string(BallTypeName(type)) +
                                  " in Balls.json");
            }
        }
        return configs;
    }

    Tutorial::AnimationType Animation(JsonFieldReader& fields)
    {
        const std::string name = fields.String("animationType", "None");
        for (std::size_t i = 0; i < kAnimationNames.size(); ++i)
        {
            if (kAnimationNames[i] == name)
            {
                return static_cast<Tutorial::AnimationType>(i);
            }
        }
        fields.AddProblem("unknown animation type \"" + name + "\"");
        return Tutorial::AnimationType::None;
    }

    /** a problem for every cell that lies off the board */
    void CheckOnBoard(JsonFieldReader& fields, const std::string& key, const std::vector<GridPosition>& cells)
    {
        for (std::size_t i = 0; i < cells.size(); ++i)
        {
            const GridPosition& cell = cells[i];
            // x is the row and y the column. With 8 rows, x may run from 0 to 7, and 8 is already
            // off the board.
            if (cell.x < 0 || cell.x >= _grid.rowCount || cell.y < 0 || cell.y >= _grid.columnCount)
            {
                fields.AddProblem("\"" + key + "\"[" + std::to_string(i) + "] " + CellText(cell) +
                                  " is off the " + std::to_string(_grid.rowCount) + "-row, " +
                                  std::to_string(_grid.columnCount) + "-column board");
            }
        }
    }

    // A Tutorial comes back even when the step is faulty, which keeps the caller's loop simple.
    // Such a value goes no further, because Report has set the flag that makes Config drop the
    // whole configuration.
    Tutorial Step(const Json& element, const std::string& where)
    {
        JsonFieldReader fields(element, where);
        if (!element.is_object())
        {
            fields.AddProblem("must be an object");
            Report(fields);
            return {};
        }
        const auto problemsBeforeBall = fields.Problems().size();
        const std::optional<BallConfig> ball = Ball(fields, "ball");
        // A missing key leaves both ball empty and the count unchanged, so this is false. An
        // unknown name leaves ball empty too but takes the count from, say, 0 to 1, so this is
        // true and no second problem about a missing kind follows.
        const bool ballNamed = ball || fields.Problems().size() != problemsBeforeBall;
        const bool randomColor = fields.Bool("randomColor", false);
        const auto problemsBeforeBalls = fields.Problems().size();
        std::vector<BallConfig> balls = Balls(fields, "balls");
        // An empty list adds no problem and so counts as not named, the same as a missing key.
        const bool ballsNamed = !balls.empty() || fields.Problems().size() != problemsBeforeBalls;
        std::string key = fields.String("localizationKey", "");
        const bool usingBomb = fields.Bool("usingBomb", false);
        const Tutorial::AnimationType animation = Animation(fields);
        std::vector<GridPosition> cells = fields.Positions("ballsPos");
        CheckOnBoard(fields, "ballsPos", cells);
        // Without cells there is nothing to give a kind to, so the kinds are not checked.
        if (!cells.empty())
        {
            CheckStepKinds(fields, ball, randomColor, balls, usingBomb, ballNamed, ballsNamed);
        }
        // A bomb step's cells need not form a chain, and it may have none.
        if (!usingBomb)
        {
            CheckChain(fields, cells);
        }
        Report(fields);
        return Tutorial(ball.value_or(BallConfig{}), randomColor, std::move(balls), std::move(key), usingBomb,
                        animation, std::move(cells));
    }

    /** the step's cells get a kind the player can play; a kind that was named but is faulty has its own
     *  problem already, so it is not reported again as missing */
    static void CheckStepKinds(JsonFieldReader& fields, const std::optional<BallConfig>& ball,
                               bool randomColor, const std::vector<BallConfig>& balls, bool usingBomb,
                               bool ballNamed, bool ballsNamed)
    {
        // Gathers the kinds the cells can take: with randomColor those in "balls", even if "ball"
        // is given as well, otherwise the single "ball".
        std::vector<BallConfig> kinds;
        if (randomColor)
        {
            if (balls.empty() && !ballsNamed)
            {
                fields.AddProblem("\"randomColor\" with no \"balls\": the step's balls have no kind");
            }
            kinds = balls;
        }
        else if (ball)
        {
            kinds.push_back(*ball);
        }
        else if (!ballNamed)
        {
            fields.AddProblem("no \"ball\": the step's balls have no kind");
        }
        const bool special =
            std::any_of(kinds.begin(), kinds.end(),
                        [](const BallConfig& kind) { return kind.BallData().Type() == BallType::Special; });
        // One special ball among several random kinds is enough for the problem, since the cells
        // might get it. Bomb steps may use special balls.
        if (special && !usingBomb)
        {
            fields.AddProblem("a chain step of special balls, which cannot be chained");
        }
    }

    /** a chain step's cells are a chain: two or more, each next to the one before */
    static void CheckChain(JsonFieldReader& fields, const std::vector<GridPosition>& cells)
    {
        if (cells.size() < 2)
        {
            fields.AddProblem("a chain step needs two or more cells in \"ballsPos\"");
            return;
        }
        for (std::size_t i = 1; i < cells.size(); ++i)
        {
            if (!AreNeighbours(cells[i - 1], cells[i]))
            {
                fields.AddProblem("\"ballsPos\"[" + std::to_string(i) + "] " + CellText(cells[i]) +
                                  " is not next to the cell before it");
                // Stops at the first gap, so one misplaced cell is not reported twice, for the
                // step to it and the step away from it.
                return;
            }
        }
    }

    // Gives nothing if the element or one of its steps has a problem. Reset must come before each
    // call, as the flag is only ever set while reading.
    std::optional<LevelConfig> Config(const Json& element, const std::string& where)
    {
        JsonFieldReader fields(element, where);
        if (!element.is_object())
        {
            fields.AddProblem("must be an object");
            Report(fields);
            return std::nullopt;
        }
        // A missing id reads as 0, which is a valid level id and raises no problem.
        const std::int32_t lvlId = fields.Int("lvlId", 0);
        if (lvlId < 0)
        {
            fields.AddProblem("\"lvlId\" " + std::to_string(lvlId) + " is no level id (they count from 0)");
        }
        const auto problemsBeforeBalls = fields.Problems().size();
        std::vector<BallConfig> balls = Balls(fields, "balls");
        const bool ballsNamed = !balls.empty() || fields.Problems().size() != problemsBeforeBalls;
        const bool isRandom = fields.Bool("isRandom", true);
        const bool isTutorial = fields.Bool("isTutorial", false);
        const bool randomColor = fields.Bool("randomColor", true);
        const auto problemsBeforeBall = fields.Problems().size();
        std::optional<BallConfig> ball = Ball(fields, "ball");
        const bool ballNamed = ball || fields.Problems().size() != problemsBeforeBall;
        std::vector<GridPosition> staticBalls = fields.Positions("staticBalls");
        CheckOnBoard(fields, "staticBalls", staticBalls);
        // A kind named but faulty has its problem already; the fixed balls are not reported as kindless too.
        if (!staticBalls.empty() && randomColor && balls.empty() && !ballsNamed)
        {
            fields.AddProblem("\"randomColor\" with no \"balls\": the fixed balls have no kind");
        }
        else if (!staticBalls.empty() && !randomColor && !ball && !ballNamed)
        {
            fields.AddProblem("no \"ball\": the fixed balls have no kind");
        }
        std::vector<Tutorial> steps;
        if (const Json* list = fields.Array("tutorialBalls"))
        {
            for (std::size_t i = 0; i < list->size(); ++i)
            {
                // Each step logs its own problems right away, so they appear in the log before
                // those of the element around it.
                steps.push_back(Step((*list)[i], where + ": tutorialBalls[" + std::to_string(i) + "]"));
            }
        }
        if (isTutorial && steps.empty())
        {
            // A lesson without steps would never end, and a lesson holds back the hint.
            fields.AddProblem("\"isTutorial\" with no \"tutorialBalls\"");
        }
        Report(fields);
        // Tests the flag rather than this reader's own problems, because a faulty step leaves its
        // problems in a reader that is already gone.
        if (_failed)
        {
            return std::nullopt;
        }
        return LevelConfig(lvlId, std::move(balls), isRandom, isTutorial, randomColor, std::move(ball),
                           std::move(staticBalls), std::move(steps));
    }

    // Without this between elements, one faulty element would cause all those after it to be left
    // out.
    void Reset() { _failed = false; }

private:
    void Report(const JsonFieldReader& fields)
    {
        for (const std::string& problem : fields.Problems())
        {
            // One log line per problem, so a configuration with three faults gives three lines but
            // is dropped once.
            Engine::Log::Error("{0}; the configuration is left out", problem);
            _failed = true;
        }
    }

    // Held by reference, so the ball set must outlive the reader; Parse keeps the reader only for
    // the length of its own call.
    const BallConfigSet& _balls;
    LevelConfigLoader::Grid _grid;
    bool _failed = false;
};

} // namespace

std::vector<LevelConfig> LevelConfigLoader::Load(const std::filesystem::path& file,
                                                 const BallConfigSet& balls, Grid grid)
{
    const auto text = Engine::FileSystem::ReadText(file);
    if (!text)
    {
        Engine::Log::Error("{0}: cannot be read; no special levels", file.string());
        return {};
    }
    return Parse(*text, file.string(), balls, grid);
}

std::vector<LevelConfig> LevelConfigLoader::Parse(const std::string& text, const std::string& fileName,
                                                  const BallConfigSet& balls, Grid grid)
{
    std::vector<LevelConfig> configs;
    const auto document = Services::JsonArrayFile::Parse(text, fileName, "no special levels");
    if (!document)
    {
        return configs;
    }
    ConfigReader reader(balls, grid);
    // The element each loaded id came from: a level has one configuration, and its lesson is recorded
    // under the id, so a second one for the same level is left out.
    std::map<std::int32_t, std::size_t> elementOfId;
    for (std::size_t i = 0; i < document->size(); ++i)
    {
        reader.Reset();
        const std::string where = fileName + ": element " + std::to_string(i);
        auto config = reader.Config((*document)[i], where);
        if (!config)
        {
            continue;
        }
        // emplace leaves an existing entry alone and returns it. If elements 0 and 3 both give id
        // 5, the second call yields the entry 5 to 0 with isNew false, and the message names
        // element 0. An element that failed above never gets here, so it does not claim its id and
        // a later valid one can still use it.
        const auto [first, isNew] = elementOfId.emplace(config->LvlId(), i);
        if (!isNew)
        {
            Engine::Log::Error(
                "{0}: \"lvlId\" {1} is given by element {2} already; the configuration is left out", where,
                config->LvlId(), first->second);
            continue;
        }
        configs.push_back(std::move(*config));
    }
    return configs;
}

} // namespace Model
