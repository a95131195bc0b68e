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
    _coveredMost = _window != nullptr && _window->software();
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
        _coveredMost = false;
        return;
    }
    // A GPU back buffer holds an older picture after a present; the window's own pixels hold the last one.
    if (_shown && _window != nullptr && _window->software())
    {
        _drawer.ChangedRegions(*_shown, _list, _regions);
        std::swap(*_shown, _list); // both own their texts: the old list is rebuilt next frame
        if (_regions.empty())
        {
            _coveredMost = false;
            return; // the changes are off screen or invisible
        }
        _drawer.Draw(*_shown, _regions);
        ++_partialCount;
        int width = 0;
        int height = 0;
        _window->PixelSize(width, height);
        long long drawn = 0;
        for (const SDL_Rect& region : _regions)
        {
            drawn += static_cast<long long>(region.w) * region.h;
        }
        _coveredMost = drawn * 2 > static_cast<long long>(width) * height;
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
