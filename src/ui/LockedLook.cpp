/*
 * Switches a button between its own colours and the locked ones, which it swaps in after saving
 * the originals.
 */
#include "ui/LockedLook.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace UISystem
{

LockedLook::LockedLook(Engine::GameObject& gameObject, Parts parts) : Component(gameObject), _parts(parts) {}

void LockedLook::SetLocked(bool locked)
{
    _parts.button.SetInteractable(!locked);
    _parts.padlock.SetActive(locked);
    // A repeated lock must stop here, or the dimmed colours would be saved as the button's own.
    if (locked == _locked)
    {
        return;
    }
    _locked = locked;
    if (locked)
    {
        _plateColor = _parts.plate.color();
        _iconColor = _parts.icon.color();
        _parts.plate.SetColor(kPlateColor);
        _parts.icon.SetColor(kIconColor);
        return;
    }
    _parts.plate.SetColor(_plateColor);
    _parts.icon.SetColor(_iconColor);
}

} // namespace UISystem
