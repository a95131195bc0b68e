#pragma once
// Reads the fields of one JSON object of a data file and keeps the problems it meets, each as
// "<where>: <problem>". A missing key gives the default without a problem; a key of the wrong type
// gives the default and a problem. Unknown keys are ignored.
//
//   Model::JsonFieldReader fields(element, "LevelsData.json: element 3");
//   const std::int32_t moves = fields.Int("moves", 0);
//   for (const std::string& problem : fields.Problems()) { Engine::Log::Error("{0}", problem); }

#include "board/BallType.h"
#include "board/GridPosition.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Model
{

class JsonFieldReader
{
public:
    using Json = nlohmann::json;

    /** where names the object in the problems, e.g. "LevelConfigs.json: element 2" */
    JsonFieldReader(const Json& object, std::string where);

    /** a 32-bit integer; a fraction or a number out of range is a problem and gives the fallback */
    std::int32_t Int(const std::string& key, std::int32_t fallback);
    /** true or false; any other value is a problem and gives the fallback */
    bool Bool(const std::string& key, bool fallback);
    /** a text; any other value is a problem and gives the fallback */
    std::string String(const std::string& key, std::string fallback);
    /** a ball kind by name ("Red", "Special"); nothing when missing or unknown */
    std::optional<BallType> Colour(const std::string& key);
    /** a list of ball kind names; unknown names are problems and left out */
    std::vector<BallType> Colours(const std::string& key);
    /** a list of [row, column] pairs; a bad pair is a problem and left out */
    std::vector<GridPosition> Positions(const std::string& key);
    /** the value of an array key, or null when missing (a non-array is a problem) */
    const Json* Array(const std::string& key);
    /** the value of an object key, or null when missing (a non-object is a problem) */
    const Json* Object(const std::string& key);

    /** records a problem found by the caller */
    void AddProblem(const std::string& problem);
    /** every problem met so far, in order, each as "<where>: <problem>" */
    const std::vector<std::string>& Problems() const { return _problems; }

    /** a 32-bit integer value; nothing for another type or out of range */
    static std::optional<std::int32_t> ToInt32(const Json& value);

private:
    // The kind of a name, recording a problem naming the key when it is unknown.
    std::optional<BallType> ParseColour(const Json& value, const std::string& key);
    const Json* Find(const std::string& key) const;

    const Json& _object;
    std::string _where;
    std::vector<std::string> _problems;
};

} // namespace Model
