#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "ui/CountUp.h"

#include <cstdint>
#include <string_view>

namespace Engine
{
class Image;
class Text;
} // namespace Engine

namespace UISystem
{

/** One colour of a colour challenge: a ball picture in that colour and the number still to collect,
 *  which counts down after a collect; a tick takes its place once the colour is done. */
class ColorTargetItem final : public Engine::Component
{
public:
    /** the item's widgets, made by its template before the item */
    struct Parts
    {
        Engine::Image& ballImage;
        Engine::Text& targetText;
        /** the shape of the colour, over the ball picture */
        Engine::Image& symbolImage;
        /** shown in place of the count once the colour is done */
        Engine::Image& tickImage;
    };

    ColorTargetItem(Engine::GameObject& gameObject, Parts parts);

    const Parts& parts() const { return _parts; }

    /** tints the ball picture and shows the count at once */
    void Setup(Engine::Color color, std::int32_t target);
    /** the shape drawn on the ball picture, shown only when asked and when the colour has one */
    void SetSymbol(std::string_view sprite, bool shown);
    /** counts down to the new count; a negative count (more collected than asked) shows 0; once the count
        shows 0 a tick takes its place */
    void UpdateTarget(std::int32_t target);

private:
    void ShowDone(bool done);

    Parts _parts;
    CountUp _left{CountUp::Toward::Lower};
};

} // namespace UISystem
