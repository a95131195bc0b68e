/*
 * Keeps the player's record as one small JSON file: Load reads it into memory, Save writes the
 * record in memory back, and Serialize and Parse convert between record and text. Load starts from
 * a new record and replaces it only with a fully parsed one, so each failure on the way leaves a
 * usable record. A missing file is created empty, and empty text stands for a new player, not for
 * damage.
 */
#include "app/DataManager.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/JsonInteger.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace Managers
{

namespace
{

using Json = nlohmann::json;

// Shared by the constructor and Load, so the manager holds a usable record even before Load has
// run.
Model::DataSave NewRecord()
{
    return Model::DataSave(0, 15, true, true, true);
}

// Reads one optional key into a field; false when the key is there with a value of another type.
template <typename Int>
bool ReadInteger(const Json& document, const char* key, Int& field, std::string& problem)
{
    const auto found = document.find(key);
    // A missing key is no error: the field keeps the value the caller gave it.
    if (found == document.end())
    {
        return true;
    }
    const std::optional<Int> number = Engine::JsonInteger::As<Int>(*found);
    if (!number)
    {
        problem = std::string("\"") + key + "\" is not a whole number in range";
        return false;
    }
    field = *number;
    return true;
}

bool ReadFlag(const Json& document, const char* key, bool& field, std::string& problem)
{
    const auto found = document.find(key);
    if (found == document.end())
    {
        return true;
    }
    // Only true and false pass; a number such as 1 is refused, not converted.
    if (!found->is_boolean())
    {
        problem = std::string("\"") + key + "\" is not true or false";
        return false;
    }
    field = found->get<bool>();
    return true;
}

bool ReadIdList(const Json& document, const char* key, std::vector<std::int32_t>& field, std::string& problem)
{
    const auto found = document.find(key);
    if (found == document.end())
    {
        return true;
    }
    if (!found->is_array())
    {
        problem = std::string("\"") + key + "\" is not a list";
        return false;
    }
    // Filled apart from the field, so a bad element leaves the field untouched: [1, "x"] fails
    // without storing the 1.
    std::vector<std::int32_t> ids;
    for (const Json& element : *found)
    {
        const std::optional<std::int32_t> id = Engine::JsonInteger::As<std::int32_t>(element);
        if (!id)
        {
            problem = std::string("\"") + key + "\" holds something other than whole numbers";
            return false;
        }
        ids.push_back(*id);
    }
    field = std::move(ids);
    return true;
}

} // namespace

DataManager::DataManager(const std::filesystem::path& folder) : _path(folder / fileName), _data(NewRecord())
{
}

void DataManager::Load()
{
    // Reset first, so that each early return below leaves a new record and not the one from an
    // earlier Load.
    _data = NewRecord();
    const std::string file = _path.string();
    if (!Engine::FileSystem::EnsureDirectory(_path.parent_path()))
    {
        Engine::Log::Error("Cannot create the folder of save file {0}; playing with a new record", file);
        return;
    }
    if (!Engine::FileSystem::Exists(_path) && !Engine::FileSystem::WriteTextAtomic(_path, ""))
    {
        Engine::Log::Error("Cannot create save file {0}; playing with a new record", file);
        return;
    }
    const std::optional<std::string> text = Engine::FileSystem::ReadText(_path);
    if (!text)
    {
        Engine::Log::Error("Cannot read save file {0}; playing with a new record", file);
        return;
    }
    // The file created above is empty and would fail as JSON, so it must return here, before it
    // could be moved aside as broken.
    if (text->empty())
    {
        return;
    }
    std::string problem;
    if (std::optional<Model::DataSave> parsed = Parse(*text, problem))
    {
        _data = std::move(*parsed);
        return;
    }
    // Never lose a player's file: keep it for a look later and start afresh.
    if (const auto aside = Engine::FileSystem::MoveAside(_path, ".corrupt"))
    {
        Engine::Log::Error("Save file {0} is broken ({1}); kept as {2}, playing with a new record", file,
                           problem, aside->string());
    }
    else
    {
        Engine::Log::Error(
            "Save file {0} is broken ({1}) and could not be kept aside; playing with a new record", file,
            problem);
    }
}

bool DataManager::Save() const
{
    // No write is tried when the folder cannot be made; either failure gives false.
    const bool written = Engine::FileSystem::EnsureDirectory(_path.parent_path()) &&
                         Engine::FileSystem::WriteTextAtomic(_path, Serialize(_data));
    if (!written)
    {
        Engine::Log::Error("Cannot write save file {0}", _path.string());
    }
    return written;
}

// The keys must match those in Parse: one renamed on a single side counts as missing on load, and
// its field silently keeps Parse's starting value.
std::string DataManager::Serialize(const Model::DataSave& data)
{
    // std::to_string would turn a bool into 1 or 0, which ReadFlag refuses.
    const auto flag = [](bool value) { return value ? "true" : "false"; };
    std::string text;
    text += "{\"completedLevelsCount\":" + std::to_string(data.completedLevelsCount);
    text += ",\"bombsCount\":" + std::to_string(data.bombsCount);
    text += std::string(",\"isMusicOn\":") + flag(data.isMusicOn);
    text += std::string(",\"isSoundsOn\":") + flag(data.isSoundsOn);
    text += std::string(",\"isNotificationsOn\":") + flag(data.isNotificationsOn);
    text += ",\"nextDailyBonusTicks\":" + std::to_string(data.nextDailyBonusTicks);
    text += ",\"completedTutorials\":[";
    // The comma goes before each id but the first: 3 and 5 give [3,5], and no ids give [].
    for (std::size_t i = 0; i < data.completedTutorials.size(); ++i)
    {
        text += (i == 0 ? "" : ",") + std::to_string(data.completedTutorials[i]);
    }
    text += "]}\n";
    return text;
}

std::optional<Model::DataSave> DataManager::Parse(const std::string& text, std::string& problem)
{
    // The false argument turns exceptions off; broken text gives a discarded value, tested next.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded())
    {
        problem = "not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object())
    {
        problem = "not a JSON object";
        return std::nullopt;
    }
    // Missing keys end up as these values, not as those of a new record: a file holding just {}
    // parses into zeros and switches that are off.
    Model::DataSave data(0, 0, false, false, false);
    // The chain stops at the first bad key, so problem names that one.
    const bool ok = ReadInteger(document, "completedLevelsCount", data.completedLevelsCount, problem) &&
                    ReadInteger(document, "bombsCount", data.bombsCount, problem) &&
                    ReadFlag(document, "isMusicOn", data.isMusicOn, problem) &&
                    ReadFlag(document, "isSoundsOn", data.isSoundsOn, problem) &&
                    ReadFlag(document, "isNotificationsOn", data.isNotificationsOn, problem) &&
                    ReadInteger(document, "nextDailyBonusTicks", data.nextDailyBonusTicks, problem) &&
                    ReadIdList(document, "completedTutorials", data.completedTutorials, problem);
    if (!ok)
    {
        return std::nullopt;
    }
    return data;
}

} // namespace Managers
