/*
 * Runs one rewarded video request at a time over two ad networks and ends it with either the
 * reward callback or the closed callback, never both. A request goes to AdMob once that has
 * initialized, and to Yandex before then or when AdMob fails to load. Network answers carry the
 * number of their request, so that late ones can be told from current ones. A time limit covers
 * the wait until a video opens, and a short second wait after the close lets a late reward arrive.
 * EndClosed and EndRewarded are the only ways to finish, guarded by _isRequestOpen.
 */
#include "ads/AdManager.h"

#include "ads/AdSettings.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "services/CustomDebugManager.h"
#include "services/OutsideText.h"
#include "services/Yielders.h"

#include <sstream>
#include <utility>

namespace Services
{

namespace
{
constexpr const char* kPrefix = "--------->ads ";
}

// Both clients are used without a null check, so both must be given.
AdManager::AdManager(std::unique_ptr<IAdMobClient> adMob, std::unique_ptr<IYandexClient> yandex,
                     Model::AdSettings& settings, Engine::Component& host)
    : _adMob(std::move(adMob)), _yandex(std::move(yandex)), _settings(settings), _host(host)
{
}

AdManager::~AdManager()
{
    // The host may be gone already; its routines see the token and end by themselves.
    *_alive = false;
    for (Engine::Connection& connection : _adMobConnections)
    {
        connection.Disconnect();
    }
    for (Engine::Connection& connection : _yandexConnections)
    {
        connection.Disconnect();
    }
}

// AdMob answers through a callback that may come after this object is gone, hence the weak token.
// Until it comes, requests go straight to Yandex, which is taken as ready at once.
void AdManager::InitAds()
{
    std::weak_ptr<bool> alive = _alive;
    _adMob->Initialize(
        [this, alive](const std::string& status)
        {
            if (!alive.expired())
            {
                OnAdMobInitializationCompleted(status);
            }
        });
    _yandex->SetUserConsent(true);
    OnYandexAdsInitializationCompleted();
}

// A request still open is replaced, and its own callbacks are not called. The number must go up
// before a load starts, since the load's callback captures it.
void AdManager::ShowRewardedAds(std::function<void()> onReward, std::function<void()> onClosed)
{
    _onVideoRewarded = std::move(onReward);
    _onVideoClosed = std::move(onClosed);
    ReleaseRetiredAds();
    // What is still under way for an earlier request is ignored from now on.
    ++_request;
    _isRequestOpen = true;
    _isVideoShown = false;
    // A wait left from the earlier request would otherwise run EndClosed on this new one.
    StopRoutine(_lateRewardRoutine);
    // Started before the networks are asked, because Yandex can fail within the call; EndClosed
    // then finds the limit and stops it.
    StartTimeLimit();
    if (_isAdMobInitialized)
    {
        ShowAdMobRewardedAd();
    }
    else
    {
        ShowYandexRewardedAds();
    }
}

// The status is only logged; the flag is set whatever it says.
void AdManager::OnAdMobInitializationCompleted(const std::string& status)
{
    Log("AdMobInitializer > OnAdMobInitializationCompleted() status = " + OutsideText::Cut(status));
    _isAdMobInitialized = true;
}

void AdManager::OnYandexAdsInitializationCompleted()
{
    Log("OnYandexAdsInitializationCompleted > OnYandexAdsInitializationCompleted()");
}

void AdManager::ShowAdMobRewardedAd()
{
    ClearAdMobRewardedAd();
    AdMobAdRequest request;
    // In Google's ad requests, npa asks for non-personalised ads and rdp for restricted data
    // processing.
    request.extras["npa"] = "1";
    request.extras["rdp"] = "1";
    std::weak_ptr<bool> alive = _alive;
    _adMob->LoadRewarded(
        _settings.AD_MOB_REWARDED_ID, request,
        [this, alive, forRequest = _request](std::unique_ptr<IAdMobRewardedAd> ad, const std::string* error)
        {
            if (alive.expired())
            {
                return;
            }
            if (forRequest != _request || !_isRequestOpen)
            {
                // Too late: the request timed out or was replaced. The video is never shown.
                Log("AdMobRewardedLoadCallback after its request ended: dropped");
                if (ad != nullptr)
                {
                    ad->Destroy();
                }
                return;
            }
            AdMobRewardedLoadCallback(std::move(ad), error);
        });
}

void AdManager::AdMobRewardedLoadCallback(std::unique_ptr<IAdMobRewardedAd> ad, const std::string* error)
{
    Log("AdMobRewardedLoadCallback rewardedAd = " +
        (ad != nullptr ? OutsideText::Cut(ad->ToString()) : std::string()));
    if (error != nullptr)
    {
        OnAdMobRewardedFailedToLoad(*error);
        return;
    }
    if (ad == nullptr)
    {
        OnAdMobRewardedFailedToLoad("rewardedAd is null");
        return;
    }
    // Two loads can be in flight when requests overlap; still hold one ad at a time.
    ClearAdMobRewardedAd();
    _rewardedAdMob = std::move(ad);
    // Subscribed before Show, so that no event raised while showing is missed.
    AddAdMobRewardedListeners();
    std::weak_ptr<bool> alive = _alive;
    // The reward counts for its request even once the ad is cleared: it may come after the close.
    _rewardedAdMob->Show(
        [this, alive, forRequest = _request](const std::string& reward)
        {
            if (!alive.expired())
            {
                HandleEvent(forRequest, [&] { OnAdMobRewardedGainedReward(reward); });
            }
        });
}

void AdManager::AddAdMobRewardedListeners()
{
    if (_rewardedAdMob == nullptr)
    {
        return;
    }
    Log("AddAdMobRewardedListeners");
    IAdMobRewardedAd& ad = *_rewardedAdMob;
    // Copied now, so each event reports the request its ad was loaded for, even if _request has
    // moved on by then.
    const std::uint64_t request = _request;
    _adMobConnections.push_back(ad.OnAdFullScreenContentFailed.Subscribe(
        [this, request](const std::string& error)
        { HandleEvent(request, [&] { OnAdMobRewardedFailedToShow(error); }); }));
    _adMobConnections.push_back(ad.OnAdFullScreenContentOpened.Subscribe(
        [this, request] { HandleEvent(request, [&] { OnAdMobRewardedOpened(); }); }));
    _adMobConnections.push_back(ad.OnAdFullScreenContentClosed.Subscribe(
        [this, request] { HandleEvent(request, [&] { OnAdMobRewardedClosed(); }); }));
    _adMobConnections.push_back(
        ad.OnAdPaid.Subscribe([this, request] { HandleEvent(request, [&] { OnAdMobRewardedPaid(); }); }));
}

void AdManager::RemoveAdMobRewardedListeners()
{
    if (_rewardedAdMob == nullptr)
    {
        return;
    }
    Log("RemoveAdMobRewardedListeners");
    for (Engine::Connection& connection : _adMobConnections)
    {
        connection.Disconnect();
    }
    _adMobConnections.clear();
}

// Listeners go first, while the pointer is still set, since removing them does nothing without an
// ad. The move then leaves the pointer null, so a second call has no effect.
void AdManager::ClearAdMobRewardedAd()
{
    if (_rewardedAdMob == nullptr)
    {
        return;
    }
    Log("ClearAdMobRewardedAd");
    RemoveAdMobRewardedListeners();
    _rewardedAdMob->Destroy();
    // The ad may be raising the event that cleared it; it is released once no event is running.
    _retiredAdMob.push_back(std::move(_rewardedAdMob));
}

// The fallback stays within the same request: its number and its running time limit carry over, so
// both networks share one allowance of time.
void AdManager::OnAdMobRewardedFailedToLoad(const std::string& message)
{
    Log("OnAdMobRewardedFailedToLoad message: " + OutsideText::Cut(message));
    ClearAdMobRewardedAd();
    ShowYandexRewardedAds();
}

void AdManager::OnAdMobRewardedFailedToShow(const std::string& error)
{
    Log("OnAdMobRewardedFailedToShow error:" + OutsideText::Cut(error));
    EndClosed();
}

void AdManager::OnAdMobRewardedOpened()
{
    Log("OnAdMobRewardedOpened");
    _isVideoShown = true;
    // The player is watching: the video ends when they close it, however long it runs.
    StopTimeLimit();
}

void AdManager::OnAdMobRewardedPaid()
{
    Log("OnAdMobRewardedPaid");
}

// A close does not yet mean there is no reward, so an open request waits a little before it ends
// as closed. If the request has already ended there is nothing to wait for, and the ad is cleared
// at once.
void AdManager::OnAdMobRewardedClosed()
{
    Log("OnAdMobRewardedClosed");
    if (!_isRequestOpen)
    {
        ClearAdMobRewardedAd();
        return;
    }
    // The ad stays subscribed while a reward may still follow.
    AwaitLateReward(
        [this, request = _request]
        {
            EndClosed();
            // A new request made from the callback keeps its own ad.
            if (_request == request)
            {
                ClearAdMobRewardedAd();
            }
        });
}

void AdManager::OnAdMobRewardedGainedReward(const std::string& reward)
{
    Log("OnAdMobRewardedGainedReward reward = " + OutsideText::Cut(reward));
    // EndRewarded runs the caller's callback, which may call ShowRewardedAds and load another ad.
    // The number is compared afterwards so that only this request's ad is cleared.
    const std::uint64_t request = _request;
    EndRewarded();
    if (_request == request)
    {
        ClearAdMobRewardedAd();
    }
}

void AdManager::ShowYandexRewardedAds()
{
    ClearYandexRewardedAd();
    _rewardedYandex = _yandex->CreateRewardedAd(_settings.YANDEX_REWARDED_ID);
    if (_rewardedYandex == nullptr)
    {
        // A network that cannot even create an ad has no video.
        OnYandexRewardedFailedToLoad("no ad object");
        return;
    }
    // Loading reports only through events, so the listeners must be in place before LoadAd.
    AddYandexRewardedListeners();
    _rewardedYandex->LoadAd(YandexAdRequest{});
}

void AdManager::AddYandexRewardedListeners()
{
    if (_rewardedYandex == nullptr)
    {
        return;
    }
    Log("AddYandexRewardedListeners");
    IYandexRewardedAd& ad = *_rewardedYandex;
    const std::uint64_t request = _request;
    _yandexConnections.push_back(ad.OnAdLoaded.Subscribe(
        [this, request] { HandleEvent(request, [&] { OnYandexRewardedLoaded(); }); }));
    _yandexConnections.push_back(
        ad.OnAdShown.Subscribe([this, request] { HandleEvent(request, [&] { OnYandexRewardedShown(); }); }));
    _yandexConnections.push_back(ad.OnAdFailedToLoad.Subscribe(
        [this, request](const std::string& message)
        { HandleEvent(request, [&] { OnYandexRewardedFailedToLoad(message); }); }));
    _yandexConnections.push_back(ad.OnAdFailedToShow.Subscribe(
        [this, request](const std::string& message)
        { HandleEvent(request, [&] { OnYandexRewardedFailedToShow(message); }); }));
    _yandexConnections.push_back(ad.OnAdDismissed.Subscribe(
        [this, request] { HandleEvent(request, [&] { OnYandexRewardedClosed(); }); }));
    _yandexConnections.push_back(
        ad.OnRewarded.Subscribe([this, request](const std::string& reward)
                                { HandleEvent(request, [&] { OnYandexRewardedGainedReward(reward); }); }));
}

void AdManager::RemoveYandexRewardedListeners()
{
    for (Engine::Connection& connection : _yandexConnections)
    {
        connection.Disconnect();
    }
    _yandexConnections.clear();
}

// As with AdMob, the ad is set aside and not deleted here, because this can run inside one of its
// own events.
void AdManager::ClearYandexRewardedAd()
{
    if (_rewardedYandex == nullptr)
    {
        return;
    }
    Log("ClearYandexRewardedAd");
    RemoveYandexRewardedListeners();
    _rewardedYandex->Destroy();
    _retiredYandex.push_back(std::move(_rewardedYandex));
}

// There is no stock of loaded videos: one is shown as soon as it has loaded, if its ad is still
// held.
void AdManager::OnYandexRewardedLoaded()
{
    Log("OnYandexRewardedAdLoaded");
    if (_rewardedYandex != nullptr)
    {
        _rewardedYandex->Show();
    }
}

void AdManager::OnYandexRewardedShown()
{
    Log("OnYandexRewardedAdShown");
    _isVideoShown = true;
    StopTimeLimit();
}

// Yandex is the last network tried, so a failed load ends the request as closed.
void AdManager::OnYandexRewardedFailedToLoad(const std::string& /*message*/)
{
    Log("OnYandexRewardedAdFailedToLoad");
    const std::uint64_t request = _request;
    EndClosed();
    if (_request == request)
    {
        ClearYandexRewardedAd();
    }
}

void AdManager::OnYandexRewardedFailedToShow(const std::string& /*message*/)
{
    Log("OnYandexRewardedAdFailedToShow");
    EndClosed();
}

// Waits for a late reward just as the AdMob close does.
void AdManager::OnYandexRewardedClosed()
{
    Log("OnYandexRewardedAdClosed");
    if (!_isRequestOpen)
    {
        ClearYandexRewardedAd();
        return;
    }
    AwaitLateReward(
        [this, request = _request]
        {
            EndClosed();
            if (_request == request)
            {
                ClearYandexRewardedAd();
            }
        });
}

void AdManager::OnYandexRewardedGainedReward(const std::string& /*reward*/)
{
    Log("OnYandexRewardedAdRewarded");
    // Clearing first needs no comparison of request numbers: an ad created by the reward callback
    // does not exist yet. It also disconnects the dismissal event, so no wait starts for a request
    // already paid.
    ClearYandexRewardedAd();
    EndRewarded();
}

void AdManager::Log(const std::string& line)
{
    if (CustomDebugManager* debug = CustomDebugManager::Instance())
    {
        debug->Log(kPrefix + line);
    }
    else
    {
        Engine::Log::Info("{0}", kPrefix + line);
    }
}

void AdManager::InvokeClosed()
{
    // A copy: the callback may start a new request, which replaces the stored one.
    std::function<void()> callback = _onVideoClosed;
    if (callback)
    {
        callback();
    }
}

// Works on a copy for the same reason as InvokeClosed.
void AdManager::InvokeRewarded()
{
    std::function<void()> callback = _onVideoRewarded;
    if (callback)
    {
        callback();
    }
}

// The first ending wins, and later calls return here. The flag is lowered and both routines are
// stopped before the callback, because a request started from inside it raises the flag again and
// starts its own limit, which must survive.
void AdManager::EndClosed()
{
    if (!_isRequestOpen)
    {
        return;
    }
    _isRequestOpen = false;
    StopTimeLimit();
    StopRoutine(_lateRewardRoutine);
    InvokeClosed();
}

// Follows the same order as EndClosed. A reward that comes after the time limit or the late wait
// has closed the request is logged and not paid.
void AdManager::EndRewarded()
{
    if (!_isRequestOpen)
    {
        Log("the request has already ended: no reward paid");
        return;
    }
    _isRequestOpen = false;
    StopTimeLimit();
    StopRoutine(_lateRewardRoutine);
    InvokeRewarded();
}

void AdManager::StartTimeLimit()
{
    StopTimeLimit();
    _limitRoutine = _host.StartCoroutine(TimeLimit(static_cast<float>(_settings.rewardedAdTimeout)));
}

void AdManager::StopTimeLimit()
{
    StopRoutine(_limitRoutine);
}

// The time limit is stopped so that it cannot end the request during this wait. A second close
// event starts the wait again from the beginning.
void AdManager::AwaitLateReward(std::function<void()> onNoReward)
{
    StopTimeLimit();
    StopRoutine(_lateRewardRoutine);
    _lateRewardRoutine = _host.StartCoroutine(LateReward(std::move(onNoReward)));
}

void AdManager::StopRoutine(Engine::RoutineHandle& handle)
{
    if (handle.IsSet())
    {
        _host.StopCoroutine(handle);
    }
}

// Runs out only if no video has opened, failed or closed in time. The token is kept in the routine
// itself, because this object may be gone when the wait is over.
Engine::Routine AdManager::TimeLimit(float seconds)
{
    const std::weak_ptr<bool> alive = _alive;
    co_await Yielders::Get(seconds);
    if (alive.expired())
    {
        co_return;
    }
    // Ended by itself: nothing may stop it any more.
    _limitRoutine = {};
    std::ostringstream line;
    line << "Rewarded request timed out after " << seconds << " s: closed without reward";
    Log(line.str());
    // Neither network may answer this request any more.
    ClearAdMobRewardedAd();
    ClearYandexRewardedAd();
    EndClosed();
}

Engine::Routine AdManager::LateReward(std::function<void()> onNoReward)
{
    const std::weak_ptr<bool> alive = _alive;
    co_await Yielders::Get(kLateRewardWait);
    if (alive.expired())
    {
        co_return;
    }
    // Forgotten before the callback, which reaches EndClosed: that stops any late wait still set,
    // and here it would be this very routine.
    _lateRewardRoutine = {};
    onNoReward();
}

// A retired ad may still be raising the event that retired it, so the lists are emptied only when
// no event is running; otherwise the ads stay for a later call.
void AdManager::ReleaseRetiredAds()
{
    if (_eventDepth == 0)
    {
        _retiredAdMob.clear();
        _retiredYandex.clear();
    }
}

} // namespace Services
