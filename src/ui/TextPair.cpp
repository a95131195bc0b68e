#include "ui/TextPair.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

namespace UISystem
{

namespace
{

/** the share of the free width of its box a text leaves on its left: 0 for left-aligned, 1 for right */
float LeftShare(Engine::TextAlignment alignment)
{
    switch (alignment)
    {
    case Engine::TextAlignment::TopLeft:
    case Engine::TextAlignment::Left:
    case Engine::TextAlignment::BottomLeft:
        return 0.0f;
    case Engine::TextAlignment::TopRight:
    case Engine::TextAlignment::Right:
    case Engine::TextAlignment::BottomRight:
        return 1.0f;
    default:
        return 0.5f;
    }
}

/** the anchored x that puts the first letter of a text that wide at left */
void StartAt(Engine::Text& text, float width, float left)
{
    Engine::RectTransform& rect = text.rectTransform();
    const float box = rect.Size().x;
    const float free = box - width;
    const float x = left + box * rect.pivot().x - free * LeftShare(text.alignment());
    rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
}

} // namespace

void TextPair::Center(Engine::Text& first, Engine::Text& second)
{
    const float firstWidth = first.PreferredWidth();
    const float secondWidth = second.PreferredWidth();
    const float left = -(firstWidth + kGap + secondWidth) * 0.5f;
    StartAt(first, firstWidth, left);
    StartAt(second, secondWidth, left + firstWidth + kGap);
}

} // namespace UISystem
