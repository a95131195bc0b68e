#pragma once
// The two folders the game reads and writes: the shipped data folder (authored JSON, read only)
// and the persistent data folder (save and preferences). Writes are atomic: a temporary file in
// the same folder, then a rename, so a crash never leaves half a file.

#include <filesystem>
#include <optional>
#include <string>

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

    /** the text of a shipped resource, e.g. "LevelsData/LevelsData" reads LevelsData/LevelsData.json */
    std::optional<std::string> LoadResource(const std::string& resourcePath) const;

    static bool Exists(const std::filesystem::path& path);
    /** the whole file, or nothing when it cannot be read */
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    /** writes through a temporary file and a rename; false (file untouched) on failure */
    static bool WriteTextAtomic(const std::filesystem::path& path, const std::string& text);
    /** creates the folder and its parents; false on failure */
    static bool EnsureDirectory(const std::filesystem::path& path);

private:
    std::filesystem::path _dataPath;
    std::filesystem::path _persistentDataPath;
    std::filesystem::path _assetPath;
};

} // namespace Engine
