#pragma once
// A small key-value store of integers and texts, kept as "prefs.json" in the persistent data
// folder. Changes stay in memory until Save, which writes atomically.

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace Engine
{

class Preferences
{
public:
    explicit Preferences(std::filesystem::path file);

    /** reads the file; a missing file is empty, a broken one is reported and kept aside */
    void Load();
    /** writes every key; false (and an error line) when the folder cannot be written */
    bool Save() const;

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, std::string value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::filesystem::path& file() const { return _file; }

private:
    std::filesystem::path _file;
    std::map<std::string, std::variant<int, std::string>> _values;
};

} // namespace Engine
