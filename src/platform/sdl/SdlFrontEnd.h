#pragma once
// The windowed front end in one piece: the window, its drawer and presenter, the input
// translation and the frame loop, wired to one runtime. It must go before the runtime does.
//
//   auto frontEnd = Platform::SdlFrontEnd::Open(runtime, assets / "sprites", data / "fonts", error);
//   frontEnd->loop().Run();

#include "engine/Runtime.h"
#include "platform/IFrameLoop.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Platform
{

class SdlInput;
class SdlPresenter;
class SdlRenderer;
class SdlWindow;
class SdlWindowLoop;

class SdlFrontEnd
{
public:
    /** opens the window at the size that fits the display (SdlWindowSize); null and the reason when it cannot
     */
    static std::unique_ptr<SdlFrontEnd> Open(Engine::Runtime& runtime,
                                             const std::filesystem::path& spriteFolder,
                                             const std::filesystem::path& fontFolder, std::string& error);

    SdlFrontEnd(Engine::Runtime& runtime, std::unique_ptr<SdlWindow> window,
                const std::filesystem::path& spriteFolder, const std::filesystem::path& fontFolder);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    /** the window's frame loop, for the script driver */
    IFrameLoop& loop();
    /** runs frames until the window is closed */
    void Run();

private:
    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<SdlRenderer> _drawer;
    std::unique_ptr<SdlPresenter> _presenter;
    std::unique_ptr<SdlInput> _input;
    std::unique_ptr<SdlWindowLoop> _loop;
};

} // namespace Platform
