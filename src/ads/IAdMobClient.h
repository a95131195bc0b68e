#pragma once
// The AdMob client library as the ad service uses it: start-up, and loading and showing rewarded videos.
//
//   client.Initialize([](const std::string& status) { ... });
//   client.LoadRewarded(id, request, [](std::unique_ptr<IAdMobRewardedAd> ad, const std::string* error) { ...
//   });
//
// Every callback and event arrives on the main thread, later than the call that asked for it.

#include "engine/core/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Services
{

/** The extras sent with an AdMob load, e.g. "npa" = "1". */
struct AdMobAdRequest
{
    std::map<std::string, std::string> extras;
};

/** One loaded AdMob rewarded video. */
class IAdMobRewardedAd
{
public:
    virtual ~IAdMobRewardedAd() = default;

    /** shows the video; onReward gets the reward's text form when the player has earned it */
    virtual void Show(std::function<void(const std::string& reward)> onReward) = 0;
    /** releases the video; no event follows */
    virtual void Destroy() = 0;
    /** the ad's text form, for the diagnostics log */
    virtual std::string ToString() const = 0;

    /** the video could not be shown; carries the error's text form */
    Engine::Event<const std::string&> OnAdFullScreenContentFailed;
    /** the video went full screen */
    Engine::Event<> OnAdFullScreenContentOpened;
    /** the video was closed, watched or not */
    Engine::Event<> OnAdFullScreenContentClosed;
    /** the network counted the impression as paid */
    Engine::Event<> OnAdPaid;
};

class IAdMobClient
{
public:
    using InitializationCallback = std::function<void(const std::string& status)>;
    /** ad set on success; error set on failure; both unset when the network has neither */
    using LoadCallback = std::function<void(std::unique_ptr<IAdMobRewardedAd> ad, const std::string* error)>;

    virtual ~IAdMobClient() = default;

    /** starts the network; onCompleted gets the status's text form, or never comes when start-up stalls */
    virtual void Initialize(InitializationCallback onCompleted) = 0;
    /** loads one rewarded video for an ad unit; the result always arrives later, once */
    virtual void LoadRewarded(const std::string& adUnitId, const AdMobAdRequest& request,
                              LoadCallback onLoaded) = 0;
};

} // namespace Services
