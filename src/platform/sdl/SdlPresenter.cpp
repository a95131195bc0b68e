#include "platform/sdl/SdlPresenter.h"

#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlScreenshot.h"

namespace Platform
{

SdlPresenter::SdlPresenter(SdlRenderer& drawer) : _drawer(drawer) {}

void SdlPresenter::DrawAndCapture()
{
    _drawer.Draw(_list);
    _shown = _list;
}

void SdlPresenter::Render(Engine::Runtime& runtime)
{
    _list.Build(runtime.scene());
    if (_shown && _shown->SameAs(_list))
    {
        return;
    }
    DrawAndCapture();
    SDL_RenderPresent(&_drawer.renderer());
    ++_presentCount;
}

bool SdlPresenter::Screenshot(Engine::Runtime& runtime, const std::filesystem::path& file, std::string& error)
{
    _list.Build(runtime.scene());
    DrawAndCapture();
    const bool saved = SdlScreenshot::Save(_drawer.renderer(), file, error);
    SDL_RenderPresent(&_drawer.renderer());
    ++_presentCount;
    return saved;
}

} // namespace Platform
