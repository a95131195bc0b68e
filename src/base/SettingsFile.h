#pragma once
// data/Game.json read once, for the settings records of every subsystem: each record's reader takes
// the keys it knows and leaves the rest.
//
//   const Model::SettingsFile file = Model::SettingsFile::Load(runtime.files().dataPath() / "Game.json");
//   const Model::BoardSettings board = Model::BoardSettings::Read(file);
//
// Every key is optional: a missing key keeps the record's default, a bad value is reported with an
// error line naming the file and the key, and the default is kept instead. A missing or broken file
// reads as an empty one, after one error line.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Model
{

class SettingsFile
{
public:
    using Json = nlohmann::json;

    /** the settings of a file; a missing or broken file gives no keys and an error line */
    static SettingsFile Load(const std::filesystem::path& file);
    /** the settings of a file's text; fileName names the file in error lines */
    static SettingsFile Parse(const std::string& text, const std::string& fileName);

    /** an integer from min to max */
    void Int(const char* key, std::int32_t& out, std::int32_t min, std::int32_t max) const;
    /** a number of seconds, 0 or more */
    void Seconds(const char* key, float& out) const;
    void Seconds(const char* key, double& out) const;
    void Bool(const char* key, bool& out) const;
    void Text(const char* key, std::string& out) const;
    /** a list of whole numbers, 0 or more */
    void IntList(const char* key, std::vector<std::int32_t>& out) const;

    /** a key's value for checks of the reader's own; null when the key is missing */
    const Json* Find(const char* key) const;
    /** the error line for a bad value of a key: "<file>: "<key>" must be <expected>; using the default" */
    void Bad(const char* key, const std::string& expected) const;
    /** the file's name as the error lines give it */
    const std::string& fileName() const { return _fileName; }

private:
    SettingsFile(Json root, std::string fileName);

    Json _root;
    std::string _fileName;
};

} // namespace Model
