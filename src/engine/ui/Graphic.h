#pragma once
// Base of the widgets that draw: a colour and whether the pointer can hit it.

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine
{

class DrawList;

class Graphic : public Component
{
public:
    using Component::Component;

    Color color() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float alpha() const { return _color.a; }
    /** changes only the alpha, keeping the other channels */
    void SetAlpha(float alpha) { _color.a = alpha; }

    /** whether pointer events stop at this widget (the topmost hit gets them) */
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    /** adds this widget's drawing to the list, in world space */
    virtual void Collect(DrawList& list) const = 0;

    const Graphic* AsGraphic() const final { return this; }

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
};

} // namespace Engine
