#include "play/GameplayController.h"

#include "board/BallController.h"
#include "board/BallsManager.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Preferences.h"
#include "levels/ClassicGameData.h"
#include "levels/ClassicLevelData.h"
#include "levels/ColorGameData.h"
#include "levels/ColorLevelData.h"
#include "levels/LevelManager.h"
#include "levels/TimeGameData.h"
#include "levels/TimeLevelData.h"
#include "play/ClassicGame.h"
#include "play/ColorGame.h"
#include "play/GoalCards.h"
#include "play/TimeGame.h"
#include "services/SFXPlayer.h"
#include "ui/GameView.h"
#include "ui/GameViewData.h"
#include "ui/GoalCardPopUp.h"
#include "ui/GoalCardPopUpData.h"
#include "ui/LevelCompletePopUp.h"
#include "ui/LevelCompletePopUpData.h"
#include "ui/LevelLosePopUp.h"
#include "ui/LevelLosePopUpData.h"
#include "ui/QAPopUp.h"
#include "ui/QAPopUpData.h"
#include "ui/UIManager.h"

namespace Gameplay
{

GameplayController::GameplayController(Engine::GameObject& gameObject, Managers::BallsManager& ballsManager,
                                       Managers::LevelManager& levels, Managers::UIManager& ui)
    : Component(gameObject), m_BallsManager(ballsManager), levelManager(levels), uiManager(ui),
      m_ClassicGame(std::make_unique<ClassicGame>()), m_TimeGame(std::make_unique<TimeGame>(*this)),
      m_ColorGame(std::make_unique<ColorGame>()), _lesson(*this, ballsManager)
{
}

GameplayController::~GameplayController() = default;

void GameplayController::Setup(IGameFlow& flow)
{
    gameFlow = &flow;
    if (auto* data = gameFlow->DataManager())
    {
        _currentBombsCount = data->Data().BombsCount();
    }
    _boardConnections.clear();
    m_BallsManager.SetLessonState({[this] { return _lesson.Index(); }, [this] { return _lesson.IsDone(); }});
    m_BallsManager.Setup();
    _boardConnections.emplace_back(
        m_BallsManager.OnCompleteTutorial.Subscribe([this] { CompleteTutorialStep(); }));
    _boardConnections.emplace_back(m_BallsManager.OnTutorialChainRefused.Subscribe(
        [this](std::int32_t asked, bool longEnough) { _lesson.RefuseChain(asked, longEnough); }));
    _boardConnections.emplace_back(m_BallsManager.OnGetScore.Subscribe(
        [this](const std::vector<BallController*>& balls) { OnBallsCollect(balls); }));
    _boardConnections.emplace_back(m_BallsManager.OnBombUsed.Subscribe([this] { OnBombUsed(); }));
    _boardConnections.emplace_back(m_BallsManager.OnMoveComplete.Subscribe([this] { CompleteMove(); }));
    if (isTesting)
    {
        ShowTestLevelPicker();
    }
    _modeConnections.clear();
    HearMode(*m_ClassicGame);
    HearMode(*m_TimeGame);
    _modeConnections.emplace_back(
        m_TimeGame->OnTimerUpdate.Subscribe([this](float time) { UpdateTimer(time); }));
    HearMode(*m_ColorGame);
}

void GameplayController::ShowTestLevelPicker()
{
    auto data = std::make_shared<UISystem::QAPopUpData>();
    data->onPlayButton = [this](std::int32_t id) { PlayTestLevel(id); };
    _qa = uiManager.popUpsController().Show<UISystem::QAPopUp>(data, {}, true);
}

void GameplayController::PlayTestLevel(std::int32_t id)
{
    if (_qa == nullptr || !_qa->IsQAMode())
    {
        return;
    }
    // The field goes up to 1000: a level past the list would be played with the last level's rules.
    const auto count = static_cast<std::int32_t>(levelManager.Levels().size());
    if (count > 0 && id >= count)
    {
        Engine::Log::Info(kPastLastTestLevelLine, id + 1, count);
        id = count - 1;
    }
    gameFlow->SetCurrentLvlId(id);
    gameFlow->ReplayLevel();
    // The chosen level is played at once, not under the picker.
    uiManager.popUpsController().Close<UISystem::QAPopUp>();
}

void GameplayController::HearMode(AbstractGame& mode)
{
    // A mode left behind by a jump to another level must not end the level now played.
    AbstractGame* heard = &mode;
    _modeConnections.emplace_back(mode.OnGameComplete.Subscribe(
        [this, heard]
        {
            if (heard == _currentGame)
            {
                CompleteLevel();
            }
        }));
    _modeConnections.emplace_back(mode.OnGameLost.Subscribe(
        [this, heard]
        {
            if (heard == _currentGame)
            {
                LoseLevel();
            }
        }));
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
    if (!IsSetUp("CreatGame"))
    {
        return;
    }
    Engine::Log::Info(kCreateGameLine);
    if (sfxPlayer != nullptr)
    {
        sfxPlayer->Play(Services::SoundType::StartLevel);
    }
    // A lesson belongs to its own level: nothing of the level left behind reaches the new one.
    _lesson.End();
    _isInLevelEndMode = false;
    LoadLvl();
    m_BallsManager.ReplayLevel();
    // Pooled balls keep the look they left with; only a lesson shown below dims any of them.
    m_BallsManager.SetAllBallsInteraction(true);
    // An armed bomb would take the first touch of the new board, a lesson's chain step included.
    DisarmBomb();
    Engine::Log::Info(kCreatedLine);
    if (_currentGame == nullptr)
    {
        Engine::Log::Error(kNoLevelError, CurrentLvlId());
    }
    // A scene without screens (the board's tests) plays on without one.
    if (uiManager.isSetUp())
    {
        auto data = std::make_shared<UISystem::GameViewData>();
        data->receiver = _alive;
        data->OnReplay = [this] { gameFlow->ReplayLevel(); };
        data->OnUseBomb = [this] { UseBomb(); };
        data->BombsCount = [this] { return CurrentBombsCount(); };
        data->OnShare = [this] { gameFlow->Share(); };
        data->record = Record();
        data->OnOpenRewards = [this] { gameFlow->OpenRewardsPopUp(); };
        data->gameData = _currentGame != nullptr ? _currentGame->SharedGameData() : nullptr;
        data->currentLevel = CurrentLvlId() + 1;
        data->levelsCount = static_cast<std::int32_t>(levelManager.Levels().size());
        _gameView = uiManager.viewController().Show<UISystem::GameView>(data, {}, false);
    }
    if (_gameView != nullptr)
    {
        _gameView->UpdateLevelInfo();
        _gameView->UpdateBombs(_currentBombsCount);
    }
    if (const Model::LevelConfig* config = GetLvlById(CurrentLvlId()))
    {
        const auto& steps = config->TutorialBalls();
        if (config->IsTutorial() && !steps.empty() && steps.front().UsingBomb() && _currentBombsCount <= 0)
        {
            // A bomb lesson cannot be taught without a bomb: it counts as done and the level is played
            // plain, without its fixed balls. Its mode still starts, or a timed level would have no clock.
            if (Model::DataSave* record = Record())
            {
                record->AddCompletedTutorial(CurrentLvlId());
            }
        }
        else
        {
            // The board takes its own copy, so the next level's configuration never reaches it.
            SetLevelOptions(config);
            if (const Model::LevelConfig* applied = _lesson.Config())
            {
                m_BallsManager.SetLevelOptions(*applied);
            }
        }
    }
    if (_currentGame != nullptr)
    {
        _currentGame->StartGame();
    }
    OfferGoalCard();
    OnLevelStarted.Raise();
}

void GameplayController::OfferGoalCard()
{
    if (_isInLevelEndMode || _currentGame == nullptr || _currentGame->GameData() == nullptr ||
        _lesson.IsTeaching() || !uiManager.isSetUp())
    {
        return;
    }
    GoalCards cards(runtime().preferences());
    const Model::GameType type = _currentGame->Type();
    if (!cards.IsDue(type))
    {
        return;
    }
    auto data = std::make_shared<UISystem::GoalCardPopUpData>();
    data->gameData = _currentGame->SharedGameData();
    if (uiManager.popUpsController().Show<UISystem::GoalCardPopUp>(data) != nullptr)
    {
        cards.MarkShown(type);
        StartCoroutine(SavePreferencesAfterFrame()).Detach();
    }
}

Engine::Routine GameplayController::SavePreferencesAfterFrame()
{
    // The card is drawn first: the file's flush to disk can take longer than the whole frame.
    co_await Engine::WaitForEndOfFrame{};
    runtime().preferences().Save();
}

void GameplayController::LoadLvl()
{
    const Model::LevelData* level = levelManager.GetLevelById(CurrentLvlId());
    if (level == nullptr)
    {
        return;
    }
    AbstractGame* previous = _currentGame;
    if (const auto* classic = dynamic_cast<const Model::ClassicLevelData*>(level))
    {
        _currentGame = m_ClassicGame.get();
        m_ClassicGame->LoadData(std::make_unique<Model::ClassicGameData>(
            m_ClassicGame->Type(), classic->Target(), classic->Moves()));
    }
    else if (const auto* timed = dynamic_cast<const Model::TimeLevelData*>(level))
    {
        _currentGame = m_TimeGame.get();
        m_TimeGame->LoadData(
            std::make_unique<Model::TimeGameData>(m_TimeGame->Type(), timed->Target(), timed->Time()));
    }
    if (const auto* colour = dynamic_cast<const Model::ColorLevelData*>(level))
    {
        _currentGame = m_ColorGame.get();
        m_ColorGame->LoadData(std::make_unique<Model::ColorGameData>(
            m_ColorGame->Type(), colour->SharedTarget(), colour->Moves()));
    }
    if (previous != nullptr && previous != _currentGame)
    {
        // Stops the time challenge's clock when the next level is played in another mode.
        previous->CompleteGame();
    }
}

bool GameplayController::IsSpecialLvl(std::int32_t id) const
{
    return GetLvlById(id) != nullptr;
}

const Model::LevelConfig* GameplayController::GetLvlById(std::int32_t id) const
{
    for (const auto& config : m_LvlConfigs)
    {
        if (config.LvlId() == id)
        {
            return &config;
        }
    }
    return nullptr;
}

void GameplayController::SetLevelOptions(const Model::LevelConfig* config)
{
    _lesson.Take(config);
    if (config == nullptr)
    {
        return;
    }
    if (!config->StaticBalls().empty())
    {
        const Model::BallConfig* kind = nullptr;
        if (config->RandomColor())
        {
            const auto& kinds = config->Balls();
            if (!kinds.empty())
            {
                kind = &kinds[static_cast<std::size_t>(
                    Engine::Random::Range(0, static_cast<int>(kinds.size())))];
            }
        }
        else if (config->Ball())
        {
            kind = &*config->Ball();
        }
        if (kind != nullptr)
        {
            for (const auto& position : config->StaticBalls())
            {
                m_BallsManager.SetBallInteraction(position.x, position.y, true);
                m_BallsManager.SetBallConfig(position.x, position.y, *kind);
                m_BallsManager.SetBallFixed(position.x, position.y);
            }
        }
    }
    _lesson.Start();
}

void GameplayController::OnBallsCollect(const std::vector<BallController*>& balls)
{
    if (_currentGame == nullptr || balls.empty())
    {
        return;
    }
    if (const auto record = _currentGame->CollectionOf(balls))
    {
        _currentGame->CollectBalls(record.get());
    }
}

void GameplayController::CompleteMove()
{
    if (_currentGame != nullptr)
    {
        _currentGame->CompleteMove();
    }
    if (_gameView != nullptr)
    {
        _gameView->UpdateLevelInfo();
    }
    OnMoveComplete.Raise();
}

void GameplayController::CompleteLevel()
{
    // Later columns of the same move, or the clock, may report again: the level ends once.
    if (!IsSetUp("CompleteLevel") || _isInLevelEndMode)
    {
        return;
    }
    _isInLevelEndMode = true;
    // A chain still held when the level ends belongs to no level: it is dropped, not collected.
    m_BallsManager.CancelSelection();
    _lesson.End();
    // Counted before the flow moves the level id on.
    const std::int32_t stars = StarsEarned();
    const bool isGameComplete = gameFlow->CompleteLevel();
    if (sfxPlayer != nullptr)
    {
        sfxPlayer->Play(Services::SoundType::LevelComplete);
    }
    if (uiManager.isSetUp())
    {
        auto data = std::make_shared<UISystem::LevelCompletePopUpData>();
        data->receiver = _alive;
        data->onAnimationEnd = [this] { CreatGame(); };
        data->stars = stars;
        if (_currentGame != nullptr)
        {
            const AbstractGame::Progress progress = _currentGame->Reached();
            data->reached = progress.reached;
            data->target = progress.target;
        }
        if (isGameComplete)
        {
            // After the celebration, so the game-complete popup stays until the player answers it.
            data->onClosed = [this] { gameFlow->ShowGameComplete(); };
        }
        uiManager.popUpsController().Show<UISystem::LevelCompletePopUp>(data, {}, true);
    }
    if (_currentGame != nullptr)
    {
        _currentGame->CompleteGame();
    }
}

void GameplayController::LoseLevel()
{
    if (!IsSetUp("LoseLevel") || _isInLevelEndMode)
    {
        return;
    }
    _isInLevelEndMode = true;
    // A chain still held when the level ends belongs to no level: it is dropped, not collected.
    m_BallsManager.CancelSelection();
    _lesson.End();
    OnMoveComplete.Raise();
    SaveRecord();
    if (uiManager.isSetUp())
    {
        auto data = std::make_shared<UISystem::LevelLosePopUpData>();
        data->receiver = _alive;
        data->onFadeIn = [this] { CreatGame(); };
        if (_currentGame != nullptr)
        {
            const AbstractGame::Progress progress = _currentGame->Reached();
            data->reached = progress.reached;
            data->target = progress.target;
        }
        uiManager.popUpsController().Show<UISystem::LevelLosePopUp>(data, {}, true);
    }
    if (sfxPlayer != nullptr)
    {
        // A time challenge is lost only by its clock: the time-out marks zero before the lost tune.
        if (_currentGame != nullptr && _currentGame == m_TimeGame.get())
        {
            sfxPlayer->Play(Services::SoundType::TimeOut);
        }
        sfxPlayer->Play(Services::SoundType::LevelLose);
    }
}

std::int32_t GameplayController::StarsEarned() const
{
    const Model::LevelData* level = levelManager.GetLevelById(CurrentLvlId());
    if (level == nullptr || _currentGame == nullptr)
    {
        return Model::LevelData::kStarsWithoutThresholds;
    }
    return level->StarsFor(_currentGame->Left());
}

bool GameplayController::IsBoardPlayable() const
{
    return !_isInBackground && !uiManager.IsAnyPopUpShown();
}

void GameplayController::OnApplicationPause(bool paused)
{
    _isInBackground = paused;
}

void GameplayController::UseBomb()
{
    if (_currentBombsCount != 0)
    {
        m_BallsManager.UseBomb();
    }
}

void GameplayController::OnBombUsed()
{
    if (_currentBombsCount == 0)
    {
        return;
    }
    SetBombs(Model::DataSave::BombsAfter(_currentBombsCount, -1));
    if (_gameView != nullptr)
    {
        _gameView->BombUsed();
        _gameView->UpdateBombs(_currentBombsCount);
        _gameView->UpdateLevelInfo();
    }
}

void GameplayController::AddBombs(std::int32_t count)
{
    SetBombs(Model::DataSave::BombsAfter(_currentBombsCount, count));
    // Bombs paid by a video or a bonus must survive the app being killed.
    SaveRecord();
    if (_gameView != nullptr)
    {
        _gameView->UpdateBombs(_currentBombsCount);
    }
}

void GameplayController::UpdateTimer(float time)
{
    if (_gameView != nullptr)
    {
        _gameView->UpdateGameTimer(time);
    }
}

void GameplayController::DisarmBomb()
{
    if (m_BallsManager.IsBombSelected())
    {
        m_BallsManager.UseBomb();
    }
    if (_gameView != nullptr && _gameView->isBombActivated)
    {
        _gameView->BombUsed();
    }
}

void GameplayController::SetBombs(std::int32_t count)
{
    // Held within 0 and the ceiling, so no later sum can overflow.
    _currentBombsCount = Model::DataSave::BombsAfter(count, 0);
    if (Model::DataSave* record = Record())
    {
        record->SetBombsCount(_currentBombsCount);
    }
}

void GameplayController::SaveRecord() const
{
    if (gameFlow != nullptr)
    {
        gameFlow->SaveData();
    }
}

Model::DataSave* GameplayController::Record() const
{
    Managers::DataManager* data = gameFlow != nullptr ? gameFlow->DataManager() : nullptr;
    return data != nullptr ? &data->Data() : nullptr;
}

bool GameplayController::IsSetUp(const char* operation) const
{
    if (gameFlow == nullptr)
    {
        Engine::Log::Error(kNotSetUpError, operation);
        return false;
    }
    return true;
}

std::int32_t GameplayController::CurrentLvlId() const
{
    return gameFlow != nullptr ? gameFlow->CurrentLvlId() : 0;
}

} // namespace Gameplay
