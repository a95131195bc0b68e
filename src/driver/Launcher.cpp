/*
 * Takes the program from its command line to an exit code. Main parses the arguments and answers
 * help, version and errors itself; otherwise a Launcher's Run opens the script, starts the SDL
 * app, locks the save folder, builds the runtime and its back end, then the scene, and hands over
 * to Play. Each step leaves its result in a member that a later one reads, so their order matters,
 * and a step returning non-zero ends the run with that code. A script is executed by a
 * ScriptDriver, while a window without one runs its own loop.
 */
#include "driver/Launcher.h"

#include "app/GameScene.h"
#include "driver/CommandLine.h"
#include "driver/GameBindings.h"
#include "driver/ScriptDriver.h"
#include "engine/core/Random.h"
#include "engine/storage/FileSystem.h"
#include "platform/sdl/SdlBackEnds.h"
#include "platform/sdl/SdlSystemServices.h"

#include <iostream>

namespace Driver
{

namespace
{

// Passes the code back, so a caller can report a problem and return in one statement.
int Fail(const std::string& problem, int code)
{
    std::cerr << "linkfall: " << problem << '\n';
    return code;
}

} // namespace

int Launcher::Main(int argc, char** argv)
{
    // Skips the program's own name: an argc of 4 gives three words. With an argc of 0 both ends
    // are argv itself and the list is empty, where a plain argv + 1 would start past the end.
    const CommandLine::Result parsed =
        CommandLine::Parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (parsed.action)
    {
    case CommandLine::Action::Help:
        std::cout << CommandLine::Usage();
        return 0;
    case CommandLine::Action::Version:
        std::cout << CommandLine::VersionText() << '\n';
        return 0;
    case CommandLine::Action::Fail:
        return Fail(parsed.error, kBadUsage);
    case CommandLine::Action::Run:
        break;
    }
    return Launcher(parsed.options).Run();
}

// _folders is worked out from the member _options, not from the parameter, which has been moved
// from by then. This relies on _options being declared before _folders in the class.
Launcher::Launcher(LaunchOptions options) : _options(std::move(options)), _folders(GameFolders::For(_options))
{
    if (_options.script)
    {
        // Capturing starts in the constructor so that it covers all of Run, including what the
        // runtime and the scene log while they are built.
        _startupLog.emplace();
    }
}

int Launcher::Run()
{
    // The script comes first, so a wrong file name ends the program before a window opens or a
    // folder is made.
    if (const int code = OpenScript(); code != 0)
    {
        return code;
    }
    if (_options.seed)
    {
        // Seeded before the runtime and the scene exist, so random numbers drawn while they are
        // built repeat from run to run too.
        Engine::Random::Seed(*_options.seed);
    }
    _app.emplace(_options.headless ? Platform::SdlApp::Mode::Headless : Platform::SdlApp::Mode::Windowed);
    if (!_app->ok())
    {
        return Fail(_app->error(), kFailure);
    }
    if (const int code = LockSaveFolder(); code != 0)
    {
        return code;
    }
    // PrepareBackEnd copies _saveDir into the runtime's options, so LockSaveFolder must have
    // filled it by now.
    _runtime.emplace(PrepareBackEnd());
    // The clock and the insets are set before the scene is built, so that its objects see the
    // simulated values from their start.
    if (_options.now)
    {
        _runtime->clock().FixAt(*_options.now);
    }
    if (_options.safeArea)
    {
        _runtime->screen().SimulateInsets(*_options.safeArea);
    }
    if (std::string error; !OpenBackEnd(error))
    {
        return Fail(error, kFailure);
    }
    Managers::GameScene::Build(*_runtime, _options.testing);
    return Play();
}

int Launcher::OpenScript()
{
    if (!_options.script)
    {
        return 0;
    }
    if (*_options.script == "-")
    {
        _script = &std::cin;
        return 0;
    }
    _scriptFile.open(*_options.script);
    if (!_scriptFile)
    {
        return Fail("--script: '" + *_options.script + "' cannot be read", kBadUsage);
    }
    // The stream pointer is what Play tests: it stays null without a script, and otherwise points
    // at standard input or at the member _scriptFile, which stays open as long as the launcher
    // lives.
    _script = &_scriptFile;
    return 0;
}

int Launcher::LockSaveFolder()
{
    // An empty path counts as a failure as well, whether it came from the option or from
    // UserDataFolder.
    _saveDir = _options.saveDir ? *_options.saveDir : Platform::SdlApp::UserDataFolder();
    if (_saveDir.empty() || !Engine::FileSystem::EnsureDirectory(_saveDir))
    {
        return Fail("--save-dir: the save folder '" + _saveDir.string() + "' cannot be made", kBadUsage);
    }
    std::string lockProblem;
    _folderLock = Engine::FolderLock::Acquire(_saveDir, lockProblem);
    if (!_folderLock)
    {
        return Fail(lockProblem, kFailure);
    }
    return 0;
}

Engine::RuntimeOptions Launcher::PrepareBackEnd()
{
    Engine::RuntimeOptions runtimeOptions;
    runtimeOptions.dataPath = _folders.data;
    runtimeOptions.persistentDataPath = _saveDir;
    runtimeOptions.assetPath = _folders.assets;
    // The same fonts measure the texts with or without a window, so both lay the screens out alike.
    runtimeOptions.textMeasurer = Platform::SdlBackEnds::CreateTextMeasurer(_folders.fonts);
    if (_options.headless)
    {
        auto system = std::make_unique<Engine::RecordingSystemServices>();
        system->language = _options.language.value_or("English");
        // The lambda keeps a reference to the service object itself. Moving the unique_ptr on the
        // next line changes its owner, not its address, so the reference holds for as long as the
        // runtime's service lives.
        _setLanguage = [&recording = *system](const std::string& name) { recording.language = name; };
        runtimeOptions.system = std::move(system);
        _pictures = Platform::SdlBackEnds::CreatePictureWriter(_folders.assets / "sprites", _folders.fonts);
        return runtimeOptions;
    }
    std::string audioError;
    runtimeOptions.audioBackend = Platform::SdlBackEnds::OpenAudio(audioError);
    // A missing audio device is only logged; the game starts without a back end for sound.
    if (!runtimeOptions.audioBackend)
    {
        Engine::Log::Info("No audio device ({0}); playing silently", audioError);
    }
    auto system = std::make_unique<Platform::SdlSystemServices>();
    if (_options.language)
    {
        system->OverrideLanguage(*_options.language);
    }
    _setLanguage = [&services = *system](const std::string& name) { services.OverrideLanguage(name); };
    runtimeOptions.system = std::move(system);
    return runtimeOptions;
}

bool Launcher::OpenBackEnd(std::string& error)
{
    if (_options.headless)
    {
        _headlessLoop.emplace(*_runtime, _pictures.get());
        return true;
    }
    // Open reports failure with a null pointer and a text in error. On success _frontEnd stays
    // set, which is how Play tells a window from a headless run.
    _frontEnd = Platform::SdlFrontEnd::Open(*_runtime, _folders.assets / "sprites", _folders.fonts, error);
    return _frontEnd != nullptr;
}

int Launcher::Play()
{
    // OpenBackEnd has filled exactly one of the two, so without a front end the headless loop can
    // be dereferenced.
    Platform::IFrameLoop& loop =
        _frontEnd ? _frontEnd->loop() : static_cast<Platform::IFrameLoop&>(*_headlessLoop);
    int code = 0;
    if (_script != nullptr)
    {
        // The script's first state reports what start-up wrote to the log.
        ScriptDriver driver(*_runtime, loop, std::cout, std::cerr,
                            _startupLog ? _startupLog->Lines() : std::vector<Engine::LogLine>{});
        // The driver copied the captured lines in its constructor and keeps its own log from here
        // on, so the start-up capture can end.
        _startupLog.reset();
        RegisterGameBindings(driver, _options, _setLanguage);
        code = driver.Run(*_script);
    }
    else
    {
        if (_frontEnd)
        {
            _frontEnd->Run();
        }
        // Only this branch quits the runtime itself: ScriptDriver::Run does so before it returns.
        _runtime->Quit();
    }
    // Taken after the game has quit, on both paths. A picture that cannot be written replaces the
    // exit code with kFailure.
    if (_options.screenshot)
    {
        std::string error;
        if (!loop.SaveScreenshot(*_options.screenshot, error))
        {
            return Fail("--screenshot: " + error, kFailure);
        }
    }
    return code;
}

} // namespace Driver
