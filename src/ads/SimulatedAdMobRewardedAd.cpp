#include "ads/SimulatedAdMobRewardedAd.h"

#include <utility>

namespace Services
{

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
    std::weak_ptr<bool> alive = _alive;
    _network.Later(
        [this, alive, onReward = std::move(onReward)]
        {
            if (alive.expired())
            {
                return;
            }
            OnAdFullScreenContentOpened.Raise();
            if (alive.expired())
            {
                return;
            }
            _network.Later(
                [this, alive, onReward]
                {
                    if (alive.expired())
                    {
                        return;
                    }
                    if (_mode == "reward")
                    {
                        OnAdPaid.Raise();
                        if (alive.expired())
                        {
                            return;
                        }
                        if (onReward)
                        {
                            onReward("Reward(type=coins, amount=1)");
                        }
                        if (alive.expired())
                        {
                            return;
                        }
                    }
                    OnAdFullScreenContentClosed.Raise();
                });
        });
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
