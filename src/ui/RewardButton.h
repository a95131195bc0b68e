#pragma once

namespace Engine
{
class Button;
class GameObject;
} // namespace Engine

namespace UISystem
{

/**
 * One reward of the series in the rewards popup: its button and three looks, of which one shows. The
 * one to take is ready (its look shown and the button pulsing), one not offered yet is locked, one
 * taken is ticked off.
 */
class RewardButton
{
public:
    /** the looks are children of the button's face */
    RewardButton(Engine::Button& button, Engine::GameObject& active, Engine::GameObject& inactive,
                 Engine::GameObject& collected);

    /** the clickable button */
    Engine::Button& Button() const { return *_button; }
    Engine::GameObject& active() const { return *_active; }
    Engine::GameObject& inactive() const { return *_inactive; }
    Engine::GameObject& collected() const { return *_collected; }
    /** whether the button pulses as the one to take */
    bool isPulsing() const;

    /** shows the active look and pulses, or shows the inactive one when false; hides the collected one */
    void SetActive(bool isActive) const;
    /** shows only the collected look */
    void SetCollected() const;
    /** the button rests at its own size; the looks stay as they are */
    void StopPulse() const;

private:
    void StartPulse() const;

    // Never null: set from references, kept as pointers so a popup can hold its buttons in a vector.
    Engine::Button* _button;
    Engine::GameObject* _active;
    Engine::GameObject* _inactive;
    Engine::GameObject* _collected;
};

} // namespace UISystem
