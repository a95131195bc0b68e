/*
 * Renders a scene in software at 1080 x 1920 so that a test can read single pixels. The
 * constructor adds a stretched background image to the canvas; each shot then builds a new draw
 * list from the scene and draws it into the target. Point lookups read that target, so a shot has
 * to come first.
 */
#include "support/SceneCamera.h"

#include "engine/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

#include <cstdlib>
#include <filesystem>

namespace Support
{

namespace
{
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
} // namespace

bool SceneCamera::SpritesBuilt(Engine::Runtime& runtime)
{
    // One file, circle.bmp, is taken as the sign that the sprites were built.
    return std::filesystem::exists(runtime.files().assetPath() / "sprites" / "circle.bmp");
}

SceneCamera::SceneCamera(Engine::Runtime& runtime)
    : _runtime(runtime), _sdl(Platform::SdlApp::Mode::Headless),
      _target(runtime.files().assetPath() / "sprites", std::filesystem::path(LINKFALL_DATA_DIR) / "fonts")
{
    auto& background = Engine::GameObject::Create(runtime, "Background", &runtime.canvas());
    background.rectTransform().Stretch();
    auto& image = background.AddComponent<Engine::Image>();
    image.SetSprite("background");
    image.SetRaycastTarget(false);
    // Objects made before the camera are already on the canvas, so the background has to move in
    // front of them in sibling order to be drawn beneath them.
    background.SetAsFirstSibling();
}

bool SceneCamera::Shoot(const std::string& name, std::string& error)
{
    Engine::DrawList list;
    list.Build(_runtime.scene());
    if (!_target.Draw(list, kWidth, kHeight, error))
    {
        return false;
    }
    if (const char* folder = std::getenv("LINKFALL_SCREENSHOT_DIR"))
    {
        return _target.WritePng(list, kWidth, kHeight, std::filesystem::path(folder) / name, error);
    }
    return true;
}

// The point (540, 940) reads the pixel in column 540 and row 1920 - 940 = 980.
Engine::Color SceneCamera::At(float x, float y) const
{
    // Pixels count from the top-left; the canvas's y grows upward.
    return _target.PixelAt(static_cast<int>(x), static_cast<int>(kHeight - y));
}

} // namespace Support
