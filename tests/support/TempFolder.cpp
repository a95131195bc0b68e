/*
 * Gives a test a folder of its own under the system's temporary directory and deletes it in the
 * destructor. The constructor first removes anything left under the same name, so the folder
 * starts empty even when a process id comes round again.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace
{

// The first folder of process 4242 in a test called Saves is "linkfall-test-4242-1-Saves"; outside
// a running test the last part is left off. Slashes are replaced because they would split the name
// into nested folders.
std::string UniqueName()
{
    static int counter = 0;
    std::string name = "linkfall-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
    {
        name += std::string("-") + info->name();
    }
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; }, '_');
    return name;
}

} // namespace

namespace Support
{

TempFolder::TempFolder() : _path(std::filesystem::temp_directory_path() / UniqueName())
{
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder()
{
    // The overload with an error code is used because an exception leaving a destructor would end
    // the test program.
    std::error_code error;
    std::filesystem::remove_all(_path, error);
}

std::vector<std::string> TempFolder::Entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_path))
    {
        names.push_back(entry.path().filename().string());
    }
    // The iterator gives entries in no specified order; sorting lets a test compare against a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path TempFolder::Write(const std::string& name, const std::string& bytes) const
{
    std::filesystem::path file = _path / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    return file;
}

std::string TempFolder::Read(const std::string& name) const
{
    std::ifstream in(_path / name, std::ios::binary);
    std::ostringstream text;
    // A missing file leaves the stream unopened, so nothing is copied and the result is empty.
    text << in.rdbuf();
    return text.str();
}

} // namespace Support
