#pragma once
// A thick polyline with round joins. Its points are in the local space of its object's parent
// rectangle. Disabled (SetEnabled(false)) it is not drawn. It never catches the pointer
// (raycastTarget starts off), so the balls under the chain stay reachable.

#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace Engine
{

class LineRenderer final : public Graphic
{
public:
    explicit LineRenderer(GameObject& gameObject);

    const std::vector<Vector2>& points() const { return _points; }
    void SetPoints(std::vector<Vector2> points) { _points = std::move(points); }
    /** in canvas units */
    float thickness() const { return _thickness; }
    void SetThickness(float t) { _thickness = t; }

    /** adds one line command in world space; fewer than two points add nothing */
    void Collect(DrawList& list) const override;

private:
    std::vector<Vector2> _points;
    float _thickness = 28.0f;
    mutable std::vector<Vector2> _world; // the points in world space, kept so a frame allocates nothing
};

} // namespace Engine
