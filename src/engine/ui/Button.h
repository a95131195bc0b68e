#pragma once
// A clickable control: raises onClick when pressed and released on it while interactable.
// It needs a Graphic (usually an Image) on the same object or a child to be hit.

#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace Engine
{

class Button final : public Component,
                     public IPointerClickHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler
{
public:
    using Component::Component;

    Event<> onClick;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    /** whether the button is held down right now (drawn slightly smaller) */
    bool isPressed() const { return _pressed; }

    /** raises onClick as a click would, when interactable and active */
    void Click();

    /** a click on the button: Click */
    void OnPointerClick(const PointerEventData& data) override;
    /** held down, only while interactable */
    void OnPointerDown(const PointerEventData& data) override;
    /** released, wherever the pointer is */
    void OnPointerUp(const PointerEventData& data) override;
    /** a hidden button is no longer held */
    void OnDisable() override;

private:
    bool _interactable = true;
    bool _pressed = false;
};

} // namespace Engine
