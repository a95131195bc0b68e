#pragma once
// A simulated AdMob rewarded video: once shown it opens, then, as the mode it was loaded with says,
// pays and rewards before closing ("reward") or closes without reward ("close").

#include "ads/IAdMobClient.h"
#include "ads/SimulatedNetwork.h"

#include <memory>
#include <string>

namespace Services
{

class SimulatedAdMobRewardedAd final : public IAdMobRewardedAd
{
public:
    SimulatedAdMobRewardedAd(SimulatedNetwork network, std::string adUnitId, std::string mode);
    ~SimulatedAdMobRewardedAd() override;

    /** plays the video over the next frames; a second show while one plays is ignored */
    void Show(std::function<void(const std::string& reward)> onReward) override;
    /** stops every pending event */
    void Destroy() override;
    /** "RewardedAd(<ad unit id>)" */
    std::string ToString() const override;

private:
    SimulatedNetwork _network;
    std::string _adUnitId;
    std::string _mode;
    bool _shown = false;
    // Pending answers check it: nothing is raised once the ad is destroyed.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Services
