/*
 * Keeps a switch's state and the two objects that picture it in step: a changed state or graphic
 * is stored first, then Refresh shows one object and hides the other.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/GameObject.h"

namespace Engine
{

void Toggle::SetIsOn(bool on)
{
    if (_isOn == on)
    {
        return;
    }
    _isOn = on;
    Refresh();
    // Raised last, so listeners find the new state and graphics in place.
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    _isOn = on;
    Refresh();
}

void Toggle::SetGraphic(GameObject* graphic)
{
    _graphic = graphic;
    Refresh();
}

void Toggle::SetOffGraphic(GameObject* graphic)
{
    _offGraphic = graphic;
    Refresh();
}

void Toggle::OnPointerClick(const PointerEventData& /*data*/)
{
    if (_interactable && isActiveAndEnabled())
    {
        SetIsOn(!_isOn);
    }
}

void Toggle::Refresh()
{
    if (_graphic != nullptr && !_graphic->isDestroyed())
    {
        _graphic->SetActive(_isOn);
    }
    if (_offGraphic != nullptr && !_offGraphic->isDestroyed())
    {
        _offGraphic->SetActive(!_isOn);
    }
}

} // namespace Engine
