#include "ads/AdManager.h"

#include "ads/CustomDebugManager.h"
#include "app/GameSettings.h"

#include <utility>

namespace Services
{

namespace
{
constexpr const char* kPrefix = "--------->ads ";
}

AdManager::AdManager(std::unique_ptr<IAdMobClient> adMob, std::unique_ptr<IYandexClient> yandex,
                     Model::GameSettings& settings, CustomDebugManager& debug)
    : _adMob(std::move(adMob)), _yandex(std::move(yandex)), _settings(settings), _debug(debug)
{
}

AdManager::~AdManager()
{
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

void AdManager::ShowRewardedAds(std::function<void()> onReward, std::function<void()> onClosed)
{
    _onVideoRewarded = std::move(onReward);
    _onVideoClosed = std::move(onClosed);
    ReleaseRetiredAds();
    if (_isAdMobInitialized)
    {
        ShowAdMobRewardedAd();
    }
    else
    {
        ShowYandexRewardedAds();
    }
}

void AdManager::OnAdMobInitializationCompleted(const std::string& status)
{
    Log("AdMobInitializer > OnAdMobInitializationCompleted() status = " + status);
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
    request.extras["npa"] = "1";
    request.extras["rdp"] = "1";
    std::weak_ptr<bool> alive = _alive;
    _adMob->LoadRewarded(_settings.AD_MOB_REWARDED_ID, request,
                         [this, alive](std::unique_ptr<IAdMobRewardedAd> ad, const std::string* error)
                         {
                             if (!alive.expired())
                             {
                                 AdMobRewardedLoadCallback(std::move(ad), error);
                             }
                         });
}

void AdManager::AdMobRewardedLoadCallback(std::unique_ptr<IAdMobRewardedAd> ad, const std::string* error)
{
    Log("AdMobRewardedLoadCallback rewardedAd = " + (ad != nullptr ? ad->ToString() : std::string()));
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
    AddAdMobRewardedListeners();
    IAdMobRewardedAd* shown = _rewardedAdMob.get();
    std::weak_ptr<bool> alive = _alive;
    shown->Show(
        [this, alive, shown](const std::string& reward)
        {
            if (!alive.expired() && _rewardedAdMob.get() == shown)
            {
                HandleEvent([&] { OnAdMobRewardedGainedReward(reward); });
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
    _adMobConnections.push_back(ad.OnAdFullScreenContentFailed.Subscribe(
        [this](const std::string& error) { HandleEvent([&] { OnAdMobRewardedFailedToShow(error); }); }));
    _adMobConnections.push_back(
        ad.OnAdFullScreenContentOpened.Subscribe([this] { HandleEvent([&] { OnAdMobRewardedOpened(); }); }));
    _adMobConnections.push_back(
        ad.OnAdFullScreenContentClosed.Subscribe([this] { HandleEvent([&] { OnAdMobRewardedClosed(); }); }));
    _adMobConnections.push_back(
        ad.OnAdPaid.Subscribe([this] { HandleEvent([&] { OnAdMobRewardedPaid(); }); }));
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

void AdManager::OnAdMobRewardedFailedToLoad(const std::string& message)
{
    Log("OnAdMobRewardedFailedToLoad message: " + message);
    ClearAdMobRewardedAd();
    ShowYandexRewardedAds();
}

void AdManager::OnAdMobRewardedFailedToShow(const std::string& error)
{
    Log("OnAdMobRewardedFailedToShow error:" + error);
    InvokeClosed();
}

void AdManager::OnAdMobRewardedOpened()
{
    Log("OnAdMobRewardedOpened");
}

void AdManager::OnAdMobRewardedPaid()
{
    Log("OnAdMobRewardedPaid");
}

void AdManager::OnAdMobRewardedClosed()
{
    Log("OnAdMobRewardedClosed");
    IAdMobRewardedAd* closed = _rewardedAdMob.get();
    InvokeClosed();
    // A new request made from the callback keeps its own ad.
    if (_rewardedAdMob.get() == closed)
    {
        ClearAdMobRewardedAd();
    }
}

void AdManager::OnAdMobRewardedGainedReward(const std::string& reward)
{
    Log("OnAdMobRewardedGainedReward reward = " + reward);
    IAdMobRewardedAd* rewarded = _rewardedAdMob.get();
    InvokeRewarded();
    if (_rewardedAdMob.get() == rewarded)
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
    _yandexConnections.push_back(
        ad.OnAdLoaded.Subscribe([this] { HandleEvent([&] { OnYandexRewardedLoaded(); }); }));
    _yandexConnections.push_back(ad.OnAdFailedToLoad.Subscribe(
        [this](const std::string& message) { HandleEvent([&] { OnYandexRewardedFailedToLoad(message); }); }));
    _yandexConnections.push_back(ad.OnAdFailedToShow.Subscribe(
        [this](const std::string& message) { HandleEvent([&] { OnYandexRewardedFailedToShow(message); }); }));
    _yandexConnections.push_back(
        ad.OnAdDismissed.Subscribe([this] { HandleEvent([&] { OnYandexRewardedClosed(); }); }));
    _yandexConnections.push_back(ad.OnRewarded.Subscribe(
        [this](const std::string& reward) { HandleEvent([&] { OnYandexRewardedGainedReward(reward); }); }));
}

void AdManager::RemoveYandexRewardedListeners()
{
    for (Engine::Connection& connection : _yandexConnections)
    {
        connection.Disconnect();
    }
    _yandexConnections.clear();
}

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

void AdManager::OnYandexRewardedLoaded()
{
    Log("OnYandexRewardedAdLoaded");
    if (_rewardedYandex != nullptr)
    {
        _rewardedYandex->Show();
    }
}

void AdManager::OnYandexRewardedFailedToLoad(const std::string& /*message*/)
{
    Log("OnYandexRewardedAdFailedToLoad");
    IYandexRewardedAd* failed = _rewardedYandex.get();
    InvokeClosed();
    if (_rewardedYandex.get() == failed)
    {
        ClearYandexRewardedAd();
    }
}

void AdManager::OnYandexRewardedFailedToShow(const std::string& /*message*/)
{
    Log("OnYandexRewardedAdFailedToShow");
    InvokeClosed();
}

void AdManager::OnYandexRewardedClosed()
{
    Log("OnYandexRewardedAdClosed");
    IYandexRewardedAd* closed = _rewardedYandex.get();
    InvokeClosed();
    if (_rewardedYandex.get() == closed)
    {
        ClearYandexRewardedAd();
    }
}

void AdManager::OnYandexRewardedGainedReward(const std::string& /*reward*/)
{
    Log("OnYandexRewardedAdRewarded");
    ClearYandexRewardedAd();
    InvokeRewarded();
}

void AdManager::Log(const std::string& line)
{
    _debug.Log(kPrefix + line);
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

void AdManager::InvokeRewarded()
{
    std::function<void()> callback = _onVideoRewarded;
    if (callback)
    {
        callback();
    }
}

void AdManager::ReleaseRetiredAds()
{
    if (_eventDepth == 0)
    {
        _retiredAdMob.clear();
        _retiredYandex.clear();
    }
}

} // namespace Services
