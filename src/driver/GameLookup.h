#pragma once
// The scene's game objects as the driver's bindings need them. Each is looked up at each use, since
// the game builds its screen and popups only when the scene starts; null while one does not exist.
//
//   auto game = std::make_shared<Driver::GameLookup>(driver.runtime());
//   driver.RegisterField("bombs", [game] { auto* g = game->Gameplay(); ... });

#include "engine/Runtime.h"

namespace Gameplay
{
class GameplayController;
}
namespace Managers
{
class GameManager;
class UIManager;
} // namespace Managers
namespace Model
{
class CustomGameData;
class DataSave;
} // namespace Model
namespace Services
{
class CustomDebugManager;
} // namespace Services
namespace UISystem
{
class BasePresenter;
class GameCompletePopUp;
class GameView;
class QAPopUp;
class RewardsPopUp;
} // namespace UISystem

namespace Driver
{

class GameLookup
{
public:
    explicit GameLookup(Engine::Runtime& runtime) : _runtime(runtime) {}

    /** the application root */
    Managers::GameManager* Root() const;
    Gameplay::GameplayController* Gameplay() const;
    /** the presenter stacks once they are set up */
    Managers::UIManager* Ui() const;
    /** the game screen */
    UISystem::GameView* View() const;
    /** the open popup shown last that is on screen */
    UISystem::BasePresenter* TopPopUp() const;
    /** the rewards popup while it is the top popup */
    UISystem::RewardsPopUp* Rewards() const;
    /** the game-complete popup while it is the top popup */
    UISystem::GameCompletePopUp* GameComplete() const;
    /** the test level picker while it is the top popup */
    UISystem::QAPopUp* Picker() const;
    /** the diagnostics overlay, found in the scene (reading CustomDebugManager::Instance would log a line) */
    Services::CustomDebugManager* Diagnostics() const;
    /** the record of the level on screen: the screen keeps a won level's final counters */
    const Model::CustomGameData* Record() const;
    /** the save record */
    const Model::DataSave* Save() const;

private:
    Engine::Runtime& _runtime;
};

} // namespace Driver
