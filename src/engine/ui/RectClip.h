#pragma once
// Keeps the drawing of its object and everything under it inside the object's rectangle, as a
// window with the scene behind it: a ball sliding in from above the board shows only once it is
// past the board's edge. A rotated rectangle clips to the upright box around it.
//
//   boardLayer.AddComponent<Engine::RectClip>();   // the layer's rectangle is the window

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace Engine
{

class RectClip final : public Component
{
public:
    using Component::Component;

    /** the object's rectangle in world space, as the upright box around its corners */
    Rect WorldRect() const;

    const RectClip* AsClip() const override { return this; }
};

} // namespace Engine
