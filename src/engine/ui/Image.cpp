/*
 * Draws a sprite by filling in one command per Collect: the local rectangle, optionally cut to a
 * square, is transformed to world space and added to the list with colour, fill and corner radius.
 */
#include "engine/ui/Image.h"

#include "engine/render/DrawList.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/detail/WorldScale.h"

#include <algorithm>

namespace Engine
{

void Image::SetFillAmount(float amount)
{
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Collect(DrawList& list) const
{
    const RectTransform& rect = rectTransform();
    const Matrix2D m = rect.LocalToWorld();
    Rect local = rect.LocalRect();
    if (_preserveAspect && !_sprite.empty())
    {
        // Sprites are square: fit the largest centred square.
        const float side = std::min(local.width, local.height);
        // A 200 by 100 rectangle becomes a 100 by 100 square, inset by 50 on the left and right.
        local = Rect{local.Center().x - side * 0.5f, local.Center().y - side * 0.5f, side, side};
    }
    DrawCommand command;
    command.kind = DrawCommand::Kind::Sprite;
    command.corners[0] = m.TransformPoint({local.x, local.y});
    command.corners[1] = m.TransformPoint({local.x, local.y + local.height});
    command.corners[2] = m.TransformPoint({local.x + local.width, local.y + local.height});
    command.corners[3] = m.TransformPoint({local.x + local.width, local.y});
    command.color = color();
    // The command points at this image's own string, so the image must outlive the command's use.
    command.sprite = &_sprite;
    command.fillAmount = _fillAmount;
    command.cornerRadius = _cornerRadius * detail::WorldScale(m);
    list.Add(command);
}

} // namespace Engine
