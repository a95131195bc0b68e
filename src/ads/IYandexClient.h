#pragma once
// The Yandex Mobile Ads client library as the ad service uses it: the consent flag and rewarded videos.
//
//   client.SetUserConsent(true);
//   std::unique_ptr<IYandexRewardedAd> ad = client.CreateRewardedAd(id);
//   ad->OnAdLoaded.Subscribe([&] { ad->Show(); });
//   ad->LoadAd(YandexAdRequest{});
//
// Every event arrives on the main thread, later than the call that caused it.

#include "engine/core/Event.h"

#include <memory>
#include <string>

namespace Services
{

/** The request of a Yandex load; the game sends no extras. */
struct YandexAdRequest
{
};

/** One Yandex rewarded video, from creation to its end. */
class IYandexRewardedAd
{
public:
    virtual ~IYandexRewardedAd() = default;

    /** asks the network for a video; OnAdLoaded or OnAdFailedToLoad follows */
    virtual void LoadAd(const YandexAdRequest& request) = 0;
    /** shows the loaded video; ignored before OnAdLoaded */
    virtual void Show() = 0;
    /** releases the video; no event follows */
    virtual void Destroy() = 0;

    /** a video is ready to show */
    Engine::Event<> OnAdLoaded;
    /** no video; carries the network's message */
    Engine::Event<const std::string&> OnAdFailedToLoad;
    /** the video is on screen */
    Engine::Event<> OnAdShown;
    /** the loaded video could not be shown; carries the network's message */
    Engine::Event<const std::string&> OnAdFailedToShow;
    /** the video was closed, watched or not */
    Engine::Event<> OnAdDismissed;
    /** the player earned the reward; carries the reward's text form */
    Engine::Event<const std::string&> OnRewarded;
};

class IYandexClient
{
public:
    virtual ~IYandexClient() = default;

    /** records whether the user consented to personalised ads */
    virtual void SetUserConsent(bool consent) = 0;
    /** a new, unloaded rewarded video for an ad unit */
    virtual std::unique_ptr<IYandexRewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

} // namespace Services
