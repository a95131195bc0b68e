#pragma once
// Draws a test's scene with SDL's software renderer over the game's background, so a test can
// look at pixels. Each shot is also written to $LINKFALL_SCREENSHOT_DIR when that is set.
//
//   if (!Support::SceneCamera::SpritesBuilt(runtime)) GTEST_SKIP() << "the generated sprites are not built";
//   Support::SceneCamera camera(runtime);
//   ASSERT_TRUE(camera.ok()) << camera.error();
//   std::string error;
//   ASSERT_TRUE(camera.Shoot("Screen.png", error)) << error;
//   Engine::Color c = camera.At(540.0f, 940.0f);   // canvas units, y up

#include "engine/core/Color.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlSoftwareTarget.h"

#include <string>

namespace Engine
{
class Runtime;
} // namespace Engine

namespace Support
{

class SceneCamera
{
public:
    /** whether the build made the sprites the pictures need */
    static bool SpritesBuilt(Engine::Runtime& runtime);

    /** starts SDL without a display and puts the background below everything on the canvas */
    explicit SceneCamera(Engine::Runtime& runtime);

    bool ok() const { return _sdl.ok(); }
    std::string error() const { return _sdl.error(); }

    /** draws the scene as it is now; name is the file written to $LINKFALL_SCREENSHOT_DIR */
    bool Shoot(const std::string& name, std::string& error);
    /** a pixel of the last shot at a canvas point (1080 x 1920, y up) */
    Engine::Color At(float x, float y) const;

private:
    Engine::Runtime& _runtime;
    Platform::SdlApp _sdl;
    Platform::SdlSoftwareTarget _target;
};

} // namespace Support
