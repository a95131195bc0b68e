#pragma once
// The two folders the game reads and writes: the shipped data folder (authored JSON, read only)
// and the persistent data folder (save and preferences). Writes are atomic: a temporary file in
// the same folder, then a rename, so a crash never leaves half a file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{

class FileSystem
{
public:
    FileSystem(std::filesystem::path dataPath, std::filesystem::path persistentDataPath);

    const std::filesystem::path& dataPath() const { return _dataPath; }
    const std::filesystem::path& persistentDataPath() const { return _persistentDataPath; }
    /** where generated sprites and sounds are */
    const std::filesystem::path& assetPath() const { return _assetPath; }
    void SetAssetPath(std::filesystem::path path) { _assetPath = std::move(path); }

    /** the text of a shipped resource, e.g. "LevelsData/LevelsData" reads LevelsData/LevelsData.json;
     *  nothing when it cannot be read */
    std::optional<std::string> LoadResource(const std::string& resourcePath) const;

    /** whether a name from a data file names a file directly inside a folder: not empty, no separator,
     *  not "." or ".."; such names cannot reach other files */
    static bool IsPlainFileName(const std::string& name);
    /** whether anything is at the path; false when it cannot be checked */
    static bool Exists(const std::filesystem::path& path);
    /** the whole file, byte for byte, or nothing when it is not a readable file */
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    /** writes through a synced temporary file in the same folder and a rename; false (file untouched, no
     *  temporary left) on failure; never throws */
    static bool WriteTextAtomic(const std::filesystem::path& path, const std::string& text);
    /** renames the file to its name plus suffix, or a numbered variant when taken, or after 1000 of those a
     *  variant with the moment in it; never replaces a file; nothing on failure (the file stays) */
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          const std::string& suffix);
    /** removes the temporaries an interrupted WriteTextAtomic of this file left ("<name>.<process>.tmp");
     *  the files removed, in name order */
    static std::vector<std::filesystem::path> RemoveLeftoverTemporaries(const std::filesystem::path& path);
    /** creates the folder and its parents; true when it already exists, false on failure */
    static bool EnsureDirectory(const std::filesystem::path& path);

private:
    std::filesystem::path _dataPath;
    std::filesystem::path _persistentDataPath;
    std::filesystem::path _assetPath;
};

} // namespace Engine
