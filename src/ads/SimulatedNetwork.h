#pragma once
// Delivers a simulated ad network's answers on the main thread a few frames later, as a real network
// would, never inside the call that asked.
//
//   Services::SimulatedNetwork network(host);
//   network.Later([alive = std::weak_ptr<bool>(token)] { if (!alive.expired()) { ... } });

#include "engine/routines/Routine.h"

#include <functional>

namespace Engine
{
class Component;
}

namespace Services
{

class SimulatedNetwork
{
public:
    /** frames between a call and its answer */
    static constexpr int kAnswerFrames = 3;

    /** answers run as routines of the host and are dropped when it is disabled or destroyed */
    explicit SimulatedNetwork(Engine::Component& host) : _host(host) {}

    /** runs the action kAnswerFrames frames from now; with an inactive host it never runs */
    void Later(std::function<void()> action) const;

private:
    static Engine::Routine Deliver(int frames, std::function<void()> action);

    Engine::Component& _host;
};

} // namespace Services
