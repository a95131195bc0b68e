#pragma once
// Builds the game's scene under the runtime's canvas at start-up.
//
//   Engine::Runtime runtime(options);
//   Managers::GameScene::Build(runtime);

namespace Engine
{
class Runtime;
}

namespace Managers
{

class GameScene
{
public:
    /** makes the scene's objects under the canvas; call once, before the first frame */
    static void Build(Engine::Runtime& runtime);
};

} // namespace Managers
