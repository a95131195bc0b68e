#include "engine/storage/Preferences.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/JsonInteger.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace Engine
{

namespace
{

using Values = std::map<std::string, std::variant<int, std::string>>;

// Every value must be an int that fits or a text; anything else means the file is not ours.
std::optional<std::string> ParseValues(const std::string& text, Values& values)
{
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
        else if (const auto number = JsonInteger::As<int>(value))
        {
            values[key] = *number;
        }
        else
        {
            return "the value of \"" + key + "\" is neither an integer nor a text";
        }
    }
    return std::nullopt;
}

// A text that is not valid UTF-8 is written with replacement characters instead of failing the save.
std::string Serialize(const nlohmann::json& document)
{
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

} // namespace

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {}

void Preferences::Load()
{
    _values.clear();
    if (!FileSystem::Exists(_file))
    {
        return;
    }
    const std::optional<std::string> text = FileSystem::ReadText(_file);
    if (!text)
    {
        Log::Error("Cannot read preferences file {0}; using empty preferences", _file.string());
        return;
    }
    Values values;
    if (const std::optional<std::string> problem = ParseValues(*text, values))
    {
        const auto aside = FileSystem::MoveAside(_file, ".corrupt");
        if (aside)
        {
            Log::Error("Preferences file {0} is broken ({1}); kept as {2}, using empty preferences",
                       _file.string(), *problem, aside->string());
        }
        else
        {
            Log::Error(
                "Preferences file {0} is broken ({1}) and could not be moved aside; using empty preferences",
                _file.string(), *problem);
        }
        return;
    }
    _values = std::move(values);
}

bool Preferences::Save() const
{
    nlohmann::json document = nlohmann::json::object();
    for (const auto& entry : _values)
    {
        nlohmann::json& slot = document[entry.first];
        std::visit([&slot](const auto& v) { slot = v; }, entry.second);
    }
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

void Preferences::DeleteAll()
{
    _values.clear();
}

} // namespace Engine
