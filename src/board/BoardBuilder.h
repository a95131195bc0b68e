#pragma once
// Builds the board's scene objects from data under a parent rectangle, back to front: the cells, the grid
// points the balls sit on (their drawing clipped to the grid), the bursts of collected balls, a bomb's blast
// and the chain line; then the ball template and the grid, pool and board manager components.
//
//   auto board = Managers::BoardBuilder::Build(runtime, boardArea, settings, balls, sounds);
//   for (auto* service : board.Services()) injector.AddInjectionObject(service);
//   ... gameplayController.Setup(gameManager);   // sets the board up through BallsManager::Setup
//
// The grid fills the parent rectangle as far as square cells allow and is centred in it.

#include "board/BallConfigLoader.h"
#include "board/BoardSettings.h"
#include "engine/scene/Prefab.h"

#include <vector>

namespace Engine
{
class GameObject;
class LineRenderer;
class Runtime;
} // namespace Engine

namespace Services
{
class IInjectionObject;
class SFXConfig;
} // namespace Services

namespace Gameplay
{
class BallSymbols;
class BombBlast;
class BurstPool;
} // namespace Gameplay

namespace Managers
{

class BallsManager;
class GridManager;
class PoolManager;

/** The sounds the board plays; any of them may be missing. */
struct BoardSounds
{
    /** one per chain length, from two balls up */
    std::vector<Services::SFXConfig*> connection;
    Services::SFXConfig* chainConnected = nullptr;
    Services::SFXConfig* bomb = nullptr;
};

/** The built board: its root object, its three services, the chain line and the bursts of collected balls. */
struct Board
{
    Engine::GameObject* root = nullptr;
    GridManager* grid = nullptr;
    PoolManager* pool = nullptr;
    BallsManager* balls = nullptr;
    Engine::LineRenderer* line = nullptr;
    Gameplay::BurstPool* effects = nullptr;
    /** how a bomb's blast looks */
    Gameplay::BombBlast* blast = nullptr;
    /** whether the balls show the shapes of their colours */
    Gameplay::BallSymbols* symbols = nullptr;

    /** the services to register, grid first */
    std::vector<Services::IInjectionObject*> Services() const;
};

class BoardBuilder
{
public:
    /** fraction of a cell a ball covers */
    static constexpr float kBallFill = 0.84f;
    /** fraction of a cell its background covers */
    static constexpr float kCellFill = 0.94f;
    /** size of the selection glow against its ball */
    static constexpr float kGlowFill = 1.25f;
    /** size of the shape of a ball's colour against its ball */
    static constexpr float kSymbolFill = 0.46f;
    /** how far past the grid's edge the balls still show, against a cell: a landing bounce and the glow */
    static constexpr float kClipRim = 0.1f;
    static constexpr float kLineThickness = 30.0f;
    /** the chain line lets the balls under it show through a little */
    static constexpr float kLineAlpha = 0.85f;
    /** the side of the chain counter's box, in canvas units */
    static constexpr float kCounterSize = 150.0f;

    /** makes the board under parent; nothing is set up until the gameplay controller asks for it */
    static Board Build(Engine::Runtime& runtime, Engine::GameObject& parent,
                       const Model::BoardSettings& settings, const Model::BallConfigSet& balls,
                       const BoardSounds& sounds);
    /** the ball template: a tinted picture, the two overlays, the pointer receiver and the controller */
    static Engine::Prefab MakeBallPrefab(float size);
};

} // namespace Managers
