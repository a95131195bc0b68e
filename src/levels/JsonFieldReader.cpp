/*
 * Looks up fields of one JSON object and turns them into typed values, noting problems instead of
 * throwing. The typed readers go through Find, then check the JSON type before converting, because
 * the library's get throws on a type mismatch. List readers drop a bad item and carry on, so one
 * pass can report several faults. Callers read the fields first and ask for the problems
 * afterwards.
 */
#include "levels/JsonFieldReader.h"

#include "engine/storage/JsonInteger.h"

namespace Model
{

std::optional<std::int32_t> JsonFieldReader::ToInt32(const Json& value)
{
    return Engine::JsonInteger::As<std::int32_t>(value);
}

// Only a reference to the object is kept, so the JSON document must outlive the reader and the
// pointers it hands out.
JsonFieldReader::JsonFieldReader(const Json& object, std::string where)
    : _object(object), _where(std::move(where))
{
}

// Gives null both for a missing key and when the value read is no object at all, so the readers
// then fall back without a problem. A key holding JSON null is found, and its pointer is not null.
const JsonFieldReader::Json* JsonFieldReader::Find(const std::string& key) const
{
    if (!_object.is_object())
    {
        return nullptr;
    }
    const auto found = _object.find(key);
    return found == _object.end() ? nullptr : &*found;
}

std::int32_t JsonFieldReader::Int(const std::string& key, std::int32_t fallback)
{
    const Json* value = Find(key);
    if (value == nullptr)
    {
        return fallback;
    }
    // Type and range are told apart for the message: 1.5 fails here and "must be an integer",
    // while 2147483648 passes here, fails in ToInt32 and is "out of range".
    if (value->is_number_integer())
    {
        if (const auto number = ToInt32(*value))
        {
            return *number;
        }
        AddProblem("\"" + key + "\" is out of range");
        return fallback;
    }
    AddProblem("\"" + key + "\" must be an integer");
    return fallback;
}

bool JsonFieldReader::Bool(const std::string& key, bool fallback)
{
    const Json* value = Find(key);
    if (value == nullptr)
    {
        return fallback;
    }
    if (!value->is_boolean())
    {
        AddProblem("\"" + key + "\" must be true or false");
        return fallback;
    }
    return value->get<bool>();
}

std::string JsonFieldReader::String(const std::string& key, std::string fallback)
{
    const Json* value = Find(key);
    if (value == nullptr)
    {
        return fallback;
    }
    if (!value->is_string())
    {
        AddProblem("\"" + key + "\" must be a text");
        return fallback;
    }
    return value->get<std::string>();
}

std::optional<BallType> JsonFieldReader::ParseColour(const Json& value, const std::string& key)
{
    if (!value.is_string())
    {
        AddProblem("\"" + key + "\" must name a ball colour");
        return std::nullopt;
    }
    const std::string name = value.get<std::string>();
    const auto type = ParseBallType(name);
    if (!type)
    {
        AddProblem("unknown colour \"" + name + "\" in \"" + key + "\"");
    }
    return type;
}

std::optional<BallType> JsonFieldReader::Colour(const std::string& key)
{
    const Json* value = Find(key);
    // An explicit null means "no colour", just like a missing key; Int, Bool and String report
    // null as a wrong type.
    if (value == nullptr || value->is_null())
    {
        return std::nullopt;
    }
    return ParseColour(*value, key);
}

std::vector<BallType> JsonFieldReader::Colours(const std::string& key)
{
    std::vector<BallType> colours;
    if (const Json* list = Array(key))
    {
        for (const Json& item : *list)
        {
            if (const auto type = ParseColour(item, key))
            {
                colours.push_back(*type);
            }
        }
    }
    return colours;
}

std::vector<GridPosition> JsonFieldReader::Positions(const std::string& key)
{
    std::vector<GridPosition> positions;
    const Json* list = Array(key);
    if (list == nullptr)
    {
        return positions;
    }
    for (std::size_t i = 0; i < list->size(); ++i)
    {
        const Json& pair = (*list)[i];
        // The size is checked before indexing, as reading past the end of a constant JSON array is
        // undefined. [2, 3] gives row 2, column 3; [2] and [2, 1.5] are left out.
        const bool isPair = pair.is_array() && pair.size() == 2;
        const auto row = isPair ? ToInt32(pair[0]) : std::nullopt;
        const auto column = isPair ? ToInt32(pair[1]) : std::nullopt;
        if (!row || !column)
        {
            // The index is the item's place in the file's list, which can differ from its place in
            // the result once a pair was dropped.
            AddProblem("\"" + key + "\"[" + std::to_string(i) + "] must be [row, column]");
            continue;
        }
        positions.push_back(GridPosition{*row, *column});
    }
    return positions;
}

const JsonFieldReader::Json* JsonFieldReader::Array(const std::string& key)
{
    const Json* value = Find(key);
    if (value == nullptr)
    {
        return nullptr;
    }
    if (!value->is_array())
    {
        AddProblem("\"" + key + "\" must be a list");
        return nullptr;
    }
    return value;
}

const JsonFieldReader::Json* JsonFieldReader::Object(const std::string& key)
{
    const Json* value = Find(key);
    if (value == nullptr)
    {
        return nullptr;
    }
    if (!value->is_object())
    {
        AddProblem("\"" + key + "\" must be an object");
        return nullptr;
    }
    return value;
}

void JsonFieldReader::AddProblem(const std::string& problem)
{
    _problems.push_back(_where + ": " + problem);
}

} // namespace Model
