#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine
{
class Image;
class Text;
} // namespace Engine

namespace UISystem
{

/** One colour of a colour challenge: a ball picture in that colour and the number still to collect. */
class ColorTargetItem final : public Engine::Component
{
public:
    using Component::Component;

    // Set when the item's template is built.
    Engine::Image* ballImage = nullptr;
    Engine::Text* targetText = nullptr;

    /** tints the ball picture and shows the count */
    void Setup(Engine::Color color, std::int32_t target);
    /** shows the count; a negative count (more collected than asked) shows 0 */
    void UpdateTarget(std::int32_t target);
};

} // namespace UISystem
