#include "platform/sdl/SdlWindow.h"

#include "engine/core/Log.h"
#include "platform/sdl/SdlRendererChoice.h"

namespace Platform
{

SdlWindow::SdlWindow(WindowPtr window, RendererPtr renderer)
    : _window(std::move(window)), _renderer(std::move(renderer))
{
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(_renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlWindow::Present(const std::vector<SDL_Rect>& changed)
{
    if (!_software || changed.empty())
    {
        SDL_RenderPresent(_renderer.get());
        return;
    }
    SDL_RenderFlush(_renderer.get());
    SDL_UpdateWindowSurfaceRects(_window.get(), changed.data(), static_cast<int>(changed.size()));
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height,
                                           std::string& error)
{
    // The window's own pixels, not a GL texture, behind the software renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    WindowPtr window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window)
    {
        error = std::string("the window could not be opened: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window.get(), 180, 320);
    std::string reason;
    RendererPtr renderer;
    if (SdlRendererChoice::Choose(reason) == SdlRendererChoice::Kind::Gpu)
    {
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
        if (!renderer)
        {
            reason = std::string("no GPU renderer: ") + SDL_GetError();
        }
    }
    if (!renderer)
    {
        Engine::Log::Info("Drawing in software: {0}", reason);
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!renderer)
    {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlWindow>(std::move(window), std::move(renderer));
}

void SdlWindow::PixelSize(int& width, int& height) const
{
    if (SDL_GetRendererOutputSize(_renderer.get(), &width, &height) != 0)
    {
        SDL_GetWindowSize(_window.get(), &width, &height);
    }
}

void SdlWindow::PointSize(int& width, int& height) const
{
    SDL_GetWindowSize(_window.get(), &width, &height);
}

void SdlWindow::ToggleFullscreen()
{
    SDL_SetWindowFullscreen(_window.get(), isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::isFullscreen() const
{
    return (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

} // namespace Platform
