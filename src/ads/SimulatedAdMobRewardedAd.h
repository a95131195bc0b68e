#pragma once
// A simulated AdMob rewarded video. Shown, it plays out the mode it was loaded with: "reward" opens,
// pays, rewards and closes; "close" opens and closes; "closefirst" opens, pays and closes, and the
// reward follows a few frames later, as some mediated networks send it; "showfail" cannot be shown.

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
    void PlayOut(const std::function<void(const std::string& reward)>& onReward);

    SimulatedNetwork _network;
    std::string _adUnitId;
    std::string _mode;
    bool _shown = false;
    // Pending answers check it: nothing is raised once the ad is destroyed.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Services
