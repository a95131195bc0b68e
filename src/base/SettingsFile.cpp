/*
 * Parses a settings file once and keeps the JSON, so that several readers can each take their own
 * keys from it. Load and Parse are the ways in, and on failure both return an object without keys,
 * which makes the typed getters leave the caller's defaults in place. Those getters share one
 * pattern: Find the key, check the value, then either report it through Bad or write it to out.
 */
#include "base/SettingsFile.h"

#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

#include <cmath>
#include <utility>

namespace Model
{

namespace
{

// One body for both Seconds overloads, so float and double settings follow the same rule. It uses
// only the public Find and Bad.
template <typename T> void ReadSeconds(const SettingsFile& file, const char* key, T& out)
{
    const SettingsFile::Json* value = file.Find(key);
    if (value == nullptr)
    {
        return;
    }
    if (!value->is_number() || !std::isfinite(value->get<double>()) || value->get<double>() < 0.0)
    {
        file.Bad(key, "a number of seconds, 0 or more");
        return;
    }
    out = value->get<T>();
}

} // namespace

// Parentheses are used for _root because braces can make some compilers wrap the value in a JSON
// array.
SettingsFile::SettingsFile(Json root, std::string fileName)
    : _root(std::move(root)), _fileName(std::move(fileName))
{
}

SettingsFile SettingsFile::Load(const std::filesystem::path& file)
{
    const auto text = Engine::FileSystem::ReadText(file);
    if (!text)
    {
        Engine::Log::Error("{0}: cannot read the file; using the default settings", file.string());
        return SettingsFile(Json::object(), file.string());
    }
    return Parse(*text, file.string());
}

SettingsFile SettingsFile::Parse(const std::string& text, const std::string& fileName)
{
    // Parsing runs without exceptions, and a syntax error shows up as a discarded value.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        Engine::Log::Error("{0}: not a JSON object; using the default settings", fileName);
        return SettingsFile(Json::object(), fileName);
    }
    return SettingsFile(std::move(root), fileName);
}

void SettingsFile::Int(const char* key, std::int32_t& out, std::int32_t min, std::int32_t max) const
{
    const Json* value = Find(key);
    if (value == nullptr)
    {
        return;
    }
    // Both bounds are inclusive and are compared in 64 bits, so a number too big for int32 is
    // refused before the narrowing below.
    if (!value->is_number_integer() || value->get<std::int64_t>() < min || value->get<std::int64_t>() > max)
    {
        Bad(key, "an integer from " + std::to_string(min) + " to " + std::to_string(max));
        return;
    }
    out = value->get<std::int32_t>();
}

void SettingsFile::Seconds(const char* key, float& out) const
{
    ReadSeconds(*this, key, out);
}

void SettingsFile::Seconds(const char* key, double& out) const
{
    ReadSeconds(*this, key, out);
}

void SettingsFile::Bool(const char* key, bool& out) const
{
    const Json* value = Find(key);
    if (value == nullptr)
    {
        return;
    }
    if (!value->is_boolean())
    {
        Bad(key, "true or false");
        return;
    }
    out = value->get<bool>();
}

void SettingsFile::Text(const char* key, std::string& out) const
{
    const Json* value = Find(key);
    if (value == nullptr)
    {
        return;
    }
    if (!value->is_string())
    {
        Bad(key, "a text");
        return;
    }
    out = value->get<std::string>();
}

void SettingsFile::IntList(const char* key, std::vector<std::int32_t>& out) const
{
    const Json* value = Find(key);
    if (value == nullptr)
    {
        return;
    }
    // The list is built aside and moved to out only when every item is good, so one bad item keeps
    // the caller's whole list. An empty array is good and clears it.
    std::vector<std::int32_t> list;
    bool good = value->is_array();
    if (good)
    {
        for (const Json& item : *value)
        {
            if (!item.is_number_integer() || item.get<std::int64_t>() < 0 ||
                item.get<std::int64_t>() > INT32_MAX)
            {
                good = false;
                break;
            }
            list.push_back(item.get<std::int32_t>());
        }
    }
    if (!good)
    {
        Bad(key, "a list of whole numbers, 0 or more");
        return;
    }
    out = std::move(list);
}

// The result points into _root, so it must not be used after this SettingsFile is gone.
const SettingsFile::Json* SettingsFile::Find(const char* key) const
{
    auto it = _root.find(key);
    return it == _root.end() ? nullptr : &*it;
}

void SettingsFile::Bad(const char* key, const std::string& expected) const
{
    Engine::Log::Error("{0}: \"{1}\" must be {2}; using the default", _fileName, key, expected);
}

} // namespace Model
