#pragma once
// An off-screen picture drawn by SDL's software renderer: no window and no video driver, so
// headless runs can take screenshots on a machine with no display.
//
//   Platform::SdlSoftwareTarget target(assets / "sprites", data / "fonts");
//   std::string error;
//   target.WritePng(list, 1080, 1920, "shot.png", error);

#include "platform/IPictureWriter.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRenderer.h"

#include <memory>
#include <vector>

namespace Platform
{

class SdlSoftwareTarget final : public IPictureWriter
{
public:
    /** format: the picture's pixels, ARGB8888 or a window's own XRGB (SDL_PIXELFORMAT_RGB888) */
    SdlSoftwareTarget(std::filesystem::path spriteFolder, std::filesystem::path fontFolder,
                      Uint32 format = SDL_PIXELFORMAT_ARGB8888);
    ~SdlSoftwareTarget() override;

    /** makes (or remakes at a new size) the picture, draws the list and writes the PNG */
    bool WritePng(const Engine::DrawList& list, int width, int height, const std::filesystem::path& file,
                  std::string& error) override;
    /** draws the list without writing it; false when the picture could not be made */
    bool Draw(const Engine::DrawList& list, int width, int height, std::string& error);
    /** draws the list again only where it differs from before, the list the picture shows now; a
        picture of another size is drawn whole. regions (may be null) gets what was drawn. */
    bool DrawChanged(const Engine::DrawList& before, const Engine::DrawList& list, int width, int height,
                     std::string& error, std::vector<SDL_Rect>* regions = nullptr);
    /** true when both pictures have the same size and pixels; else where the first difference is */
    bool SamePixels(const SdlSoftwareTarget& other, int& x, int& y) const;

    /** the colour of a pixel of the last picture, counted from the top-left; clear when outside it */
    Engine::Color PixelAt(int x, int y) const;
    /** the drawer of the current picture; null before the first one */
    const SdlRenderer* drawer() const { return _drawer.get(); }

private:
    bool Prepare(int width, int height, std::string& error);

    std::filesystem::path _spriteFolder;
    std::filesystem::path _fontFolder;
    Uint32 _format;
    // Destroyed in reverse order: the drawer's textures, then the renderer, then its surface.
    SurfacePtr _surface;
    RendererPtr _renderer;
    std::unique_ptr<SdlRenderer> _drawer;
};

} // namespace Platform
