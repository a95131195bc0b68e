#pragma once

namespace Engine
{
class Button;
class GameObject;
} // namespace Engine

namespace UISystem
{

/** One reward of the series in the rewards popup: its button and three looks, of which one or two show. */
class RewardButton
{
public:
    Engine::Button* button = nullptr;
    Engine::GameObject* active = nullptr;
    Engine::GameObject* inactive = nullptr;
    Engine::GameObject* collected = nullptr;

    /** the clickable button; null when the template has none */
    Engine::Button* Button() const { return button; }
    /** shows the active look, or the inactive one when false; hides the collected one */
    void SetActive(bool isActive) const;
    /** shows only the collected look */
    void SetCollected() const;
};

} // namespace UISystem
