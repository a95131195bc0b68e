/*
 * Acts as the game's root: it brings the services up in order, owns the save data, the ad manager
 * and the reward timer, and turns wins, videos and bonuses into progress and bombs. Initialize
 * loads the record before the audio, levels and gameplay that use it, then starts the game.
 * Rewards run in a loop of popup, video and payout until the payouts run out and the timer starts
 * over. The record is saved on a win, on pause and on quit.
 */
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
#include "ui/NoVideoNotice.h"
#include "ui/RewardsPopUp.h"
#include "ui/UIManager.h"

namespace Managers
{

GameManager::GameManager(Engine::GameObject& gameObject, const Collaborators& collaborators)
    : Component(gameObject), _with(collaborators),
      // The interface's last child, so it lies over its screens and popups.
      _noVideoNotice(UISystem::NoVideoNotice::Build(collaborators.ui.gameObject()))
{
}

GameManager::~GameManager() = default;

void GameManager::Awake()
{
    _with.runtimeInjector.Setup();
}

void GameManager::Initialize()
{
    // A second call does nothing, so the ads, the timer and the gameplay are not set up twice.
    if (_initialized)
    {
        return;
    }
    _initialized = true;
    runtime().time().SetTargetFrameRate(settings.targetFrameRate);
    runtime().time().SetVSyncCount(0);
    // The ad manager is optional; to be initialised here it must be handed over through
    // SetAdManager before this call.
    if (_adManager != nullptr)
    {
        _adManager->InitAds();
    }
    LoadData();
    // Must follow LoadData, because the routine uses _dataManager without a null check.
    StartCoroutine(CheckAudio()).Detach();
    if (!_with.ui.isSetUp())
    {
        _with.ui.Setup();
    }
    _with.sfxPlayer.Setup(*this);
    if (_dataManager->Data().IsMusicOn())
    {
        _with.sfxPlayer.Play(Services::SoundType::BackgroundMusic);
    }
    _with.levels.Setup();
    // Needs the level id from LoadData and the list from the levels' Setup, and must correct the
    // id before StartGame.
    FitLevelIdToList();
    SetupRewards();
    _with.gameplay.Setup(*this);
    StartGame();
    CheckBonusComplete();
    // A player who plays on through noon gets the bonus when the next level starts.
    _levelStarted = _with.gameplay.OnLevelStarted.Subscribe([this] { CheckBonusComplete(); });
}

void GameManager::SetAdManager(std::unique_ptr<Services::AdManager> adManager)
{
    _adManager = std::move(adManager);
}

void GameManager::StartGame()
{
    _with.gameplay.StartGame();
}

bool GameManager::CompleteLevel()
{
    // With 10 levels the last id is 9: winning 8 moves on to 9 and returns false, while winning 9
    // stays there and returns true.
    const bool isLastLevel = _currentLvlId >= LastLevelId();
    if (!isLastLevel)
    {
        ++_currentLvlId;
    }
    if (_dataManager != nullptr)
    {
        // The saved count doubles as the id of the level to play next: LoadData reads it straight
        // back into _currentLvlId.
        _dataManager->Data().SetCompletedLvlCount(_currentLvlId);
        // A win is progress the player expects to keep even if the app is killed right after.
        SaveData();
    }
    return isLastLevel;
}

void GameManager::ShowGameComplete()
{
    if (!_with.ui.isSetUp())
    {
        return;
    }
    auto data = std::make_shared<UISystem::GameCompleteViewData>();
    data->receiver = _alive;
    data->onRate = [this] { Rate(); };
    data->onShare = [this] { Share(); };
    data->onReplay = [this] { ReplayLevel(); };
    _with.ui.popUpsController().Show<UISystem::GameCompletePopUp>(data, {}, true);
}

void GameManager::ReplayLevel()
{
    _with.gameplay.ReplayLevel();
}

void GameManager::OpenRewardsPopUp()
{
    if (!_with.ui.isSetUp())
    {
        return;
    }
    auto data = std::make_shared<UISystem::RewardsPopUpData>();
    data->receiver = _alive;
    data->CollectableId = _rewardIndex;
    data->OnCollectButton = [this](std::int32_t id) { CollectReward(id); };
    _with.ui.popUpsController().Show<UISystem::RewardsPopUp>(data, {}, true);
}

void GameManager::CollectReward(std::int32_t /*id*/)
{
    if (_with.ui.isSetUp())
    {
        _with.ui.popUpsController().Show<UISystem::LoadingPopUp>(
            std::make_shared<UISystem::CustomPresenterData>(), {}, false);
    }
    if (_adManager == nullptr)
    {
        // No ad service: as a video that found no fill, so the loading popup never waits.
        OnVideoClosed();
        return;
    }
    // The ad service belongs to this root, so its callbacks cannot outlive it.
    _adManager->ShowRewardedAds([this] { OnRewardedVideo(); }, [this] { OnVideoClosed(); });
}

void GameManager::OnVideoClosed()
{
    CloseLoading();
    // A video the player closed needs no word; one that never came on screen does, or the loading popup
    // would seem to have vanished for nothing.
    const bool hadVideo = _adManager != nullptr && _adManager->wasVideoShown();
    // This also holds without an ad manager, so the notice appears then too.
    if (!hadVideo)
    {
        _noVideoNotice.Show();
    }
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
    // Stored whether or not the bonus is due, and only after the error above, which reports the
    // old value.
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
        // Logged before the reset, so that the message carries the stored index.
        Engine::Log::Error(kRewardIndexError, runtime().preferences().file().string(), _rewardIndex, count);
        _rewardIndex = 0;
    }
    _rewardTimer = std::make_unique<Services::RewardTimer>(*this, rewards.rewardActivationTime);
    if (!_rewardTimer->CheckCompleted())
    {
        _rewardTimer->Start(rewards.rewardActivationTime);
    }
    _with.injector.AddInjectionObject(*_rewardTimer);
}

// Pays the bombs of the current step and moves on. With payouts 1, 2 and 3, index 0 pays 1 and
// reopens the popup for index 1; index 2 pays 3, wraps to 0 and restarts the timer.
void GameManager::OnRewardedVideo()
{
    CloseLoading();
    const auto count = static_cast<std::int32_t>(rewards.rewardPayouts.size());
    // With no payouts the count is 0, so no index passes and nothing is paid or stored.
    if (_rewardIndex < 0 || _rewardIndex >= count)
    {
        return;
    }
    _with.gameplay.AddBombs(rewards.rewardPayouts[static_cast<std::size_t>(_rewardIndex)]);
    // Advanced before the popup reopens, because the popup takes its CollectableId from it.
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
    // Both outcomes of a video come through here; without a set-up interface or an open loading
    // popup nothing happens.
    if (_with.ui.isSetUp() && _with.ui.popUpsController().IsOpened<UISystem::LoadingPopUp>())
    {
        _with.ui.popUpsController().Close<UISystem::LoadingPopUp>();
    }
}

Engine::Routine GameManager::ShowDailyBonus()
{
    // Waits about one frame's time, so the popup opens after the caller, such as Initialize, has
    // gone on.
    co_await Services::Yielders::Get(runtime().time().deltaTime());
    if (!_with.ui.isSetUp())
    {
        co_return;
    }
    auto data = std::make_shared<UISystem::DailyBonusPopUpData>();
    data->receiver = _alive;
    data->collectAmount = 1;
    data->currentBombsAmount = _with.gameplay.CurrentBombsCount();
    data->onCollect = [this] { _with.gameplay.AddBombs(1); };
    _with.ui.popUpsController().Show<UISystem::DailyBonusPopUp>(data, {}, true);
}

// Replaces the whole data manager, so unsaved changes are lost and references taken from the old
// Data() no longer hold.
void GameManager::LoadData()
{
    _dataManager = std::make_unique<Managers::DataManager>(runtime().files().persistentDataPath());
    _dataManager->Load();
    _currentLvlId = _dataManager->Data().CompletedLevelsCount();
}

// False means either that no data is loaded yet or that the write failed.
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
    // The bonus is checked again on return, since its due time may have passed while the game was
    // paused.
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

// Brings the loaded id into the range 0 to count - 1: with 10 levels, 12 becomes 9 and -1 becomes
// 0. An empty list leaves it alone.
void GameManager::FitLevelIdToList()
{
    const auto count = static_cast<std::int32_t>(_with.levels.Levels().size());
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

// Gives -1 for an empty list, so CompleteLevel then takes level 0 for the last one.
std::int32_t GameManager::LastLevelId() const
{
    return static_cast<std::int32_t>(_with.levels.Levels().size()) - 1;
}

Engine::Routine GameManager::CheckAudio()
{
    // The switches are read after the delay, so a change made in the meantime is the one passed
    // on.
    co_await Services::Yielders::Get(kAudioCheckDelay);
    _with.sfxPlayer.MuteMusic(_dataManager->Data().IsMusicOn());
    _with.sfxPlayer.MuteSounds(_dataManager->Data().IsSoundsOn());
}

} // namespace Managers
