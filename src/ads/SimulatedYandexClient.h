#pragma once
// The Yandex network as simulated here: its ads answer as the ad settings say at each load, so
// `ads MODE` changes how the next request is answered.
//
//   auto client = std::make_unique<Services::SimulatedYandexClient>(settings, host);

#include "ads/IYandexClient.h"
#include "ads/SimulatedNetwork.h"

namespace Model
{
class AdSettings;
}

namespace Engine
{
class Component;
}

namespace Services
{

class SimulatedYandexClient final : public IYandexClient
{
public:
    /** settings and host must outlive the client and its ads; answers run on the host a few frames later */
    SimulatedYandexClient(const Model::AdSettings& settings, Engine::Component& host);

    /** records the flag */
    void SetUserConsent(bool consent) override { _userConsent = consent; }
    /** a new simulated ad; the ad unit id is not checked */
    std::unique_ptr<IYandexRewardedAd> CreateRewardedAd(const std::string& adUnitId) override;

    /** the consent flag last given */
    bool userConsent() const { return _userConsent; }
    /** the ad unit id of the latest ad made */
    const std::string& lastAdUnitId() const { return _lastAdUnitId; }
    /** how many ads were made */
    int createdCount() const { return _createdCount; }

private:
    const Model::AdSettings& _settings;
    SimulatedNetwork _network;
    bool _userConsent = false;
    std::string _lastAdUnitId;
    int _createdCount = 0;
};

} // namespace Services
