/*
 * Converts the stored points from the parent's space to world space and adds them to the draw list
 * as a single line command.
 */
#include "engine/ui/LineRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/detail/WorldScale.h"

namespace Engine
{

LineRenderer::LineRenderer(GameObject& gameObject) : Graphic(gameObject)
{
    // The chain line is drawn over the balls it links; the pointer must still reach them.
    SetRaycastTarget(false);
}

void LineRenderer::Collect(DrawList& list) const
{
    if (_points.size() < 2)
    {
        return;
    }
    // The object's own transform is not applied to the points; without a parent they count as
    // world coordinates already.
    const RectTransform* parent = rectTransform().parent();
    const Matrix2D m = parent != nullptr ? parent->LocalToWorld() : Matrix2D::Identity();
    // Clearing keeps the capacity, so later calls reuse the buffer.
    _world.clear();
    for (const Vector2& p : _points)
    {
        _world.push_back(m.TransformPoint(p));
    }
    DrawCommand command;
    command.kind = DrawCommand::Kind::Line;
    rectTransform().GetWorldCorners(command.corners);
    command.color = color();
    // The command refers to its points by start and count within the list.
    command.firstPoint = list.AddPoints(_world.data(), static_cast<int>(_world.size()));
    command.pointCount = static_cast<int>(_world.size());
    // Scaled by the same matrix as the points, so thickness follows the parent's scale.
    command.thickness = _thickness * detail::WorldScale(m);
    list.Add(command);
}

} // namespace Engine
