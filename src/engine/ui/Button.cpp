/*
 * Turns pointer events into a held flag and a click event, with disabled or non-interactable
 * buttons raising no click.
 */
#include "engine/ui/Button.h"

namespace Engine
{

void Button::Click()
{
    if (_interactable && isActiveAndEnabled())
    {
        onClick.Raise();
    }
}

void Button::OnPointerClick(const PointerEventData& /*data*/)
{
    Click();
}

void Button::OnPointerDown(const PointerEventData& /*data*/)
{
    _pressed = _interactable;
}

void Button::OnPointerUp(const PointerEventData& /*data*/)
{
    _pressed = false;
}

void Button::OnDisable()
{
    _pressed = false;
}

} // namespace Engine
