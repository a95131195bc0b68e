#pragma once
// Owns the player's record and its file "save.json" in the persistent data folder.
//
//   Managers::DataManager data(runtime.files().persistentDataPath());
//   data.Load();                         // once at start-up; never fails, at worst a new record
//   data.Data().SetBombsCount(3);
//   data.Save();                         // on background and quit
//
// The file is one JSON object with the record's fields in order, no spaces, and a line break.
// Writes go through a temporary file and a rename, so a crash never leaves half a save. A file
// that is not a JSON object is kept aside as "save.json.corrupt" and the game goes on with a new
// record. A value that is wrong (a fraction, a flag as a number, bombs below 0 or above the
// ceiling) costs only that value: it is reported, the original file is kept aside and the rest of
// the record is read as it was. A broken file that cannot be kept aside is never overwritten.

#include "base/DataSave.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Managers
{

class DataManager
{
public:
    static constexpr std::string_view fileName = "save.json";

    /** the save file will be folder / "save.json" */
    explicit DataManager(const std::filesystem::path& folder);

    /** the save file, fixed at construction */
    const std::filesystem::path& path() const { return _path; }
    /** the record in memory; a new record until Load */
    Model::DataSave& Data() { return _data; }
    const Model::DataSave& Data() const { return _data; }

    /** reads the file, creating it empty when missing and removing temporaries of an interrupted write;
     *  an empty, broken or unreadable file gives a new record, a wrong value its new-record value (each
     *  problem is an error line naming the file, and a file with any problem is kept aside) */
    void Load();
    /** writes the record atomically, making the folder when needed; false and an error line on failure,
     *  or when Load found a file it could neither read nor keep aside */
    bool Save() const;

    /** the file's text for a record: keys in field order, no spaces, one trailing line break */
    static std::string Serialize(const Model::DataSave& data);
    /** the record a file's text holds; a missing key gives 0, false or empty, a wrong value the new
     *  record's (or the nearest count in range) with one problem each; nothing (and the problem) for text
     *  that is not a JSON object */
    static std::optional<Model::DataSave> Parse(const std::string& text, std::vector<std::string>& problems);

private:
    std::optional<std::filesystem::path> KeepAside();

    std::filesystem::path _path;
    bool _keepFile = false;
    Model::DataSave _data;
};

} // namespace Managers
