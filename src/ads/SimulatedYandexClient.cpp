/*
 * Hands out simulated ads that each refer to the caller's settings, so a settings change also
 * reaches ads already made, at their next load.
 */
#include "ads/SimulatedYandexClient.h"

#include "ads/SimulatedYandexRewardedAd.h"

namespace Services
{

SimulatedYandexClient::SimulatedYandexClient(const Model::AdSettings& settings, Engine::Component& host)
    : _settings(settings), _network(host)
{
}

std::unique_ptr<IYandexRewardedAd> SimulatedYandexClient::CreateRewardedAd(const std::string& adUnitId)
{
    _lastAdUnitId = adUnitId;
    ++_createdCount;
    return std::make_unique<SimulatedYandexRewardedAd>(_network, _settings);
}

} // namespace Services
