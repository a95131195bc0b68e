#include "levels/LevelListLoader.h"

#include "engine/core/Log.h"
#include "levels/ClassicLevelData.h"
#include "levels/ColorLevelData.h"
#include "levels/JsonFieldReader.h"
#include "levels/TimeLevelData.h"
#include "services/JsonArrayFile.h"

#include <nlohmann/json.hpp>

namespace Model
{

namespace
{

using Json = nlohmann::json;

/** seconds of a time challenge whose time cannot be used */
constexpr std::int32_t kDefaultTime = 60;
/** moves of a level whose moves cannot be used */
constexpr std::int32_t kDefaultMoves = 20;

// A level with no moves left at its start would show 0 and still take one move; a faulty "moves" reads
// as a usable number instead. A level without the key keeps 0 moves, as the list always read it.
std::int32_t ReadMoves(const Json& element, JsonFieldReader& fields)
{
    if (!element.contains("moves"))
    {
        return 0;
    }
    const auto problemCount = fields.Problems().size();
    const std::int32_t moves = fields.Int("moves", kDefaultMoves);
    if (fields.Problems().size() == problemCount && moves <= 0)
    {
        fields.AddProblem("\"moves\" must be 1 or more; read as " + std::to_string(kDefaultMoves));
        return kDefaultMoves;
    }
    return moves;
}

BallCounts ReadTargets(JsonFieldReader& fields)
{
    BallCounts targets;
    const Json* object = fields.Object("targets");
    if (object == nullptr)
    {
        return targets;
    }
    for (const auto& [name, value] : object->items())
    {
        const auto type = ParseBallType(name);
        const auto count = JsonFieldReader::ToInt32(value);
        if (!type)
        {
            fields.AddProblem("unknown colour \"" + name + "\" in \"targets\"");
        }
        else if (*type == BallType::Special)
        {
            // Special balls cannot be chained: such a target could never be reached.
            fields.AddProblem("\"targets\": special balls cannot be collected; the target is left out");
        }
        else if (!count)
        {
            fields.AddProblem("\"targets\": \"" + name + "\" must be an integer");
        }
        else
        {
            targets[*type] = *count;
        }
    }
    return targets;
}

// Both thresholds or none: one alone, a negative one or two above three is a problem, and the level
// then earns three stars for every win, as a level without thresholds does.
std::optional<StarThresholds> ReadStars(const Json& element, JsonFieldReader& fields)
{
    const bool hasTwo = element.contains("twoStars");
    const bool hasThree = element.contains("threeStars");
    if (!hasTwo && !hasThree)
    {
        return std::nullopt;
    }
    const auto problemCount = fields.Problems().size();
    const StarThresholds stars{fields.Int("twoStars", -1), fields.Int("threeStars", -1)};
    if (fields.Problems().size() != problemCount)
    {
        fields.AddProblem("the star thresholds are left out; every win earns three stars");
        return std::nullopt;
    }
    if (!hasTwo || !hasThree)
    {
        fields.AddProblem("\"twoStars\" and \"threeStars\" go together; every win earns three stars");
        return std::nullopt;
    }
    if (stars.two < 0 || stars.three < stars.two)
    {
        fields.AddProblem(
            "\"twoStars\" must be 0 or more and at most \"threeStars\"; every win earns three stars");
        return std::nullopt;
    }
    return stars;
}

std::unique_ptr<LevelData> ReadLevel(const Json& element, JsonFieldReader& fields)
{
    if (!element.is_object())
    {
        fields.AddProblem("must be an object; read as a classic level with 0 moves and target 0");
        return std::make_unique<ClassicLevelData>(0, 0);
    }
    const std::string type = fields.String("type", "classic");
    const bool isComplete = fields.Bool("isComplete", false);
    if (type == "time")
    {
        // No time at all would lose the level at once, again and again.
        std::int32_t time = fields.Int("time", kDefaultTime);
        if (!element.contains("time"))
        {
            fields.AddProblem("no \"time\"; read as " + std::to_string(kDefaultTime));
        }
        else if (time <= 0)
        {
            fields.AddProblem("\"time\" must be 1 second or more; read as " + std::to_string(kDefaultTime));
            time = kDefaultTime;
        }
        return std::make_unique<TimeLevelData>(time, fields.Int("target", 0), isComplete);
    }
    if (type == "color")
    {
        const std::int32_t moves = ReadMoves(element, fields);
        return std::make_unique<ColorLevelData>(moves, ReadTargets(fields), isComplete);
    }
    if (type != "classic")
    {
        fields.AddProblem("unknown type \"" + type + "\"; read as classic");
    }
    const std::int32_t moves = ReadMoves(element, fields);
    return std::make_unique<ClassicLevelData>(moves, fields.Int("target", 0), isComplete);
}

} // namespace

std::vector<std::unique_ptr<LevelData>> LevelListLoader::Parse(const std::string& text,
                                                               const std::string& fileName)
{
    std::vector<std::unique_ptr<LevelData>> levels;
    const auto document = Services::JsonArrayFile::Parse(text, fileName, "no levels loaded");
    if (!document)
    {
        return levels;
    }
    for (std::size_t i = 0; i < document->size(); ++i)
    {
        const Json& element = (*document)[i];
        JsonFieldReader fields(element, fileName + ": element " + std::to_string(i));
        levels.push_back(ReadLevel(element, fields));
        if (element.is_object())
        {
            levels.back()->SetStars(ReadStars(element, fields));
        }
        for (const std::string& problem : fields.Problems())
        {
            Engine::Log::Error("{0}", problem);
        }
    }
    return levels;
}

} // namespace Model
