/*
 * Keeps the player's save record in memory and moves it to and from a JSON file. Load starts from
 * a new record, reads the text and hands it to Parse, which gathers a problem line for each wrong
 * value; Save writes the text that Serialize makes of the record. They share _keepFile, set when
 * the file could be neither read nor moved away: Save then refuses to write until another Load
 * clears it. Serialize and Parse must agree on the key names, or a saved value reads back as
 * missing.
 */
#include "base/DataManager.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/JsonInteger.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace Managers
{

namespace
{

using Json = nlohmann::json;

// What a player without a usable save starts with; Parse also takes its counts and flags as the
// fallbacks for wrong values.
Model::DataSave NewRecord()
{
    return Model::DataSave(0, 15, true, true, true);
}

std::string Quoted(const char* key)
{
    return std::string("\"") + key + "\"";
}

// A stored value as an error line shows it; a long one is cut, so a damaged file cannot flood the log.
std::string Shown(const Json& value)
{
    constexpr std::size_t kLongest = 60;
    // The replace handler swaps invalid UTF-8 for a replacement character, where the default one
    // would throw while the error line is being made. A text of 60 bytes is shown whole; one of 61
    // is cut to 60 plus the dots.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}

// A count of bombs or levels: any whole number (4, 4.0, 4e0) is taken, brought into [low, high]; a value
// that is not a whole number takes the new record's value. Each change is one problem.
template <typename Int>
void ReadCount(const Json& document, const char* key, Int& field, Int low, Int high, Int fallback,
               std::vector<std::string>& problems)
{
    const auto found = document.find(key);
    if (found == document.end())
    {
        // A missing key is no problem and adds no line: the field keeps what the caller put there,
        // so Parse decides the default.
        return;
    }
    const auto bounded = Engine::JsonInteger::Clamped<Int>(*found, low, high);
    if (!bounded)
    {
        field = fallback;
        problems.push_back(Quoted(key) + " is " + Shown(*found) + ", not a whole number; it reads as " +
                           std::to_string(fallback));
        return;
    }
    field = bounded->value;
    if (bounded->clamped)
    {
        // A clamped value sits on one of the bounds, so comparing it with low tells which side was
        // crossed: -3 bombs becomes 0 and is reported as "below 0".
        problems.push_back(Quoted(key) + " is " + Shown(*found) + ", " +
                           (bounded->value == low ? "below " : "above ") + std::to_string(bounded->value) +
                           "; it reads as " + std::to_string(bounded->value));
    }
}

void ReadMoment(const Json& document, const char* key, std::int64_t& field,
                std::vector<std::string>& problems)
{
    const auto found = document.find(key);
    if (found == document.end())
    {
        return;
    }
    if (const auto ticks = Engine::JsonInteger::AsWhole<std::int64_t>(*found))
    {
        field = *ticks;
        return;
    }
    // This reader takes no fallback from the new record, since 0 already stands for a moment that
    // is not set.
    problems.push_back(Quoted(key) + " is " + Shown(*found) +
                       ", not a moment in ticks; it reads as 0 (not set)");
    field = 0;
}

void ReadFlag(const Json& document, const char* key, bool& field, bool fallback,
              std::vector<std::string>& problems)
{
    const auto found = document.find(key);
    if (found == document.end())
    {
        return;
    }
    // Only JSON true and false pass; the number 1 or the string "true" is a wrong value and takes
    // the fallback.
    if (found->is_boolean())
    {
        field = found->get<bool>();
        return;
    }
    field = fallback;
    problems.push_back(Quoted(key) + " is " + Shown(*found) + ", not true or false; it reads as " +
                       (fallback ? "true" : "false"));
}

// Ids that cannot be read are left out one by one, so one bad entry costs one lesson, not all of them.
void ReadIdList(const Json& document, const char* key, std::vector<std::int32_t>& field,
                std::vector<std::string>& problems)
{
    const auto found = document.find(key);
    if (found == document.end())
    {
        return;
    }
    if (!found->is_array())
    {
        problems.push_back(Quoted(key) + " is not a list; it reads as empty");
        field.clear();
        return;
    }
    std::vector<std::int32_t> ids;
    for (const Json& element : *found)
    {
        if (const std::optional<std::int32_t> id = Engine::JsonInteger::AsWhole<std::int32_t>(element))
        {
            ids.push_back(*id);
        }
        else
        {
            problems.push_back(Quoted(key) + " holds " + Shown(element) + ", not a level id; it is left out");
        }
    }
    // The field is replaced once the whole list has been read: [1, "x", 3] leaves 1 and 3 in it
    // and adds one problem.
    field = std::move(ids);
}

} // namespace

// Reads nothing from disk: until Load runs, the object holds a new record.
DataManager::DataManager(const std::filesystem::path& folder) : _path(folder / fileName), _data(NewRecord())
{
}

void DataManager::Load()
{
    // Both resets come first, so each early return below leaves a new record, and a block set by
    // an earlier Load does not carry over.
    _data = NewRecord();
    _keepFile = false;
    const std::string file = _path.string();
    if (!Engine::FileSystem::EnsureDirectory(_path.parent_path()))
    {
        Engine::Log::Error("Cannot create the folder of save file {0}; playing with a new record", file);
        return;
    }
    for (const std::filesystem::path& leftover : Engine::FileSystem::RemoveLeftoverTemporaries(_path))
    {
        Engine::Log::Info("Removed {0}, left by an interrupted write of the save", leftover.string());
    }
    if (!Engine::FileSystem::Exists(_path) && !Engine::FileSystem::WriteTextAtomic(_path, ""))
    {
        Engine::Log::Error("Cannot create save file {0}; playing with a new record", file);
        return;
    }
    const std::optional<std::string> text = Engine::FileSystem::ReadText(_path);
    if (!text)
    {
        _keepFile = true;
        Engine::Log::Error("Cannot read save file {0}; playing with a new record, the file is left alone",
                           file);
        return;
    }
    if (text->empty())
    {
        // Empty text is a first run, not a broken file: the step above creates just such a file,
        // so no error is logged and nothing is moved aside.
        return;
    }
    std::vector<std::string> problems;
    std::optional<Model::DataSave> parsed = Parse(*text, problems);
    if (!parsed)
    {
        // Parse adds its reason before giving up, so the first problem names the cause.
        const std::string problem = problems.empty() ? "unreadable" : problems.front();
        // Never lose a player's file: keep it for a look later and start afresh.
        if (const auto aside = KeepAside())
        {
            Engine::Log::Error("Save file {0} is broken ({1}); kept as {2}, playing with a new record", file,
                               problem, aside->string());
        }
        else
        {
            Engine::Log::Error(
                "Save file {0} is broken ({1}) and could not be kept aside; playing with a new "
                "record, the file is left alone",
                file, problem);
        }
        return;
    }
    _data = std::move(*parsed);
    if (problems.empty())
    {
        return;
    }
    for (const std::string& problem : problems)
    {
        Engine::Log::Error("{0}: {1}", file, problem);
    }
    // The original is kept as it was, and what was read is written at once, so a game killed before its
    // next save still starts from the same record.
    if (const auto aside = KeepAside())
    {
        Engine::Log::Error("Save file {0} is kept as {1}; every other value is read as it was", file,
                           aside->string());
        // Must follow KeepAside: saving first would replace the original before it was kept. The
        // move also left _keepFile false, so this write is not refused.
        Save();
    }
    else
    {
        Engine::Log::Error("Save file {0} could not be kept aside; the file is left alone", file);
    }
}

std::optional<std::filesystem::path> DataManager::KeepAside()
{
    std::optional<std::filesystem::path> aside = Engine::FileSystem::MoveAside(_path, ".corrupt");
    // A file that could not be kept aside is never overwritten: it may be all the player has.
    _keepFile = !aside.has_value();
    return aside;
}

bool DataManager::Save() const
{
    if (_keepFile)
    {
        Engine::Log::Error("Save file {0} is not written: it could not be read or kept aside",
                           _path.string());
        return false;
    }
    // The folder is ensured again because Load may have failed to make it; if that fails here too,
    // no write is tried.
    const bool written = Engine::FileSystem::EnsureDirectory(_path.parent_path()) &&
                         Engine::FileSystem::WriteTextAtomic(_path, Serialize(_data));
    if (!written)
    {
        Engine::Log::Error("Cannot write save file {0}", _path.string());
    }
    return written;
}

std::string DataManager::Serialize(const Model::DataSave& data)
{
    const auto flag = [](bool value) { return value ? "true" : "false"; };
    std::string text;
    text += "{\"completedLevelsCount\":" + std::to_string(data.completedLevelsCount);
    text += ",\"bombsCount\":" + std::to_string(data.bombsCount);
    text += std::string(",\"isMusicOn\":") + flag(data.isMusicOn);
    text += std::string(",\"isSoundsOn\":") + flag(data.isSoundsOn);
    text += std::string(",\"isNotificationsOn\":") + flag(data.isNotificationsOn);
    text += ",\"nextDailyBonusTicks\":" + std::to_string(data.nextDailyBonusTicks);
    text += ",\"completedTutorials\":[";
    for (std::size_t i = 0; i < data.completedTutorials.size(); ++i)
    {
        // The comma goes before each id except the first, so 3 and 7 give [3,7] and an empty list
        // gives [].
        text += (i == 0 ? "" : ",") + std::to_string(data.completedTutorials[i]);
    }
    text += "]}\n";
    return text;
}

std::optional<Model::DataSave> DataManager::Parse(const std::string& text, std::vector<std::string>& problems)
{
    // With exceptions turned off, broken text comes back as a discarded value, which has to be
    // checked before the document is used.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded())
    {
        problems.push_back("not valid JSON");
        return std::nullopt;
    }
    if (!document.is_object())
    {
        problems.push_back("not a JSON object");
        return std::nullopt;
    }
    // Missing keys read as 0 or false, as older saves rely on; wrong values as the new record's.
    const Model::DataSave fresh = NewRecord();
    // The starting values cover missing keys and fresh covers wrong ones: without "isMusicOn"
    // music is off, but with "isMusicOn": 5 it is on and a problem is added.
    Model::DataSave data(0, 0, false, false, false);
    ReadCount<std::int32_t>(document, "completedLevelsCount", data.completedLevelsCount, 0,
                            std::numeric_limits<std::int32_t>::max(), fresh.completedLevelsCount, problems);
    ReadCount<std::int32_t>(document, "bombsCount", data.bombsCount, 0, Model::DataSave::maxBombsCount,
                            fresh.bombsCount, problems);
    ReadFlag(document, "isMusicOn", data.isMusicOn, fresh.isMusicOn, problems);
    ReadFlag(document, "isSoundsOn", data.isSoundsOn, fresh.isSoundsOn, problems);
    ReadFlag(document, "isNotificationsOn", data.isNotificationsOn, fresh.isNotificationsOn, problems);
    ReadMoment(document, "nextDailyBonusTicks", data.nextDailyBonusTicks, problems);
    ReadIdList(document, "completedTutorials", data.completedTutorials, problems);
    return data;
}

} // namespace Managers
