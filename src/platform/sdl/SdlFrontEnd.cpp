/*
 * Builds the windowed front end from the window up. Open works out a size from the runtime's
 * preferences and the display's usable area, and makes the object only once a window exists. The
 * constructor then wires each part to the ones before it, and Run hands control to the loop.
 */
#include "platform/sdl/SdlFrontEnd.h"

#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SdlWindowLoop.h"

namespace Platform
{

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Open(Engine::Runtime& runtime,
                                               const std::filesystem::path& spriteFolder,
                                               const std::filesystem::path& fontFolder, std::string& error)
{
    const auto chosen = SdlWindowSize::Chosen(runtime.preferences());
    const auto size = SdlWindowSize::AtStart(SdlWindow::UsableArea(), chosen);
    auto window = SdlWindow::Open("Linkfall", size.width, size.height, error);
    if (!window)
    {
        return nullptr;
    }
    // The flag is true only when the preferences gave no chosen size.
    window->PlaceInUsableArea(!chosen.has_value());
    window->RememberSizesIn(runtime.preferences());
    return std::make_unique<SdlFrontEnd>(runtime, std::move(window), spriteFolder, fontFolder);
}

// Members are initialised in the order the header declares them, whatever the order here. Each
// part dereferences earlier ones, so moving a field there could make it read a pointer not yet
// set. The window must not be null, which Open checks.
SdlFrontEnd::SdlFrontEnd(Engine::Runtime& runtime, std::unique_ptr<SdlWindow> window,
                         const std::filesystem::path& spriteFolder, const std::filesystem::path& fontFolder)
    : _window(std::move(window)),
      _drawer(std::make_unique<SdlRenderer>(_window->renderer(), spriteFolder, fontFolder)),
      _presenter(std::make_unique<SdlPresenter>(*_drawer, _window.get())),
      _input(std::make_unique<SdlInput>(runtime.input(), *_window)),
      _loop(std::make_unique<SdlWindowLoop>(runtime, *_window, *_presenter, *_input))
{
}

SdlFrontEnd::~SdlFrontEnd()
{
    // Users before what they use: the loop, then the drawer's textures, then the window.
    _loop.reset();
    _input.reset();
    _presenter.reset();
    _drawer.reset();
    _window.reset();
}

IFrameLoop& SdlFrontEnd::loop()
{
    return *_loop;
}

void SdlFrontEnd::Run()
{
    _loop->Run();
}

} // namespace Platform
