/*
 * Plays a rewarded ad's life as a chain of delayed callbacks: a load fixes the mode, a show needs
 * a finished load, and the play-out raises the reward and dismissal events. Each callback holds a
 * weak reference to the alive token and checks it before touching the ad, since a handler may
 * destroy the ad between two events.
 */
#include "ads/SimulatedYandexRewardedAd.h"

#include "ads/AdSettings.h"

namespace Services
{

namespace
{
constexpr const char* kReward = "Reward(amount=1, type=coins)";
}

SimulatedYandexRewardedAd::SimulatedYandexRewardedAd(SimulatedNetwork network,
                                                     const Model::AdSettings& settings)
    : _network(network), _settings(settings)
{
}

SimulatedYandexRewardedAd::~SimulatedYandexRewardedAd() = default;

void SimulatedYandexRewardedAd::LoadAd(const YandexAdRequest& /*request*/)
{
    if (_loading || _loaded || !_alive)
    {
        return;
    }
    _loading = true;
    // Read once per load, so a later change of the settings does not alter how this ad plays out.
    _mode = _settings.YandexAdResult();
    if (_mode == "hang")
    {
        // Stays loading: the network never answers.
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    _network.Later(
        [this, alive]
        {
            if (alive.expired())
            {
                return;
            }
            _loading = false;
            if (_mode == "nofill")
            {
                OnAdFailedToLoad.Raise("Ad request completed successfully, but there are no ads available.");
                return;
            }
            _loaded = true;
            OnAdLoaded.Raise();
        });
}

void SimulatedYandexRewardedAd::Show()
{
    if (!_loaded || _shown || !_alive)
    {
        return;
    }
    // Not reset anywhere, so one ad object accepts a single show, even if that show fails.
    _shown = true;
    std::weak_ptr<bool> alive = _alive;
    _network.Later(
        [this, alive]
        {
            if (alive.expired())
            {
                return;
            }
            if (_mode == "showfail")
            {
                OnAdFailedToShow.Raise("Simulated show failure");
                return;
            }
            OnAdShown.Raise();
            // A handler of OnAdShown may have destroyed the ad, so the token is checked again
            // before a member is used.
            if (alive.expired())
            {
                return;
            }
            _network.Later([this, alive] { PlayOut(alive); });
        });
}

void SimulatedYandexRewardedAd::PlayOut(const std::weak_ptr<bool>& alive)
{
    if (alive.expired())
    {
        return;
    }
    if (_mode == "reward")
    {
        OnRewarded.Raise(kReward);
        if (alive.expired())
        {
            return;
        }
    }
    OnAdDismissed.Raise();
    if (_mode == "closefirst" && !alive.expired())
    {
        _network.Later(
            [this, alive]
            {
                if (!alive.expired())
                {
                    OnRewarded.Raise(kReward);
                }
            });
    }
}

void SimulatedYandexRewardedAd::Destroy()
{
    _alive.reset();
}

} // namespace Services
