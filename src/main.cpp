// linkfall: reads the command line, picks the windowed or the headless back end, builds the
// game's scene and runs it, from a script when one is given.

#include "app/GameScene.h"
#include "driver/CommandLine.h"
#include "driver/GameBindings.h"
#include "driver/ScriptDriver.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/FolderLock.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlBackEnds.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SdlSystemServices.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr int kBadUsage = 2;
constexpr int kFailure = 1;

int Fail(const std::string& problem, int code)
{
    std::cerr << "linkfall: " << problem << '\n';
    return code;
}

// Runs the script, or the window until it is closed, then writes the last frame when asked. The script's
// first state reports what start-up wrote to the log, which the driver takes over from startupLog.
int Play(const Driver::LaunchOptions& options, Engine::Runtime& runtime, Platform::IFrameLoop& loop,
         std::istream* script, std::optional<Engine::LogCapture>& startupLog,
         const Driver::LanguageSetter& setLanguage, const std::function<void()>& runWindow)
{
    int code = 0;
    if (script != nullptr)
    {
        Driver::ScriptDriver driver(runtime, loop, std::cout, std::cerr,
                                    startupLog ? startupLog->Lines() : std::vector<Engine::LogLine>{});
        startupLog.reset();
        Driver::RegisterGameBindings(driver, options, setLanguage);
        code = driver.Run(*script);
    }
    else
    {
        if (runWindow)
        {
            runWindow();
        }
        runtime.Quit();
    }
    if (options.screenshot)
    {
        std::string error;
        if (!loop.SaveScreenshot(*options.screenshot, error))
        {
            return Fail("--screenshot: " + error, kFailure);
        }
    }
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    const Driver::CommandLine::Result parsed =
        Driver::CommandLine::Parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (parsed.action)
    {
    case Driver::CommandLine::Action::Help:
        std::cout << Driver::CommandLine::Usage();
        return 0;
    case Driver::CommandLine::Action::Version:
        std::cout << Driver::CommandLine::VersionText() << '\n';
        return 0;
    case Driver::CommandLine::Action::Fail:
        return Fail(parsed.error, kBadUsage);
    case Driver::CommandLine::Action::Run:
        break;
    }
    const Driver::LaunchOptions& options = parsed.options;
    // Only a script reads the log back; a window must not keep every line of a long session.
    std::optional<Engine::LogCapture> startupLog;
    if (options.script)
    {
        startupLog.emplace();
    }

    std::ifstream scriptFile;
    std::istream* script = nullptr;
    if (options.script)
    {
        if (*options.script == "-")
        {
            script = &std::cin;
        }
        else
        {
            scriptFile.open(*options.script);
            if (!scriptFile)
            {
                return Fail("--script: '" + *options.script + "' cannot be read", kBadUsage);
            }
            script = &scriptFile;
        }
    }
    if (options.seed)
    {
        Engine::Random::Seed(*options.seed);
    }

    Platform::SdlApp app(options.headless ? Platform::SdlApp::Mode::Headless
                                          : Platform::SdlApp::Mode::Windowed);
    if (!app.ok())
    {
        return Fail(app.error(), kFailure);
    }
    const std::filesystem::path saveDir =
        options.saveDir ? *options.saveDir : Platform::SdlApp::UserDataFolder();
    if (saveDir.empty() || !Engine::FileSystem::EnsureDirectory(saveDir))
    {
        return Fail("--save-dir: the save folder '" + saveDir.string() + "' cannot be made", kBadUsage);
    }
    // Held until the game ends: a second copy on the same folder would overwrite this one's progress.
    std::string lockProblem;
    const std::optional<Engine::FolderLock> folderLock = Engine::FolderLock::Acquire(saveDir, lockProblem);
    if (!folderLock)
    {
        return Fail(lockProblem, kFailure);
    }

    Engine::RuntimeOptions runtimeOptions;
    if (options.dataDir)
    {
        runtimeOptions.dataPath = *options.dataDir;
    }
    runtimeOptions.persistentDataPath = saveDir;
    const std::filesystem::path fontFolder = std::filesystem::path(LINKFALL_DATA_DIR) / "fonts";
    const std::filesystem::path spriteFolder = runtimeOptions.assetPath / "sprites";
    const std::string language = options.language.value_or("English");

    if (options.headless)
    {
        auto system = std::make_unique<Engine::RecordingSystemServices>();
        system->language = language;
        Engine::RecordingSystemServices& recording = *system;
        runtimeOptions.system = std::move(system);
        const auto pictures = Platform::SdlBackEnds::CreatePictureWriter(spriteFolder, fontFolder);
        Engine::Runtime runtime(std::move(runtimeOptions));
        if (options.now)
        {
            runtime.clock().FixAt(*options.now);
        }
        Managers::GameScene::Build(runtime);
        Platform::HeadlessLoop loop(runtime, pictures.get());
        return Play(
            options, runtime, loop, script, startupLog,
            [&recording](const std::string& name) { recording.language = name; }, nullptr);
    }

    std::string audioError;
    runtimeOptions.audioBackend = Platform::SdlBackEnds::OpenAudio(audioError);
    if (!runtimeOptions.audioBackend)
    {
        Engine::Log::Info("No audio device ({0}); playing silently", audioError);
    }
    auto system = std::make_unique<Platform::SdlSystemServices>();
    if (options.language)
    {
        system->OverrideLanguage(*options.language);
    }
    Platform::SdlSystemServices& services = *system;
    runtimeOptions.system = std::move(system);
    Engine::Runtime runtime(std::move(runtimeOptions));
    if (options.now)
    {
        runtime.clock().FixAt(*options.now);
    }
    std::string error;
    auto frontEnd = Platform::SdlFrontEnd::Open(runtime, spriteFolder, fontFolder, error);
    if (!frontEnd)
    {
        return Fail(error, kFailure);
    }
    Managers::GameScene::Build(runtime);
    const int code = Play(
        options, runtime, frontEnd->loop(), script, startupLog,
        [&services](const std::string& name) { services.OverrideLanguage(name); },
        [&frontEnd] { frontEnd->Run(); });
    frontEnd.reset();
    return code;
}
