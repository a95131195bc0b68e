#include "app/GameManager.h"

#include "app/RuntimeInjector.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "levels/GameplayController.h"
#include "levels/LevelManager.h"
#include "services/SFXPlayer.h"
#include "services/Yielders.h"
#include "ui/GameCompletePopUp.h"
#include "ui/GameCompleteViewData.h"
#include "ui/UIManager.h"

namespace Managers
{

void GameManager::Awake()
{
    if (runtimeInjector != nullptr)
    {
        runtimeInjector->Setup();
    }
}

void GameManager::Initialize()
{
    if (_initialized)
    {
        return;
    }
    _initialized = true;
    runtime().time().SetTargetFrameRate(targetFrameRate);
    runtime().time().SetVSyncCount(0);
    LoadData();
    StartCoroutine(CheckAudio()).Detach();
    if (m_UiManager != nullptr && !m_UiManager->isSetUp())
    {
        m_UiManager->Setup();
    }
    if (m_SFXPlayer != nullptr)
    {
        m_SFXPlayer->Setup(*this);
        if (_dataManager->Data().IsMusicOn())
        {
            m_SFXPlayer->Play(Services::SoundType::BackgroundMusic);
        }
    }
    if (m_LevelManager != nullptr)
    {
        m_LevelManager->Setup();
        FitLevelIdToList();
    }
    _rewardIndex = runtime().preferences().GetInt(kRewardIndexKey, 0);
    if (m_GameplayController != nullptr)
    {
        m_GameplayController->Setup(*this);
    }
    StartGame();
}

void GameManager::StartGame()
{
    if (m_GameplayController != nullptr)
    {
        m_GameplayController->StartGame();
    }
}

bool GameManager::CompleteLevel()
{
    const bool isLastLevel = _currentLvlId >= LastLevelId();
    if (!isLastLevel)
    {
        ++_currentLvlId;
    }
    if (_dataManager != nullptr)
    {
        _dataManager->Data().SetCompletedLvlCount(_currentLvlId);
        // A win is progress the player expects to keep even if the app is killed right after.
        SaveData();
    }
    return isLastLevel;
}

void GameManager::ShowGameComplete()
{
    if (m_UiManager == nullptr || !m_UiManager->isSetUp())
    {
        return;
    }
    auto data = std::make_shared<UISystem::GameCompleteViewData>();
    data->onRate = [this] { Rate(); };
    data->onShare = [this] { Share(); };
    data->onReplay = [this] { ReplayLevel(); };
    m_UiManager->popUpsController().Show<UISystem::GameCompletePopUp>(data, {}, true);
}

void GameManager::ReplayLevel()
{
    if (m_GameplayController != nullptr)
    {
        m_GameplayController->ReplayLevel();
    }
}

void GameManager::OpenRewardsPopUp() {}

void GameManager::CollectReward(std::int32_t amount)
{
    if (m_GameplayController != nullptr)
    {
        m_GameplayController->AddBombs(amount);
    }
}

void GameManager::LoadData()
{
    _dataManager = std::make_unique<Managers::DataManager>(runtime().files().persistentDataPath());
    _dataManager->Load();
    _currentLvlId = _dataManager->Data().CompletedLevelsCount();
}

bool GameManager::SaveData() const
{
    return _dataManager != nullptr && _dataManager->Save();
}

void GameManager::Share()
{
    runtime().system().Share(storeLink, "");
    Engine::Log::Info("Share App by Link : {0}", storeLink);
}

void GameManager::Rate()
{
    runtime().system().OpenURL(storeLink);
}

void GameManager::OnApplicationPause(bool paused)
{
    if (paused)
    {
        SaveData();
    }
}

void GameManager::OnApplicationQuit()
{
    SaveData();
}

void GameManager::FitLevelIdToList()
{
    const auto count = static_cast<std::int32_t>(m_LevelManager->Levels().size());
    if (count == 0)
    {
        return;
    }
    const std::string file = _dataManager->path().string();
    // The record keeps its value: the list may grow back, and the next win stores the real progress.
    if (_currentLvlId >= count)
    {
        Engine::Log::Error(kLevelBeyondListError, file, _currentLvlId, count);
        _currentLvlId = count - 1;
    }
    else if (_currentLvlId < 0)
    {
        Engine::Log::Error(kNegativeLevelError, file, _currentLvlId);
        _currentLvlId = 0;
    }
}

std::int32_t GameManager::LastLevelId() const
{
    if (m_LevelManager == nullptr)
    {
        return 0;
    }
    return static_cast<std::int32_t>(m_LevelManager->Levels().size()) - 1;
}

Engine::Routine GameManager::CheckAudio()
{
    co_await Services::Yielders::Get(kAudioCheckDelay);
    if (m_SFXPlayer != nullptr && _dataManager != nullptr)
    {
        m_SFXPlayer->MuteMusic(_dataManager->Data().IsMusicOn());
        m_SFXPlayer->MuteSounds(_dataManager->Data().IsSoundsOn());
    }
}

} // namespace Managers
