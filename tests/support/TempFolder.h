#pragma once
// A fresh empty folder for one test, removed with everything in it when the test ends.
//
//   Support::TempFolder folder;
//   Managers::DataManager data(folder.path());

#include <filesystem>
#include <string>
#include <vector>

namespace Support
{

class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    /** the names of the entries directly inside, sorted */
    std::vector<std::string> Entries() const;
    /** writes the bytes to a file in the folder and returns its path */
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const;
    /** the bytes of a file in the folder, empty when it is missing */
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path _path;
};

} // namespace Support
