#pragma once
// Builds the game's scene under the runtime's canvas, as the editor would lay it out: the background,
// the board, the interface (views below popups) and the managers that start it all. The scene starts
// once built: the application root runs its start-up and the first level is on screen.
//
//   Engine::Runtime runtime(options);
//   Managers::GameScene::Build(runtime);
//   runtime.Frame(1.0 / 120.0);

#include "engine/core/Rect.h"

namespace Engine
{
class Runtime;
}

namespace Managers
{

class GameScene
{
public:
    /** the board's rectangle on the 1080 x 1920 canvas, between the top and bottom strips */
    static constexpr Engine::Rect kBoardArea{40.0f, 340.0f, 1000.0f, 1200.0f};

    /** makes the scene's objects under the canvas and starts the game; call once, before the first frame.
     *  testing shows the test level picker at start-up, as "isTesting" in Game.json does */
    static void Build(Engine::Runtime& runtime, bool testing = false);
};

} // namespace Managers
