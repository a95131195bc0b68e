/*
 * Answers start-up and load calls as the ad settings direct. Each answer is queued on the
 * simulated network, so no callback runs inside the call that asked for it. A load reads its mode
 * once and hands it to the ad it creates, which then plays out that same mode.
 */
#include "ads/SimulatedAdMobClient.h"

#include "ads/AdSettings.h"
#include "ads/SimulatedAdMobRewardedAd.h"

#include <utility>

namespace Services
{

SimulatedAdMobClient::SimulatedAdMobClient(const Model::AdSettings& settings, Engine::Component& host)
    : _settings(settings), _network(host)
{
}

void SimulatedAdMobClient::Initialize(InitializationCallback onCompleted)
{
    if (!_settings.simulatedAdMobInitialized)
    {
        return;
    }
    _network.Later(
        [onCompleted = std::move(onCompleted)]
        {
            if (onCompleted)
            {
                onCompleted("Initialized");
            }
        });
}

void SimulatedAdMobClient::LoadRewarded(const std::string& adUnitId, const AdMobAdRequest& request,
                                        LoadCallback onLoaded)
{
    // Recorded before the "hang" exit, so a load that never answers is counted too.
    _lastRequest = request;
    ++_loadCount;
    const std::string mode = _settings.AdMobAdResult();
    if (mode == "hang")
    {
        return;
    }
    // The queued answer holds copies instead of this, so changing the settings meanwhile does not
    // alter a load already asked for.
    _network.Later(
        [network = _network, adUnitId, mode, onLoaded = std::move(onLoaded)]
        {
            if (!onLoaded)
            {
                return;
            }
            if (mode == "nofill")
            {
                const std::string error = "No fill.";
                // The error is a local of this step, so the pointer is valid only during the
                // callback.
                onLoaded(nullptr, &error);
                return;
            }
            onLoaded(std::make_unique<SimulatedAdMobRewardedAd>(network, adUnitId, mode), nullptr);
        });
}

} // namespace Services
