#include "services/Yielders.h"

#include <cmath>
#include <map>

namespace Services
{

namespace
{

std::map<float, Engine::WaitForSeconds>& Waits()
{
    // One table for the whole game; map nodes never move, so handed-out references stay valid.
    static std::map<float, Engine::WaitForSeconds> waits;
    return waits;
}

} // namespace

const Engine::WaitForSeconds& Yielders::Get(float seconds)
{
    // NaN would break the map's ordering.
    const float key = std::isnan(seconds) ? 0.0f : seconds;
    auto& waits = Waits();
    auto it = waits.find(key);
    if (it == waits.end())
    {
        it = waits.emplace(key, Engine::WaitForSeconds{key}).first;
    }
    return it->second;
}

const Engine::WaitForEndOfFrame& Yielders::EndOfFrame()
{
    static const Engine::WaitForEndOfFrame wait;
    return wait;
}

Engine::Routine Yielders::WaitAndDo(float delay, std::function<void()> onComplete)
{
    co_await Get(delay);
    if (onComplete)
    {
        onComplete();
    }
}

} // namespace Services
