// Driver scripts as a tool or a person may type them, played on the whole game over the shipped data:
// every line runs or is refused with an error line, the game never breaks, and `state` stays one JSON
// line. Waits are kept short so one input stays a fraction of a second.

#include "app/GameScene.h"
#include "driver/GameBindings.h"
#include "driver/LaunchOptions.h"
#include "driver/ScriptDriver.h"
#include "engine/Runtime.h"
#include "engine/system/ISystemServices.h"
#include "engine/system/WallClock.h"
#include "fuzz/FuzzSupport.h"
#include "platform/headless/HeadlessLoop.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace
{

constexpr std::size_t kMostLines = 32;
constexpr double kLongestWait = 1.0;
constexpr int kMostFrames = 120;

const std::filesystem::path& SaveFolder()
{
    static const std::filesystem::path folder = []
    {
        auto path = std::filesystem::temp_directory_path() /
                    ("linkfall-fuzz-script-" + std::to_string(static_cast<long>(::getpid())));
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

// The driver's own word split, to keep long waits out; anything else reaches the driver as written.
bool RunsTooLong(const std::string& line)
{
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;)
    {
        words.push_back(word);
    }
    if (words.size() != 2 || (words[0] != "wait" && words[0] != "frames"))
    {
        return false;
    }
    double amount = 0.0;
    const char* end = words[1].data() + words[1].size();
    const auto [ptr, code] = std::from_chars(words[1].data(), end, amount);
    if (code != std::errc{} || ptr != end)
    {
        return code == std::errc::result_out_of_range;
    }
    return words[0] == "wait" ? amount > kLongestWait : amount > kMostFrames;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine::Log::SetEcho(false);
    Empty(SaveFolder());

    Engine::RuntimeOptions options;
    options.dataPath = LINKFALL_DATA_DIR;
    options.persistentDataPath = SaveFolder();
    options.assetPath = LINKFALL_ASSET_DIR;
    auto system = std::make_unique<Engine::RecordingSystemServices>();
    system->language = "English";
    Driver::LanguageSetter setLanguage = [&recording = *system](const std::string& name)
    { recording.language = name; };
    options.system = std::move(system);
    Engine::Runtime runtime(std::move(options));
    runtime.clock().FixAt(*Engine::WallClock::Parse("2026-06-01T11:59:00"));
    Platform::HeadlessLoop loop(runtime, nullptr);
    Managers::GameScene::Build(runtime);

    std::ostringstream out;
    std::ostringstream errors;
    Driver::ScriptDriver driver(runtime, loop, out, errors);
    Driver::LaunchOptions launch;
    launch.headless = true;
    Driver::RegisterGameBindings(driver, launch, setLanguage);

    std::istringstream script(Fuzz::Text(data, size));
    std::size_t lines = 0;
    for (std::string line; lines < kMostLines && !driver.quitRequested() && std::getline(script, line);
         ++lines)
    {
        if (!RunsTooLong(line))
        {
            driver.Execute(line);
        }
    }
    if (nlohmann::json::parse(driver.StateLine(), nullptr, false).is_discarded())
    {
        Fuzz::Finding("the state line is not JSON");
    }
    if (!driver.hasQuit())
    {
        runtime.Quit();
    }
    return 0;
}
