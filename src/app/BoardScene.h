#pragma once
// Makes a playable board under a parent: the scene's assets, the application root, the gameplay
// controller and the board, registered and started on the current level.
//
//   Managers::BoardScene::Build(runtime, runtime.canvas());   // after the background

namespace Engine
{
class GameObject;
class Runtime;
} // namespace Engine

namespace Managers
{

class BoardScene
{
public:
    /** the board rectangle on the 1080 x 1920 canvas, below the top panel */
    static constexpr float kBoardWidth = 1000.0f;
    static constexpr float kBoardHeight = 1170.0f;
    static constexpr float kBoardOffsetY = -110.0f;

    /** builds and starts everything; call once before the first frame */
    static void Build(Engine::Runtime& runtime, Engine::GameObject& parent);
};

} // namespace Managers
