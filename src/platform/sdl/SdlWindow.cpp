/*
 * Opens the SDL window with a GPU or software renderer, shows finished frames and manages the
 * window's size and place. Open builds the window first and the renderer on it, and the
 * constructor then asks the renderer which kind it is, which decides how Present works.
 * PlaceInUsableArea, NoteResized and ToggleFullscreen share _placed and _fullscreen, by which the
 * sizes set here are told from those the player chooses. A chosen size goes into the preferences
 * at once but is saved only in the destructor, so preferences given to RememberSizesIn must
 * outlive the window.
 */
#include "platform/sdl/SdlWindow.h"

#include "engine/core/Log.h"
#include "platform/sdl/SdlRendererChoice.h"

#include <algorithm>

namespace Platform
{

SdlWindow::SdlWindow(WindowPtr window, RendererPtr renderer)
    : _window(std::move(window)), _renderer(std::move(renderer))
{
    // Asked of the renderer itself, because Open may have fallen back from the GPU. If the
    // question fails, _software stays false and Present shows the whole picture.
    SDL_RendererInfo info{};
    _software = SDL_GetRendererInfo(_renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlWindow::~SdlWindow()
{
    if (_sizeUnsaved && _preferences != nullptr)
    {
        _preferences->Save();
    }
}

void SdlWindow::Present(const std::vector<SDL_Rect>& changed)
{
    if (!_software || changed.empty())
    {
        SDL_RenderPresent(_renderer.get());
        return;
    }
    // SDL queues drawing commands; the flush carries them out, so that the window's pixels are
    // complete before the rectangles are copied to the screen.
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
    // The same 9:16 shape as the starting size of 540 by 960.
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
    // Reached when software was chosen and also when the GPU renderer could not be made; reason
    // then tells which in the log.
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
    // SDL's default for fills and lines ignores alpha; with blending, translucent ones let the
    // picture below show through.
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

SdlWindowSize::Size SdlWindow::UsableArea()
{
    SDL_Rect area{};
    // The whole display's bounds stand in when the usable ones cannot be had; {} is returned only
    // when both fail.
    if (SDL_GetDisplayUsableBounds(0, &area) != 0 && SDL_GetDisplayBounds(0, &area) != 0)
    {
        return {};
    }
    return {area.w, area.h};
}

void SdlWindow::PlaceInUsableArea(bool keepShape)
{
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(0, &area) != 0)
    {
        return;
    }
    // The frame a window manager draws around the window; unknown (and zero) without one.
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(_window.get(), &top, &left, &bottom, &right) != 0)
    {
        top = left = bottom = right = 0;
    }
    // The space left for the window's content: an area of 1920 by 1040 with a 30-unit title bar
    // and no other border leaves 1920 by 1010.
    const SdlWindowSize::Size room{area.w - left - right, area.h - top - bottom};
    SdlWindowSize::Size size;
    PointSize(size.width, size.height);
    if (room.width > 0 && room.height > 0 && (size.width > room.width || size.height > room.height))
    {
        size = keepShape ? SdlWindowSize::LargestFit(room)
                         : SdlWindowSize::Size{std::min(size.width, room.width),
                                               std::min(size.height, room.height)};
        SDL_SetWindowSize(_window.get(), size.width, size.height);
    }
    // Set even when nothing was shrunk, so that NoteResized does not take a report of this size
    // for the player's choice.
    _placed = size;
    // The position is that of the content, hence the added left and top. A 540 by 960 window in
    // that 1920 by 1010 room goes to x 690 and y 30 + 25 = 55 from the area's corner; max keeps
    // the offset from turning negative.
    SDL_SetWindowPosition(_window.get(), area.x + left + std::max(0, (room.width - size.width) / 2),
                          area.y + top + std::max(0, (room.height - size.height) / 2));
}

void SdlWindow::RememberSizesIn(Engine::Preferences& preferences)
{
    _preferences = &preferences;
}

void SdlWindow::NoteResized(int width, int height)
{
    const Uint32 flags = SDL_GetWindowFlags(_window.get());
    const SdlWindowSize::Size size{width, height};
    // _fullscreen is checked besides SDL's flags because ToggleFullscreen only removes the border
    // and resizes, which sets none of the full screen flags.
    if (_preferences == nullptr || size == _placed || _fullscreen ||
        (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) != 0)
    {
        return;
    }
    // Kept in memory while the player drags; written once when the window goes.
    SdlWindowSize::Remember(*_preferences, size);
    // Also makes a repeated report of this size a no-op, while a return to the earlier placed size
    // counts as a new choice.
    _placed = size;
    _sizeUnsaved = true;
}

void SdlWindow::ToggleFullscreen()
{
    // A window without a frame over the whole display, rather than SDL's desktop full screen: without a
    // window manager nobody grants that request, SDL takes the display's size all the same, and the
    // window shows the wrong part of a picture drawn for the display (blank).
    SDL_Window* window = _window.get();
    if (_fullscreen)
    {
        // Going back relies on _windowed, filled when full screen was entered.
        _fullscreen = false;
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, _windowed.w, _windowed.h);
        SDL_SetWindowPosition(window, _windowed.x, _windowed.y);
        return;
    }
    SDL_Rect display{};
    // SDL gives a negative index when it cannot tell the display; the first one is used then.
    const int index = std::max(SDL_GetWindowDisplayIndex(window), 0);
    if (SDL_GetDisplayBounds(index, &display) != 0)
    {
        // Nothing has been changed yet, so the window simply stays as it was.
        return;
    }
    // Place and size must be taken before the calls below change them, or there would be nothing
    // to return to.
    SDL_GetWindowPosition(window, &_windowed.x, &_windowed.y);
    SDL_GetWindowSize(window, &_windowed.w, &_windowed.h);
    _fullscreen = true;
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    SDL_RaiseWindow(window);
}

bool SdlWindow::isFullscreen() const
{
    return _fullscreen;
}

} // namespace Platform
