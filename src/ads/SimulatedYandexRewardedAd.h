#pragma once
// A simulated Yandex rewarded video playing out the mode it was loaded with: "nofill" fails to load,
// "hang" never answers the load, "showfail" loads but cannot be shown; shown, "reward" rewards and is
// dismissed, "close" is dismissed without reward, and "closefirst" is dismissed and rewarded a few
// frames later.

#include "ads/IYandexClient.h"
#include "ads/SimulatedNetwork.h"

#include <memory>
#include <string>

namespace Model
{
class AdSettings;
}

namespace Services
{

class SimulatedYandexRewardedAd final : public IYandexRewardedAd
{
public:
    SimulatedYandexRewardedAd(SimulatedNetwork network, const Model::AdSettings& settings);
    ~SimulatedYandexRewardedAd() override;

    /** answers the load a few frames later; a second load while one is pending is ignored */
    void LoadAd(const YandexAdRequest& request) override;
    /** plays the loaded video over the next frames; ignored before loading or when already shown */
    void Show() override;
    /** stops every pending event */
    void Destroy() override;

private:
    void PlayOut(const std::weak_ptr<bool>& alive);

    SimulatedNetwork _network;
    const Model::AdSettings& _settings;
    std::string _mode;
    bool _loading = false;
    bool _loaded = false;
    bool _shown = false;
    // Pending answers check it: nothing is raised once the ad is destroyed.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Services
