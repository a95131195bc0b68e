#include "app/GameManager.h"

#include "ads/AdManager.h"
#include "base/Injector.h"
#include "base/RuntimeInjector.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "levels/LevelManager.h"
#include "play/GameplayController.h"
#include "services/DailyBonus.h"
#include "services/RewardTimer.h"
#include "services/SFXPlayer.h"
#include "services/Yielders.h"
#include "ui/DailyBonusPopUp.h"
#include "ui/GameCompletePopUp.h"
#include "ui/GameCompleteViewData.h"
#include "ui/LoadingPopUp.h"
#include "ui/RewardsPopUp.h"
#include "ui/UIManager.h"

namespace Managers
{

GameManager::GameManager(Engine::GameObject& gameObject) : Component(gameObject) {}

GameManager::~GameManager() = default;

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
    runtime().time().SetTargetFrameRate(settings.targetFrameRate);
    runtime().time().SetVSyncCount(0);
    if (_adManager != nullptr)
    {
        _adManager->InitAds();
    }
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
    SetupRewards();
    if (m_GameplayController != nullptr)
    {
        m_GameplayController->Setup(*this);
    }
    StartGame();
    CheckBonusComplete();
    if (m_GameplayController != nullptr)
    {
        // A player who plays on through noon gets the bonus when the next level starts.
        _levelStarted = m_GameplayController->OnLevelStarted.Subscribe([this] { CheckBonusComplete(); });
    }
}

void GameManager::SetAdManager(std::unique_ptr<Services::AdManager> adManager)
{
    _adManager = std::move(adManager);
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

void GameManager::OpenRewardsPopUp()
{
    if (m_UiManager == nullptr || !m_UiManager->isSetUp())
    {
        return;
    }
    auto data = std::make_shared<UISystem::RewardsPopUpData>();
    data->CollectableId = _rewardIndex;
    data->OnCollectButton = [this](std::int32_t id) { CollectReward(id); };
    m_UiManager->popUpsController().Show<UISystem::RewardsPopUp>(data, {}, true);
}

void GameManager::CollectReward(std::int32_t /*id*/)
{
    if (m_UiManager != nullptr && m_UiManager->isSetUp())
    {
        m_UiManager->popUpsController().Show<UISystem::LoadingPopUp>(
            std::make_shared<UISystem::CustomPresenterData>(), {}, false);
    }
    if (_adManager == nullptr)
    {
        // No ad service: as a video that found no fill, so the loading popup never waits.
        CloseLoading();
        return;
    }
    // The ad service belongs to this root, so its callbacks cannot outlive it.
    _adManager->ShowRewardedAds([this] { OnRewardedVideo(); }, [this] { CloseLoading(); });
}

void GameManager::CheckBonusComplete()
{
    if (_dataManager == nullptr)
    {
        return;
    }
    Model::DataSave& data = _dataManager->Data();
    const auto check = Services::DailyBonus::Check(data.NextDailyBonusTicks(), runtime().clock().NowTicks());
    if (check.wasTooFarAhead)
    {
        Engine::Log::Error(kDailyBonusAheadError, _dataManager->path().string(), data.NextDailyBonusTicks());
    }
    data.SetNextDailyBonusTicks(check.nextDue);
    if (!check.isDue)
    {
        return;
    }
    StartCoroutine(ShowDailyBonus()).Detach();
    Engine::Log::Error(kDailyBonusLine);
}

void GameManager::SetupRewards()
{
    _rewardIndex = runtime().preferences().GetInt(kRewardIndexKey, 0);
    const auto count = static_cast<std::int32_t>(rewards.rewardPayouts.size());
    // A broken or outdated store (the payouts may have been shortened) must not index past the payouts.
    if (_rewardIndex < 0 || (_rewardIndex >= count && count > 0))
    {
        Engine::Log::Error(kRewardIndexError, runtime().preferences().file().string(), _rewardIndex, count);
        _rewardIndex = 0;
    }
    _rewardTimer = std::make_unique<Services::RewardTimer>(*this, rewards.rewardActivationTime);
    if (!_rewardTimer->CheckCompleted())
    {
        _rewardTimer->Start(rewards.rewardActivationTime);
    }
    if (injector != nullptr)
    {
        injector->AddInjectionObject(*_rewardTimer);
    }
}

void GameManager::OnRewardedVideo()
{
    CloseLoading();
    const auto count = static_cast<std::int32_t>(rewards.rewardPayouts.size());
    if (_rewardIndex < 0 || _rewardIndex >= count)
    {
        return;
    }
    if (m_GameplayController != nullptr)
    {
        m_GameplayController->AddBombs(rewards.rewardPayouts[static_cast<std::size_t>(_rewardIndex)]);
    }
    ++_rewardIndex;
    if (_rewardIndex < count)
    {
        OpenRewardsPopUp();
    }
    else
    {
        _rewardIndex = 0;
        if (_rewardTimer != nullptr)
        {
            _rewardTimer->StopTimer();
            _rewardTimer->SaveTime();
            _rewardTimer->Start(rewards.rewardActivationTime);
        }
    }
    Engine::Preferences& preferences = runtime().preferences();
    preferences.SetInt(kRewardIndexKey, _rewardIndex);
    preferences.Save();
}

void GameManager::CloseLoading()
{
    if (m_UiManager != nullptr && m_UiManager->isSetUp() &&
        m_UiManager->popUpsController().IsOpened<UISystem::LoadingPopUp>())
    {
        m_UiManager->popUpsController().Close<UISystem::LoadingPopUp>();
    }
}

Engine::Routine GameManager::ShowDailyBonus()
{
    co_await Services::Yielders::Get(runtime().time().deltaTime());
    if (m_UiManager == nullptr || !m_UiManager->isSetUp())
    {
        co_return;
    }
    auto data = std::make_shared<UISystem::DailyBonusPopUpData>();
    data->collectAmount = 1;
    data->currentBombsAmount =
        m_GameplayController != nullptr ? m_GameplayController->CurrentBombsCount() : 0;
    data->onCollect = [this]
    {
        if (m_GameplayController != nullptr)
        {
            m_GameplayController->AddBombs(1);
        }
    };
    m_UiManager->popUpsController().Show<UISystem::DailyBonusPopUp>(data, {}, true);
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
    runtime().system().Share(settings.storeLink, "");
    Engine::Log::Info("Share App by Link : {0}", settings.storeLink);
}

void GameManager::Rate()
{
    runtime().system().OpenURL(settings.storeLink);
}

void GameManager::OnApplicationPause(bool paused)
{
    if (paused)
    {
        SaveData();
        if (_rewardTimer != nullptr)
        {
            _rewardTimer->StopTimer();
        }
        return;
    }
    if (_rewardTimer != nullptr && !_rewardTimer->CheckCompleted())
    {
        _rewardTimer->Start(rewards.rewardActivationTime);
    }
    CheckBonusComplete();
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
