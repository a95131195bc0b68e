/*
 * Turns a callback into a detached coroutine on the host that waits a fixed number of frames and
 * then runs it.
 */
#include "ads/SimulatedNetwork.h"

#include "engine/scene/Component.h"

#include <utility>

namespace Services
{

void SimulatedNetwork::Later(std::function<void()> action) const
{
    _host.StartCoroutine(Deliver(kAnswerFrames, std::move(action))).Detach();
}

Engine::Routine SimulatedNetwork::Deliver(int frames, std::function<void()> action)
{
    for (int i = 0; i < frames; ++i)
    {
        co_await Engine::NextFrame{};
    }
    action();
}

} // namespace Services
