/*
 * Plays one video as a chain of delayed steps: Show queues the opening or the failure, the opening
 * queues PlayOut, and PlayOut raises the remaining events in the order the mode sets. The steps
 * share the _alive token and hold it only weakly, so a step still queued when the ad is destroyed
 * does nothing. An ad shows at most once.
 */
#include "ads/SimulatedAdMobRewardedAd.h"

#include <utility>

namespace Services
{

namespace
{
constexpr const char* kReward = "Reward(type=coins, amount=1)";
}

SimulatedAdMobRewardedAd::SimulatedAdMobRewardedAd(SimulatedNetwork network, std::string adUnitId,
                                                   std::string mode)
    : _network(network), _adUnitId(std::move(adUnitId)), _mode(std::move(mode))
{
}

SimulatedAdMobRewardedAd::~SimulatedAdMobRewardedAd() = default;

void SimulatedAdMobRewardedAd::Show(std::function<void(const std::string& reward)> onReward)
{
    if (_shown || !_alive)
    {
        return;
    }
    _shown = true;
    // A shared copy here would keep the token alive past Destroy, and the queued step would still
    // run.
    std::weak_ptr<bool> alive = _alive;
    _network.Later(
        [this, alive, onReward = std::move(onReward)]
        {
            if (alive.expired())
            {
                return;
            }
            if (_mode == "showfail")
            {
                OnAdFullScreenContentFailed.Raise("Simulated show failure");
                return;
            }
            OnAdFullScreenContentOpened.Raise();
            // A handler of the opening may have destroyed the ad, in which case reading _network
            // below would touch a dead object.
            if (alive.expired())
            {
                return;
            }
            _network.Later(
                [this, alive, onReward]
                {
                    if (!alive.expired())
                    {
                        PlayOut(onReward);
                    }
                });
        });
}

void SimulatedAdMobRewardedAd::PlayOut(const std::function<void(const std::string& reward)>& onReward)
{
    // Every raise may destroy this ad; the token tells.
    const std::weak_ptr<bool> alive = _alive;
    // "reward" gives paid, reward, closed; "closefirst" gives paid, closed and, in a later step,
    // the reward; "close" gives closed alone.
    const bool rewards = _mode == "reward" || _mode == "closefirst";
    if (rewards)
    {
        OnAdPaid.Raise();
        if (alive.expired())
        {
            return;
        }
    }
    if (_mode == "reward" && onReward)
    {
        onReward(kReward);
        if (alive.expired())
        {
            return;
        }
    }
    OnAdFullScreenContentClosed.Raise();
    if (_mode == "closefirst" && !alive.expired())
    {
        // The late reward needs only the token and the callback, so this is not captured;
        // destroying the ad after its close cancels the reward.
        _network.Later(
            [alive, onReward]
            {
                if (!alive.expired() && onReward)
                {
                    onReward(kReward);
                }
            });
    }
}

void SimulatedAdMobRewardedAd::Destroy()
{
    _alive.reset();
}

std::string SimulatedAdMobRewardedAd::ToString() const
{
    return "RewardedAd(" + _adUnitId + ")";
}

} // namespace Services
