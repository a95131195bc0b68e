#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Gameplay
{

class BallController;
class CollectBurst;

/** Keeps the bursts of collected balls as children of its object, reusing the ones that finished. */
class BurstPool final : public Engine::Component
{
public:
    using Component::Component;

    /** plays a burst where the ball is, in its colour and size; makes a new burst only when all play */
    void PlayAt(const BallController& ball);
    /** plays a burst at a world point */
    void Play(Engine::Vector2 worldPosition, Engine::Vector2 size, Engine::Color color);

    /** the bursts made so far, playing or idle */
    const std::vector<CollectBurst*>& Bursts() const { return _bursts; }

private:
    CollectBurst& Take();

    std::vector<CollectBurst*> _bursts; // owned by the scene as children of this object
};

} // namespace Gameplay
