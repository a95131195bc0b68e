#pragma once
// The game's window and its renderer: resizable, high-DPI aware, opened at the size SdlWindowSize
// picks for the display's usable area and placed inside it; a size the player gives it is kept in
// the preferences. F11 (handled by the window loop) switches between the window and a frameless
// one over the whole display. The
// renderer is the GPU's when GL runs on real hardware, else SDL's software renderer drawing
// straight into the window's pixels (see SdlRendererChoice); then Present can update only the
// rectangles that changed.
//
//   std::string error;
//   auto window = Platform::SdlWindow::Open("Linkfall", 540, 960, error);

#include "engine/storage/Preferences.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlWindowSize.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform
{

class SdlWindow
{
public:
    static constexpr int kStartWidth = 540;
    static constexpr int kStartHeight = 960;

    /** opens the window with a GPU renderer, or a software one when there is no GPU; null and the reason
     * on failure */
    static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height,
                                           std::string& error);

    /** the usable area of the first display (without task bars) in the system's units; zero when there
     *  is no display to ask */
    static SdlWindowSize::Size UsableArea();

    /** takes an opened window and its renderer */
    SdlWindow(WindowPtr window, RendererPtr renderer);
    /** writes the preferences when the player resized the window */
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /** true when the renderer draws on the CPU into the window's own pixels */
    bool software() const { return _software; }
    /** shows what was drawn; on the software path only the given rectangles (SDL pixels, y down) are
        copied to the screen, all of it when there are none */
    void Present(const std::vector<SDL_Rect>& changed);

    /** the SDL window, for the input and the loop */
    SDL_Window& window() const { return *_window; }
    /** the window's renderer; it lives as long as the window */
    SDL_Renderer& renderer() const { return *_renderer; }

    /** the drawable size in pixels (larger than the window size on a high-DPI screen) */
    void PixelSize(int& width, int& height) const;
    /** the window size in the system's units, as mouse positions are given */
    void PointSize(int& width, int& height) const;
    /** shrinks the window so that it fits the usable area with its frame, when the frame is known, and
     *  centres it there; keepShape keeps the game's portrait shape while shrinking */
    void PlaceInUsableArea(bool keepShape);
    /** from now on a size the player gives the window is kept in these preferences */
    void RememberSizesIn(Engine::Preferences& preferences);
    /** the window was resized to this size (system units): kept as the player's choice unless it is the
     *  placed size, full screen or maximised */
    void NoteResized(int width, int height);
    /** switches between the window and a frameless one over the whole display, and back to the window's
     *  place and size */
    void ToggleFullscreen();
    bool isFullscreen() const;

private:
    // The renderer goes before its window.
    WindowPtr _window;
    RendererPtr _renderer;
    bool _software = false;
    Engine::Preferences* _preferences = nullptr;
    // The size the game gave the window itself; a resize to it is not the player's choice.
    SdlWindowSize::Size _placed;
    bool _sizeUnsaved = false;
    bool _fullscreen = false;
    // Where the window was before it went full screen.
    SDL_Rect _windowed{};
};

} // namespace Platform
