#pragma once
// The application root: starts everything in a fixed order when the scene starts, holds the current
// level id, advances progress on a win and keeps the save record on disk.
//
//   auto& root = managers.AddComponent<Managers::GameManager>(
//       Managers::GameManager::Collaborators{player, ui, gameplay, levels, runtimeInjector, injector});
//   root.SetAdManager(std::move(ads));                  // optional: without it no video is ever shown
//   root.Initialize();     // ads, save record, stacks, music, level list, rewards, controller, first level

#include "app/AppSettings.h"
#include "base/DataManager.h"
#include "base/IInjectionObject.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "play/IGameFlow.h"
#include "services/RewardSettings.h"

#include <cstdint>
#include <memory>

namespace Gameplay
{
class GameplayController;
}

namespace UISystem
{
class NoVideoNotice;
}

namespace Services
{
class AdManager;
class Injector;
class RewardTimer;
class RuntimeInjector;
class SFXPlayer;
} // namespace Services

namespace Managers
{

class LevelManager;
class UIManager;

class GameManager final : public Engine::Component,
                          public Services::IInjectionObject,
                          public Gameplay::IGameFlow
{
public:
    static constexpr const char* kRewardIndexKey = "reward_index";
    static constexpr float kAudioCheckDelay = 0.1f;
    static constexpr const char* kDailyBonusLine = "Collect daily bonus";
    static constexpr const char* kDailyBonusAheadError =
        "{0}: the next daily bonus {1} lies more than a day ahead; moved to the next noon";
    static constexpr const char* kRewardIndexError =
        "{0}: the stored reward index {1} lies outside the {2} rewards; offering the first reward";
    static constexpr const char* kLevelBeyondListError =
        "{0}: the saved level {1} lies beyond the level list ({2} levels); playing the last level";
    static constexpr const char* kNegativeLevelError =
        "{0}: the saved level {1} is negative; playing the first level";

    /** what the start-up sequence drives; all of it belongs to the scene and outlives the root */
    struct Collaborators
    {
        Services::SFXPlayer& sfxPlayer;
        UIManager& ui;
        Gameplay::GameplayController& gameplay;
        LevelManager& levels;
        Services::RuntimeInjector& runtimeInjector;
        Services::Injector& injector;
    };

    /** takes what it drives when the scene is built, before the root's object wakes */
    GameManager(Engine::GameObject& gameObject, const Collaborators& collaborators);
    ~GameManager() override;

    UIManager& uiManager() const { return _with.ui; }
    Gameplay::GameplayController& gameplayController() const { return _with.gameplay; }
    LevelManager& levelManager() const { return _with.levels; }
    /** the frame rate and the store page link that share and rate hand out */
    Model::AppSettings settings;
    /** the reward countdown's length and the payouts of the series */
    Model::RewardSettings rewards;

    /** the registry is filled as soon as the root exists, before any other object starts */
    void Awake() override;
    /** the start-up sequence when the scene starts: frame rate, save record, audio, stacks, level list,
     *  controller, first level; runs once, later calls do nothing */
    void Initialize();
    /** the gameplay controller creates the current level */
    void StartGame();
    /** a level was won: advances the level id (not past the last level), stores it in the save record and
     *  writes the record; true when the won level was the last one, so the caller shows the game-complete
     *  popup once its own popup has gone */
    bool CompleteLevel() override;
    /** opens the game-complete popup with replay, rate and share; nothing while the interface is not set up
     */
    void ShowGameComplete() override;
    /** the current level starts again */
    void ReplayLevel() override;
    /** opens the rewards popup offering the next reward, closing the popup before it; nothing while the game
     *  has no interface */
    void OpenRewardsPopUp() override;
    /** the popup's collect: shows the loading popup and asks for a rewarded video; the reward pays the next
     *  payout and moves the series on; without an ad service the video counts as closed (the argument is not
     *  used: the series decides which reward is paid) */
    void CollectReward(std::int32_t id);
    /** opens the daily bonus popup when the stored due moment has passed, and schedules the next noon; a
     *  first check only schedules, and a moment more than a day ahead moves to the next noon; nothing before
     *  the save record is loaded. Runs at start-up, on return to the foreground and at each level start */
    void CheckBonusComplete();

    /** hands the root the ad service it starts and asks for videos; its callbacks never outlive the root */
    void SetAdManager(std::unique_ptr<Services::AdManager> adManager);
    /** the ad service; null when the game has none */
    Services::AdManager* adManager() const { return _adManager.get(); }
    /** tells the player when a reward found no video; made over the interface's screens with the root */
    UISystem::NoVideoNotice& noVideoNotice() const { return _noVideoNotice; }
    /** the reward countdown; null before the start-up */
    Services::RewardTimer* rewardTimer() const { return _rewardTimer.get(); }

    /** the current level id, 0 for the first level */
    std::int32_t CurrentLvlId() const override { return _currentLvlId; }
    /** the test level picker's jump to a level */
    void SetCurrentLvlId(std::int32_t id) override { _currentLvlId = id; }
    /** the index of the next timed reward, read at start-up */
    std::int32_t RewardIndex() const { return _rewardIndex; }

    /** the save record's owner; null until LoadData */
    Managers::DataManager* DataManager() const override { return _dataManager.get(); }
    /** makes the save record's owner over the persistent data folder, loads the record and takes the
     *  level id from the saved progress */
    void LoadData();
    /** writes the save record now (atomically); false and an error line when it cannot be written */
    bool SaveData() const override;

    /** hands the store link to the system's share sheet (the clipboard on a desktop), with no subject */
    void Share() override;
    /** opens the store page with the system's link opener */
    void Rate();

    /** going to the background writes the save record and stops the countdown; returning resumes the
     * countdown from its stored start (unless it has run out) and checks the daily bonus */
    void OnApplicationPause(bool paused) override;
    /** quitting writes the save record */
    void OnApplicationQuit() override;

private:
    void FitLevelIdToList();
    std::int32_t LastLevelId() const;
    Engine::Routine CheckAudio();
    void SetupRewards();
    void OnRewardedVideo();
    void OnVideoClosed();
    void CloseLoading();
    Engine::Routine ShowDailyBonus();

    std::int32_t _currentLvlId = 0;
    std::int32_t _rewardIndex = 0;
    bool _initialized = false;
    std::unique_ptr<Managers::DataManager> _dataManager;
    std::unique_ptr<Services::AdManager> _adManager;
    std::unique_ptr<Services::RewardTimer> _rewardTimer;
    Collaborators _with;
    UISystem::NoVideoNotice& _noVideoNotice;
    // Set at start-up: every level start after the first checks the daily bonus.
    Engine::ScopedConnection _levelStarted;
    /** the popups' records name it: a popup that outlives this object calls it no more */
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Managers
