/*
 * Stands between the board and the rest of the game. Setup must run first: it loads the bomb count
 * and subscribes to the board's events, which then drive the handlers here. Starting and replaying
 * a level both end in the same rebuild of the board. Bomb changes go through SetBombs, which keeps
 * the local count and the save record equal.
 */
#include "levels/GameplayController.h"

#include "app/GameManager.h"
#include "board/BallsManager.h"
#include "engine/Runtime.h"

namespace Gameplay
{

GameplayController::GameplayController(Engine::GameObject& gameObject, Managers::BallsManager* ballsManager,
                                       Services::Injector* injector)
    : Component(gameObject), m_BallsManager(ballsManager), injector(injector)
{
}

void GameplayController::Inject() {}

void GameplayController::Setup(Managers::GameManager& manager)
{
    Inject();
    gameManager = &manager;
    if (auto* data = gameManager->DataManager())
    {
        // Without a save record the count stays 0, and UseBomb then does nothing.
        _currentBombsCount = data->Data().BombsCount();
    }
    if (m_BallsManager == nullptr)
    {
        return;
    }
    m_BallsManager->Setup();
    // Dropping the old connections first keeps a repeated Setup from holding two sets of them.
    _boardConnections.clear();
    _boardConnections.emplace_back(
        m_BallsManager->OnCompleteTutorial.Subscribe([this] { CompleteTutorialStep(); }));
    _boardConnections.emplace_back(m_BallsManager->OnGetScore.Subscribe(
        [this](const std::vector<BallController*>& balls) { OnBallsCollect(balls); }));
    _boardConnections.emplace_back(m_BallsManager->OnBombUsed.Subscribe([this] { OnBombUsed(); }));
    _boardConnections.emplace_back(m_BallsManager->OnMoveComplete.Subscribe([this] { CompleteMove(); }));
}

void GameplayController::StartGame()
{
    CreatGame();
}

void GameplayController::ReplayLevel()
{
    CreatGame();
}

void GameplayController::CreatGame()
{
    _isInLevelEndMode = false;
    if (m_BallsManager != nullptr)
    {
        m_BallsManager->ReplayLevel();
    }
}

void GameplayController::OnBallsCollect(const std::vector<BallController*>& /*balls*/) {}

void GameplayController::CompleteMove()
{
    OnMoveComplete.Raise();
}

void GameplayController::UseBomb()
{
    // Asking for the bomb costs nothing here; the count falls in OnBombUsed, once the board
    // reports the bomb as used.
    if (_currentBombsCount != 0 && m_BallsManager != nullptr)
    {
        m_BallsManager->UseBomb();
    }
}

void GameplayController::OnBombUsed()
{
    if (_currentBombsCount == 0)
    {
        return;
    }
    SetBombs(_currentBombsCount - 1);
}

void GameplayController::AddBombs(std::int32_t count)
{
    SetBombs(_currentBombsCount + count);
}

void GameplayController::CompleteTutorialStep() {}

void GameplayController::Update()
{
    if (runtime().input().GetKeyDown(Engine::Key::B))
    {
        UseBomb();
    }
}

void GameplayController::SetBombs(std::int32_t count)
{
    // The local count changes even when there is no manager or save record to copy it to.
    _currentBombsCount = count;
    if (gameManager != nullptr && gameManager->DataManager() != nullptr)
    {
        gameManager->DataManager()->Data().SetBombsCount(count);
    }
}

} // namespace Gameplay
