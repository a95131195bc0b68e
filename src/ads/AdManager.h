#pragma once
// The rewarded-video service: starts the AdMob and Yandex networks and shows one rewarded video on
// request, AdMob first once it is started, Yandex when AdMob is not ready or has no video.
//
//   Services::AdManager ads(std::make_unique<Services::SimulatedAdMobClient>(settings, host),
//                           std::make_unique<Services::SimulatedYandexClient>(settings, host), settings,
//                           host);
//   ads.InitAds();
//   ads.ShowRewardedAds([&] { Grant(); }, [&] { CloseLoading(); });
//
// `host` is a live Engine::Component: the request's time limit runs on its routines (and the
// simulated networks answer from them a few frames later); either may go first. `settings` is a
// Model::AdSettings that outlives the manager. Every step is written through
// CustomDebugManager::Instance(), straight to the engine log while no overlay exists.
//
// Exactly one of the two callbacks arrives per request, on the main thread, never inside the call:
// - a request whose video has not come on screen within settings.rewardedAdTimeout ends as closed;
// - a video closed on screen waits kLateRewardWait for a reward, since mediated networks may send
//   "closed" before "reward earned"; a reward in that time is paid, otherwise the request is closed;
// - whatever a network sends for a request that has ended, or for an earlier request, is ignored.

#include "ads/IAdMobClient.h"
#include "ads/IYandexClient.h"

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Model
{
class AdSettings;
}

namespace Engine
{
class Component;
}

namespace Services
{

class AdManager
{
public:
    /** how long a reward may follow the close of a video that was on screen, in seconds of game time */
    static constexpr float kLateRewardWait = 1.0f;

    AdManager(std::unique_ptr<IAdMobClient> adMob, std::unique_ptr<IYandexClient> yandex,
              Model::AdSettings& settings, Engine::Component& host);
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    /** starts both networks; AdMob is used for requests only once its start-up has completed */
    void InitAds();
    /** loads and shows one rewarded video; a request while another is open replaces it, and the open one
     *  gets no outcome */
    void ShowRewardedAds(std::function<void()> onReward, std::function<void()> onClosed);

    /** whether AdMob has reported its start-up as complete */
    bool isAdMobInitialized() const { return _isAdMobInitialized; }
    /** whether the latest request still waits for its outcome */
    bool isRequestOpen() const { return _isRequestOpen; }
    /** whether the latest request's video came on screen: a request closed without one had no video to show
     *  (no fill, a failed show or no answer in time), not a video the player closed */
    bool wasVideoShown() const { return _isVideoShown; }
    /** the settings the ad ids and the simulated networks' answers come from */
    Model::AdSettings& settings() { return _settings; }

private:
    void OnAdMobInitializationCompleted(const std::string& status);
    void OnYandexAdsInitializationCompleted();

    void ShowAdMobRewardedAd();
    void AdMobRewardedLoadCallback(std::unique_ptr<IAdMobRewardedAd> ad, const std::string* error);
    void AddAdMobRewardedListeners();
    void RemoveAdMobRewardedListeners();
    void ClearAdMobRewardedAd();
    void OnAdMobRewardedFailedToLoad(const std::string& message);
    void OnAdMobRewardedFailedToShow(const std::string& error);
    void OnAdMobRewardedOpened();
    void OnAdMobRewardedPaid();
    void OnAdMobRewardedClosed();
    void OnAdMobRewardedGainedReward(const std::string& reward);

    void ShowYandexRewardedAds();
    void AddYandexRewardedListeners();
    void RemoveYandexRewardedListeners();
    void ClearYandexRewardedAd();
    void OnYandexRewardedLoaded();
    void OnYandexRewardedShown();
    void OnYandexRewardedFailedToLoad(const std::string& message);
    void OnYandexRewardedFailedToShow(const std::string& message);
    void OnYandexRewardedClosed();
    void OnYandexRewardedGainedReward(const std::string& reward);

    void Log(const std::string& line);
    void InvokeClosed();
    void InvokeRewarded();
    void ReleaseRetiredAds();

    // The outcome of the open request; nothing when it has already ended.
    void EndClosed();
    void EndRewarded();
    void StartTimeLimit();
    void StopTimeLimit();
    // A video closed on screen: a reward may still follow; without one, onNoReward ends the request.
    void AwaitLateReward(std::function<void()> onNoReward);
    void StopRoutine(Engine::RoutineHandle& handle);
    Engine::Routine TimeLimit(float seconds);
    Engine::Routine LateReward(std::function<void()> onNoReward);

    // Runs a network event's handler when it belongs to the latest request; ads cleared meanwhile are kept
    // until no handler is running.
    template <typename Handler> void HandleEvent(std::uint64_t request, Handler handler)
    {
        if (request != _request)
        {
            return;
        }
        ++_eventDepth;
        handler();
        --_eventDepth;
    }

    std::unique_ptr<IAdMobClient> _adMob;
    std::unique_ptr<IYandexClient> _yandex;
    Model::AdSettings& _settings;
    Engine::Component& _host;
    bool _isAdMobInitialized = false;
    // Counts the requests; every network event is tagged with the request it belongs to.
    std::uint64_t _request = 0;
    // Set by a request, cleared by its one outcome.
    bool _isRequestOpen = false;
    // Cleared by a request, set when its video opens on screen.
    bool _isVideoShown = false;
    Engine::RoutineHandle _limitRoutine;
    Engine::RoutineHandle _lateRewardRoutine;
    std::unique_ptr<IAdMobRewardedAd> _rewardedAdMob;
    std::unique_ptr<IYandexRewardedAd> _rewardedYandex;
    // Cleared ads: an ad may be raising the very event that cleared it, so it outlives that event.
    std::vector<std::unique_ptr<IAdMobRewardedAd>> _retiredAdMob;
    std::vector<std::unique_ptr<IYandexRewardedAd>> _retiredYandex;
    int _eventDepth = 0;
    std::vector<Engine::Connection> _adMobConnections;
    std::vector<Engine::Connection> _yandexConnections;
    std::function<void()> _onVideoRewarded;
    std::function<void()> _onVideoClosed;
    // Tells pending client callbacks (load results, start-up) that the manager is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Services
