#pragma once
// A button of the bottom bar that a lesson keeps from the player: it stays where it is, its plate and icon
// dimmed and a padlock on it, and takes no touch, so the bar looks the same all through the lesson.
// Unlocked, the button's own colours come back.
//
//   auto& look = button.gameObject().AddComponent<UISystem::LockedLook>(
//       UISystem::LockedLook::Parts{button, plate, icon, padlock});
//   look.SetLocked(true);

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine
{
class Button;
class GameObject;
class Image;
} // namespace Engine

namespace UISystem
{

class LockedLook final : public Engine::Component
{
public:
    /** the plate and icon of a locked button: the colours of a settings switch that is off */
    static constexpr Engine::Color kPlateColor = Engine::Color::Rgb(72, 66, 98);
    static constexpr Engine::Color kIconColor = Engine::Color::Rgb(150, 144, 172);

    /** the button's widgets, made by the screen's template before the look */
    struct Parts
    {
        Engine::Button& button;
        Engine::Image& plate;
        Engine::Image& icon;
        /** shown only while locked; built inactive */
        Engine::GameObject& padlock;
    };

    LockedLook(Engine::GameObject& gameObject, Parts parts);

    const Parts& parts() const { return _parts; }

    /** dims the button and shows the padlock, or gives the button its colours back; the button takes touches
     *  only while unlocked; locking twice keeps the colours of before the first */
    void SetLocked(bool locked);
    bool isLocked() const { return _locked; }

private:
    Parts _parts;
    bool _locked = false;
    // Taken when the button locks.
    Engine::Color _plateColor;
    Engine::Color _iconColor;
};

} // namespace UISystem
