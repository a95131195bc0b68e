#pragma once
// The rewarded-video service: starts the AdMob and Yandex networks and shows one rewarded video on
// request, AdMob first once it is started, Yandex when AdMob is not ready or has no video.
//
//   Services::AdManager ads(std::make_unique<Services::SimulatedAdMobClient>(settings, host),
//                           std::make_unique<Services::SimulatedYandexClient>(settings, host), settings,
//                           debug);
//   ads.InitAds();
//   ads.ShowRewardedAds([&] { Grant(); }, [&] { CloseLoading(); });
//
// `host` is any live Engine::Component (the simulated networks answer from its routines a few frames
// later), `settings` a Model::GameSettings that outlives the manager, `debug` the CustomDebugManager.
// Exactly one of the two callbacks arrives per request, on the main thread, never inside the call.

#include "ads/IAdMobClient.h"
#include "ads/IYandexClient.h"

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Model
{
class GameSettings;
}

namespace Services
{

class CustomDebugManager;

class AdManager
{
public:
    AdManager(std::unique_ptr<IAdMobClient> adMob, std::unique_ptr<IYandexClient> yandex,
              Model::GameSettings& settings, CustomDebugManager& debug);
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    /** starts both networks; AdMob is used for requests only once its start-up has completed */
    void InitAds();
    /** loads and shows one rewarded video; a request while another is open replaces its callbacks */
    void ShowRewardedAds(std::function<void()> onReward, std::function<void()> onClosed);

    /** whether AdMob has reported its start-up as complete */
    bool isAdMobInitialized() const { return _isAdMobInitialized; }
    /** the settings the ad ids and the simulated networks' answers come from */
    Model::GameSettings& settings() { return _settings; }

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
    void OnYandexRewardedFailedToLoad(const std::string& message);
    void OnYandexRewardedFailedToShow(const std::string& message);
    void OnYandexRewardedClosed();
    void OnYandexRewardedGainedReward(const std::string& reward);

    void Log(const std::string& line);
    void InvokeClosed();
    void InvokeRewarded();
    void ReleaseRetiredAds();

    // Runs a network event's handler; ads cleared meanwhile are kept until no handler is running.
    template <typename Handler> void HandleEvent(Handler handler)
    {
        ++_eventDepth;
        handler();
        --_eventDepth;
    }

    std::unique_ptr<IAdMobClient> _adMob;
    std::unique_ptr<IYandexClient> _yandex;
    Model::GameSettings& _settings;
    CustomDebugManager& _debug;
    bool _isAdMobInitialized = false;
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
