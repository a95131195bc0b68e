#pragma once
#include "app/IInjectable.h"
#include "app/IInjectionObject.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Services
{
class Injector;
}

namespace Managers
{
class BallsManager;
class GameManager;
} // namespace Managers

namespace Gameplay
{

class BallController;

/** Runs the level being played: relays the board's moves, keeps the player's bombs, hosts the tutorial. */
class GameplayController final : public Engine::Component,
                                 public Services::IInjectionObject,
                                 public Services::IInjectable
{
public:
    GameplayController(Engine::GameObject& gameObject, Managers::BallsManager* ballsManager,
                       Services::Injector* injector);

    /** raised after each finished move */
    Engine::Event<> OnMoveComplete;

    /** takes the services it needs from the registry */
    void Inject() override;
    /** once at start-up: bombs from the save record, the board built and its events heard */
    void Setup(Managers::GameManager& gameManager);
    /** creates the current level */
    void StartGame();
    /** creates the current level again */
    void ReplayLevel();
    /** builds and starts the current level: a fresh board */
    void CreatGame();

    /** a collected chain, in selection order */
    void OnBallsCollect(const std::vector<BallController*>& balls);
    /** a column of the board settled after a move; may come several times per move */
    void CompleteMove();
    /** arms or disarms the bomb on the board; with no bombs nothing happens */
    void UseBomb();
    /** a bomb was spent: one bomb less, copied into the save record; with none left nothing happens */
    void OnBombUsed();
    /** adds bombs, copied into the save record */
    void AddBombs(std::int32_t count);
    /** the board says the current tutorial step is done */
    void CompleteTutorialStep();

    /** the B key arms the bomb, as the bomb button does */
    void Update() override;

    std::int32_t CurrentBombsCount() const { return _currentBombsCount; }
    std::int32_t TutorialIndex() const { return _tutorialIndex; }
    void SetTutorialIndex(std::int32_t index) { _tutorialIndex = index; }
    bool isInLevelEndMode() const { return _isInLevelEndMode; }

private:
    void SetBombs(std::int32_t count);

    Managers::BallsManager* m_BallsManager = nullptr;
    Services::Injector* injector = nullptr;
    Managers::GameManager* gameManager = nullptr;
    std::int32_t _currentBombsCount = 0;
    std::int32_t _tutorialIndex = 0;
    bool _isInLevelEndMode = false;
    std::vector<Engine::ScopedConnection> _boardConnections;
};

} // namespace Gameplay
