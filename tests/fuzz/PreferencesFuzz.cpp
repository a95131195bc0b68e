// prefs.json as a player's disk may hold it, read through the real file: the store loads what it can,
// keeps a broken file aside, and what it then saves reads back without a single error line.

#include "engine/storage/Preferences.h"
#include "fuzz/FuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace
{

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = []
    {
        auto path = std::filesystem::temp_directory_path() /
                    ("linkfall-fuzz-prefs-" + std::to_string(static_cast<long>(::getpid())));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void Empty(const std::filesystem::path& folder)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = Folder() / "prefs.json";
    Empty(Folder());
    std::ofstream(file, std::ios::binary) << Fuzz::Text(data, size);
    {
        Fuzz::ReaderRun run("prefs.json");
        Engine::Preferences prefs(file);
        prefs.Load();
        if (!prefs.Save())
        {
            Fuzz::Finding("the preferences could not be saved after a load");
        }
    }
    Engine::LogCapture capture;
    Engine::Preferences reread(file);
    reread.Load();
    for (const Engine::LogLine& line : capture.Lines())
    {
        if (line.level == Engine::LogLevel::Error)
        {
            Fuzz::Finding("saved preferences read back with an error: " + line.text);
        }
    }
    return 0;
}
