/*
 * Keeps integers and texts in a map in memory and moves them to and from one JSON file. Load
 * empties the map, reads and parses the file, and either takes over the readable keys or leaves
 * the map empty; the getters and setters touch only the map, and Save turns it back into JSON.
 * Both sides share _keepFile, which Load sets when the file on disk could be neither read nor
 * moved aside, and which makes Save refuse to write over it. Load therefore belongs before the
 * first Save.
 */
#include "engine/storage/Preferences.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/JsonInteger.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace Engine
{

namespace
{

using Values = std::map<std::string, std::variant<int, std::string>>;

// Words for the log line about a rejected value. ParseValues takes out texts and whole numbers
// first, so a float that arrives here has a fractional part.
std::string KindOf(const nlohmann::json& value)
{
    switch (value.type())
    {
    case nlohmann::json::value_t::number_float:
        return "a fraction";
    case nlohmann::json::value_t::boolean:
        return "true or false";
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::array:
        return "a list";
    case nlohmann::json::value_t::object:
        return "an object";
    default:
        return "of another kind";
    }
}

// The whole file is unusable when it is not a JSON object; a value of another kind only loses its key.
std::optional<std::string> ParseValues(const std::string& text, Values& values,
                                       std::vector<std::string>& keyProblems)
{
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next check catches.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded())
    {
        return "not valid JSON";
    }
    if (!document.is_object())
    {
        return "not a JSON object";
    }
    for (const auto& [key, value] : document.items())
    {
        if (value.is_string())
        {
            values[key] = value.get<std::string>();
        }
        else if (const auto number = JsonInteger::AsWhole<int>(value))
        {
            // 20, 20.0 and 2e1 are all stored as the int 20. 3000000000 does not fit a 32-bit int
            // and falls to the IsWhole branch, and 2.5 falls through to the last one.
            values[key] = *number;
        }
        else if (JsonInteger::IsWhole(value))
        {
            keyProblems.push_back("the value of \"" + key +
                                  "\" is a whole number too large for an integer entry");
        }
        else
        {
            keyProblems.push_back("the value of \"" + key + "\" is " + KindOf(value) +
                                  ", not a whole number or a text");
        }
    }
    return std::nullopt;
}

// A text that is not valid UTF-8 is written with replacement characters instead of failing the save.
std::string Serialize(const nlohmann::json& document)
{
    // An indent of -1 puts the document on a single line.
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

} // namespace

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {}

void Preferences::Load()
{
    _values.clear();
    // Cleared along with the values, so a refusal from an earlier Load does not outlive a reload
    // that goes well.
    _keepFile = false;
    for (const std::filesystem::path& leftover : FileSystem::RemoveLeftoverTemporaries(_file))
    {
        Log::Info("Removed {0}, left by an interrupted write of the preferences", leftover.string());
    }
    // Returns with _keepFile still false, so the first Save may create the file.
    if (!FileSystem::Exists(_file))
    {
        return;
    }
    const std::optional<std::string> text = FileSystem::ReadText(_file);
    if (!text)
    {
        // Left as it is: a file that cannot be read is not replaced either.
        _keepFile = true;
        Log::Error("Cannot read preferences file {0}; using empty preferences, the file is left alone",
                   _file.string());
        return;
    }
    // Parsed into a local map, so _values stays empty when the document as a whole is rejected.
    Values values;
    std::vector<std::string> keyProblems;
    if (const std::optional<std::string> problem = ParseValues(*text, values, keyProblems))
    {
        if (const auto aside = KeepAside())
        {
            Log::Error("Preferences file {0} is broken ({1}); kept as {2}, using empty preferences",
                       _file.string(), *problem, aside->string());
        }
        else
        {
            Log::Error("Preferences file {0} is broken ({1}) and could not be kept aside; using empty "
                       "preferences, the file is left alone",
                       _file.string(), *problem);
        }
        return;
    }
    // Must come before the Save below, which writes _values and not the parsed map.
    _values = std::move(values);
    if (keyProblems.empty())
    {
        return;
    }
    for (const std::string& problem : keyProblems)
    {
        Log::Error("Preferences file {0}: {1}; that key is treated as absent", _file.string(), problem);
    }
    // The original is kept for a look later, and the readable keys are written back at once so that a
    // game killed before its next save still finds them.
    if (const auto aside = KeepAside())
    {
        Log::Error("Preferences file {0} kept as {1}", _file.string(), aside->string());
        // KeepAside has just renamed the file, so nothing is left under its own name until this
        // write. It also cleared _keepFile, without which Save would refuse.
        Save();
    }
    else
    {
        Log::Error("Preferences file {0} could not be kept aside; the file is left alone", _file.string());
    }
}

// Renames the file out of the way and records in _keepFile whether that failed; Load picks its log
// message by the result, which is empty on failure.
std::optional<std::filesystem::path> Preferences::KeepAside()
{
    std::optional<std::filesystem::path> aside = FileSystem::MoveAside(_file, ".corrupt");
    // A file that could not be kept aside must not be overwritten either: it may be all the player has.
    _keepFile = !aside.has_value();
    return aside;
}

bool Preferences::Save() const
{
    if (_keepFile)
    {
        Log::Error("Preferences file {0} is not written: it could not be kept aside or read", _file.string());
        return false;
    }
    // Starts as an object because a default json value is null: an empty store must be written as
    // {}, since ParseValues rejects a document that is not an object.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& entry : _values)
    {
        nlohmann::json& slot = document[entry.first];
        // The visitor assigns whichever type the variant holds, so an int becomes a JSON number
        // and a text a JSON string, and Load gets the same kind back.
        std::visit([&slot](const auto& v) { slot = v; }, entry.second);
    }
    // The folder comes first, and when it cannot be made the && skips the write.
    const bool written = FileSystem::EnsureDirectory(_file.parent_path()) &&
                         FileSystem::WriteTextAtomic(_file, Serialize(document));
    if (!written)
    {
        Log::Error("Cannot write preferences file {0}", _file.string());
    }
    return written;
}

bool Preferences::HasKey(const std::string& key) const
{
    return _values.contains(key);
}

int Preferences::GetInt(const std::string& key, int defaultValue) const
{
    const auto found = _values.find(key);
    if (found == _values.end())
    {
        return defaultValue;
    }
    // get_if gives null when the entry holds a text, so a key of the other kind reads as the
    // default instead of throwing.
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value)
{
    _values[key] = value;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const
{
    const auto found = _values.find(key);
    if (found == _values.end())
    {
        return defaultValue;
    }
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void Preferences::SetString(const std::string& key, std::string value)
{
    _values[key] = std::move(value);
}

void Preferences::DeleteKey(const std::string& key)
{
    _values.erase(key);
}

// Leaves _keepFile as it is, so a Save that was refused before is still refused afterwards.
void Preferences::DeleteAll()
{
    _values.clear();
}

} // namespace Engine
