#include "ui/ColorTargetItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace UISystem
{

void ColorTargetItem::Setup(Engine::Color color, std::int32_t target)
{
    if (ballImage != nullptr)
    {
        ballImage->SetColor(color);
    }
    if (targetText != nullptr)
    {
        targetText->SetText(std::to_string(target));
    }
    ShowDone(target <= 0);
}

void ColorTargetItem::ShowDone(bool done)
{
    if (tickImage == nullptr)
    {
        return;
    }
    tickImage->gameObject().SetActive(done);
    if (targetText != nullptr)
    {
        targetText->gameObject().SetActive(!done);
    }
}

void ColorTargetItem::SetSymbol(std::string_view sprite, bool shown)
{
    if (symbolImage == nullptr)
    {
        return;
    }
    symbolImage->SetSprite(std::string(sprite));
    symbolImage->gameObject().SetActive(shown && !sprite.empty());
}

void ColorTargetItem::UpdateTarget(std::int32_t target)
{
    if (targetText != nullptr)
    {
        targetText->SetText(std::to_string(std::max(target, 0)));
    }
    ShowDone(target <= 0);
}

} // namespace UISystem
