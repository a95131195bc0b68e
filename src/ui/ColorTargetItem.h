#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>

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
    /** the shape of the colour, over the ball picture; may be absent */
    Engine::Image* symbolImage = nullptr;
    /** shown in place of the count once the colour is done; may be absent */
    Engine::Image* tickImage = nullptr;

    /** tints the ball picture and shows the count */
    void Setup(Engine::Color color, std::int32_t target);
    /** the shape drawn on the ball picture, shown only when asked and when the colour has one */
    void SetSymbol(std::string_view sprite, bool shown);
    /** shows the count; a negative count (more collected than asked) shows 0; at 0 a tick takes the count's
        place */
    void UpdateTarget(std::int32_t target);

private:
    void ShowDone(bool done);
};

} // namespace UISystem
