#pragma once
// An on/off switch; a click flips it. Its graphic (a checkmark or "on" image) is shown while on.

#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace Engine
{

class GameObject;

class Toggle final : public Component, public IPointerClickHandler
{
public:
    using Component::Component;

    Event<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    /** sets the state and raises onValueChanged when it changed */
    void SetIsOn(bool on);
    /** sets the state and shows it without raising onValueChanged */
    void SetIsOnWithoutNotify(bool on);
    /** shown while on, hidden while off */
    void SetGraphic(GameObject* graphic);
    /** shown while off, hidden while on */
    void SetOffGraphic(GameObject* graphic);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }

    /** a click flips the state while interactable and active */
    void OnPointerClick(const PointerEventData& data) override;

private:
    void Refresh();
    bool _isOn = true;
    bool _interactable = true;
    GameObject* _graphic = nullptr;
    GameObject* _offGraphic = nullptr;
};

} // namespace Engine
