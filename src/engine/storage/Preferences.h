#pragma once
// A small key-value store of integers and texts, kept as "prefs.json" in the persistent data
// folder. Changes stay in memory until Save, which writes atomically.
//
//   Engine::Preferences& prefs = runtime.preferences();
//   const int index = prefs.GetInt("reward_index", 0);   // 0 when missing
//   prefs.SetInt("reward_index", index + 1);
//   prefs.Save();

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace Engine
{

class Preferences
{
public:
    explicit Preferences(std::filesystem::path file);

    /** replaces the values with the file's; a missing file is empty, and temporaries an interrupted write
     *  left are removed. A file that is not a JSON object is reported, kept aside as "prefs.json.corrupt"
     *  and treated as empty; a key of another kind (a fraction, a flag, an integer beyond int) is reported
     *  and left out, the other keys are kept, the original is kept aside and the rest written back. */
    void Load();
    /** writes every key; false (and an error line) when the folder cannot be written, or when Load found a
     *  file it could neither read nor keep aside, which is never overwritten */
    bool Save() const;

    /** whether the key holds a value of either kind */
    bool HasKey(const std::string& key) const;
    /** the integer under the key; the default when it is missing or holds a text */
    int GetInt(const std::string& key, int defaultValue = 0) const;
    /** stores an integer, replacing a value of either kind */
    void SetInt(const std::string& key, int value);
    /** the text under the key; the default when it is missing or holds an integer */
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    /** stores a text, replacing a value of either kind */
    void SetString(const std::string& key, std::string value);
    /** forgets the key; a missing key is ignored */
    void DeleteKey(const std::string& key);
    /** forgets every key; the file changes only at the next Save */
    void DeleteAll();

    const std::filesystem::path& file() const { return _file; }

private:
    std::optional<std::filesystem::path> KeepAside();

    std::filesystem::path _file;
    bool _keepFile = false;
    std::map<std::string, std::variant<int, std::string>> _values;
};

} // namespace Engine
