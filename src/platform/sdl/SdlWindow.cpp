#include "platform/sdl/SdlWindow.h"

#include "engine/core/Log.h"

namespace Platform
{

SdlWindow::SdlWindow(WindowPtr window, RendererPtr renderer)
    : _window(std::move(window)), _renderer(std::move(renderer))
{
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height,
                                           std::string& error)
{
    WindowPtr window(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window)
    {
        error = std::string("the window could not be opened: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window.get(), 180, 320);
    RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer)
    {
        Engine::Log::Info("No hardware renderer ({0}); drawing in software", SDL_GetError());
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
