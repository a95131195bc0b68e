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
    RegisterGameViewBindings(driver, [screen = &view] { return screen; });
}

void RegisterGameViewBindings(ScriptDriver& driver, const std::function<UISystem::GameView*()>& findView)
{
    using Member = Engine::Button* UISystem::GameView::*;
    using SettingsMember = Engine::Button* UISystem::SettingsSubView::*;
    // The buttons are read at each click: the screen is made by the view stack at its first show.
    const auto screenButton = [findView](Member member)
    {
        return [findView, member]
        {
            UISystem::GameView* screen = findView();
            return screen != nullptr && Press(screen->*member);
        };
    };
    const auto settingsButton = [findView](SettingsMember member)
    {
        return [findView, member]
        {
            UISystem::GameView* screen = findView();
            return screen != nullptr && screen->m_SettingsView != nullptr &&
                   Press(screen->m_SettingsView->*member);
        };
    };
    driver.RegisterControl("bomb", screenButton(&UISystem::GameView::m_BombButton));
    driver.RegisterControl("replay", screenButton(&UISystem::GameView::m_ReplayButton));
    driver.RegisterControl("rewards", screenButton(&UISystem::GameView::m_ShowRewardsButton));
    driver.RegisterControl("settings", settingsButton(&UISystem::SettingsSubView::m_ShowSettingsButton));
    driver.RegisterControl("music", settingsButton(&UISystem::SettingsSubView::m_MusicButton));
    driver.RegisterControl("sounds", settingsButton(&UISystem::SettingsSubView::m_SoundsButton));
    driver.RegisterControl("notifications",
                           settingsButton(&UISystem::SettingsSubView::m_NotificationsButton));
    driver.RegisterControl("symbols", settingsButton(&UISystem::SettingsSubView::m_SymbolsButton));
    driver.RegisterControl("share", settingsButton(&UISystem::SettingsSubView::m_ShareButton));
}

} // namespace Driver
