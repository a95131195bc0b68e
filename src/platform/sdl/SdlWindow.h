#pragma once
// The game's window and its renderer: resizable, high-DPI aware, starting at 540 x 960. F11
// (handled by the window loop) switches between the window and the desktop's full screen. The
// renderer is the GPU's when GL runs on real hardware, else SDL's software renderer drawing
// straight into the window's pixels (see SdlRendererChoice); then Present can update only the
// rectangles that changed.
//
//   std::string error;
//   auto window = Platform::SdlWindow::Open("Linkfall", 540, 960, error);

#include "platform/sdl/SdlHandles.h"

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

    /** takes an opened window and its renderer */
    SdlWindow(WindowPtr window, RendererPtr renderer);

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
    /** switches between a window and the desktop's full screen */
    void ToggleFullscreen();
    bool isFullscreen() const;

private:
    // The renderer goes before its window.
    WindowPtr _window;
    RendererPtr _renderer;
    bool _software = false;
};

} // namespace Platform
