/*
 * Shows one colour's remaining count, or a tick once it is done. Setup and UpdateTarget only pass
 * numbers to the counter; its onShown callback, set in the constructor, switches between text and
 * tick.
 */
#include "ui/ColorTargetItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace UISystem
{

ColorTargetItem::ColorTargetItem(Engine::GameObject& gameObject, Parts parts)
    : Component(gameObject), _parts(parts)
{
    // The tick follows the number shown, so a count running down reaches 0 before the tick comes.
    _left.onShown = [this](std::int32_t shown) { ShowDone(shown <= 0); };
}

void ColorTargetItem::Setup(Engine::Color color, std::int32_t target)
{
    _parts.ballImage.SetColor(color);
    // After the reset Show writes even an unchanged number, so onShown runs and a reused item gets
    // the right widget; a target of 0 shows the tick at once.
    _left.Reset();
    _left.Show(_parts.targetText, std::max(target, 0));
}

void ColorTargetItem::ShowDone(bool done)
{
    _parts.tickImage.gameObject().SetActive(done);
    _parts.targetText.gameObject().SetActive(!done);
}

void ColorTargetItem::SetSymbol(std::string_view sprite, bool shown)
{
    _parts.symbolImage.SetSprite(std::string(sprite));
    _parts.symbolImage.gameObject().SetActive(shown && !sprite.empty());
}

void ColorTargetItem::UpdateTarget(std::int32_t target)
{
    _left.Show(_parts.targetText, std::max(target, 0));
}

} // namespace UISystem
