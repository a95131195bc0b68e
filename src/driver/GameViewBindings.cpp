#include "driver/GameViewBindings.h"

#include "driver/ScriptDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/GameView.h"
#include "ui/SettingsSubView.h"

#include <functional>

namespace Driver
{

namespace
{

/** presses the button as a finger would; false when it is missing, hidden or switched off */
bool Press(Engine::Button* button)
{
    if (button == nullptr || !button->isActiveAndEnabled() || !button->interactable())
    {
        return false;
    }
    button->Click();
    return true;
}

} // namespace

void RegisterGameViewBindings(ScriptDriver& driver, UISystem::GameView& view)
{
    // The buttons are read at each click: the screen wires them when it is built, not when bound.
    UISystem::GameView* screen = &view;
    const auto settingsButton = [screen](Engine::Button* UISystem::SettingsSubView::*member) {
        return [screen, member] {
            return screen->m_SettingsView != nullptr && Press(screen->m_SettingsView->*member);
        };
    };
    driver.RegisterControl("bomb", [screen] { return Press(screen->m_BombButton); });
    driver.RegisterControl("replay", [screen] { return Press(screen->m_ReplayButton); });
    driver.RegisterControl("rewards", [screen] { return Press(screen->m_ShowRewardsButton); });
    driver.RegisterControl("settings", settingsButton(&UISystem::SettingsSubView::m_ShowSettingsButton));
    driver.RegisterControl("music", settingsButton(&UISystem::SettingsSubView::m_MusicButton));
    driver.RegisterControl("sounds", settingsButton(&UISystem::SettingsSubView::m_SoundsButton));
    driver.RegisterControl("notifications", settingsButton(&UISystem::SettingsSubView::m_NotificationsButton));
    driver.RegisterControl("share", settingsButton(&UISystem::SettingsSubView::m_ShareButton));
}

} // namespace Driver
