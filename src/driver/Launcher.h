#pragma once
// The program from its arguments to its exit code: reads the command line, opens the script, makes
// and locks the save folder, sets the runtime up once on the windowed or the headless back end with
// the game's folders, builds the game's scene and plays it, from the script when one is given.
//
//   int main(int argc, char** argv) { return Driver::Launcher::Main(argc, argv); }

#include "driver/GameFolders.h"
#include "driver/LaunchOptions.h"
#include "driver/LifecycleBindings.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/storage/FolderLock.h"
#include "platform/IPictureWriter.h"
#include "platform/headless/HeadlessLoop.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlFrontEnd.h"

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Driver
{

class Launcher
{
public:
    static constexpr int kBadUsage = 2;
    static constexpr int kFailure = 1;

    /** runs the program; 0, kFailure when the game cannot start, kBadUsage for a bad command line */
    static int Main(int argc, char** argv);

private:
    explicit Launcher(LaunchOptions options);

    int Run();
    /** the script file or standard input; kBadUsage when the file cannot be read */
    int OpenScript();
    /** the save folder made and locked until the game ends */
    int LockSaveFolder();
    /** the back end's services for the runtime: audio and system services, the text measurer, the picture
     *  writer */
    Engine::RuntimeOptions PrepareBackEnd();
    /** the window, or the headless loop; false with the problem */
    bool OpenBackEnd(std::string& error);
    /** runs the script, or the window until it is closed, then writes the last frame when asked */
    int Play();

    const LaunchOptions _options;
    const GameFolders _folders;
    // Only a script reads the log back; a window must not keep every line of a long session.
    std::optional<Engine::LogCapture> _startupLog;
    std::ifstream _scriptFile;
    std::istream* _script = nullptr;
    // Declared in the order they are made; each is destroyed before what it uses.
    std::optional<Platform::SdlApp> _app;
    std::filesystem::path _saveDir;
    // Held until the game ends: a second copy on the same folder would overwrite this one's progress.
    std::optional<Engine::FolderLock> _folderLock;
    std::unique_ptr<Platform::IPictureWriter> _pictures;
    LanguageSetter _setLanguage;
    std::optional<Engine::Runtime> _runtime;
    std::optional<Platform::HeadlessLoop> _headlessLoop;
    std::unique_ptr<Platform::SdlFrontEnd> _frontEnd;
};

} // namespace Driver
