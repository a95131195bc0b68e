#pragma once
// The AdMob network as simulated here: its answers come from the ad settings, read at each call,
// so `ads MODE` changes how the next request is answered.
//
//   auto client = std::make_unique<Services::SimulatedAdMobClient>(settings, host);

#include "ads/IAdMobClient.h"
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

class SimulatedAdMobClient final : public IAdMobClient
{
public:
    /** settings and host must outlive the client; answers run on the host a few frames later */
    SimulatedAdMobClient(const Model::AdSettings& settings, Engine::Component& host);

    /** completes with "Initialized" when simulatedAdMobInitialized is set; otherwise never */
    void Initialize(InitializationCallback onCompleted) override;
    /** "nofill" answers the error "No fill.", "hang" never answers; other modes answer an ad that plays out
     *  that mode */
    void LoadRewarded(const std::string& adUnitId, const AdMobAdRequest& request,
                      LoadCallback onLoaded) override;

    /** the request of the latest load, for checks */
    const AdMobAdRequest& lastRequest() const { return _lastRequest; }
    /** how many loads were asked for */
    int loadCount() const { return _loadCount; }

private:
    const Model::AdSettings& _settings;
    SimulatedNetwork _network;
    AdMobAdRequest _lastRequest;
    int _loadCount = 0;
};

} // namespace Services
