#include "platform/sdl/SdlPresenter.h"

#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/sdl/SdlWindow.h"

#include <utility>

namespace Platform
{

SdlPresenter::SdlPresenter(SdlRenderer& drawer, SdlWindow* window) : _drawer(drawer), _window(window) {}

void SdlPresenter::DrawAndCapture()
{
    _regions.clear();
    _drawer.Draw(_list);
    _shown = _list;
}

void SdlPresenter::Present()
{
    if (_window != nullptr)
    {
        _window->Present(_regions);
    }
    else
    {
        SDL_RenderPresent(&_drawer.renderer());
    }
    ++_presentCount;
}

void SdlPresenter::Render(Engine::Runtime& runtime)
{
    _list.Build(runtime.scene());
    if (_shown && _shown->SameAs(_list))
    {
        return;
    }
    // A GPU back buffer holds an older picture after a present; the window's own pixels hold the last one.
    if (_shown && _window != nullptr && _window->software())
    {
        _drawer.ChangedRegions(*_shown, _list, _regions);
        std::swap(*_shown, _list); // both own their texts: the old list is rebuilt next frame
        if (_regions.empty())
        {
            return; // the changes are off screen or invisible
        }
        _drawer.Draw(*_shown, _regions);
        ++_partialCount;
        Present();
        return;
    }
    DrawAndCapture();
    Present();
}

bool SdlPresenter::Screenshot(Engine::Runtime& runtime, const std::filesystem::path& file, std::string& error)
{
    _list.Build(runtime.scene());
    DrawAndCapture();
    const bool saved = SdlScreenshot::Save(_drawer.renderer(), file, error);
    Present();
    return saved;
}

} // namespace Platform
