#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine
{
class Image;
}

namespace Gameplay
{

/** A quick flash where a ball left the board: a disc in the ball's colour that grows while it fades. */
class CollectBurst final : public Engine::Component
{
public:
    static constexpr float kEndScale = 1.6f;
    static constexpr float kDuration = 0.2f;

    /** image: the disc it scales and fades */
    CollectBurst(Engine::GameObject& gameObject, Engine::Image& image);

    /** shows the disc at a world point with the given size and colour and plays it; a burst still playing
        starts over */
    void Play(Engine::Vector2 worldPosition, Engine::Vector2 size, Engine::Color color);
    /** true from Play until the disc has faded out */
    bool IsPlaying() const;

private:
    Engine::Image& m_Image;
};

} // namespace Gameplay
