#include "ui/RewardButton.h"

#include "engine/scene/GameObject.h"

namespace UISystem
{

namespace
{

void Show(Engine::GameObject* look, bool shown)
{
    if (look != nullptr)
    {
        look->SetActive(shown);
    }
}

} // namespace

void RewardButton::SetActive(bool isActive) const
{
    Show(active, isActive);
    Show(inactive, !isActive);
    Show(collected, false);
}

void RewardButton::SetCollected() const
{
    Show(active, false);
    Show(inactive, false);
    Show(collected, true);
}

} // namespace UISystem
