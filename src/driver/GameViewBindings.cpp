/*
 * Registers the game screen's buttons as named driver controls. Each control is a closure that,
 * when clicked, asks findView for the screen, picks one button from its parts and hands it to
 * Press. The result tells the driver whether the click took place, and a missing screen counts as
 * a failed click.
 */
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

/** presses the button as a finger would; false when it is hidden or switched off */
bool Press(Engine::Button& button)
{
    // Click is called directly, so these conditions have to be tested here first; otherwise a
    // script could press a button that a player cannot.
    if (!button.isActiveAndEnabled() || !button.interactable())
    {
        return false;
    }
    button.Click();
    return true;
}

} // namespace

void RegisterGameViewBindings(ScriptDriver& driver, UISystem::GameView& view)
{
    // The address of the view is stored in the controls, so the view has to live as long as they
    // can be clicked.
    RegisterGameViewBindings(driver, [screen = &view] { return screen; });
}

void RegisterGameViewBindings(ScriptDriver& driver, const std::function<UISystem::GameView*()>& findView)
{
    using ScreenParts = UISystem::GameView::Parts;
    using StripParts = UISystem::SettingsSubView::Parts;
    // The buttons are read at each click: the screen is made by the view stack at its first show.
    const auto screenButton = [findView](Engine::Button& (*pick)(const ScreenParts&))
    {
        // findView is captured by value because the closure is stored and runs after this function
        // has returned; a reference would dangle. pick is a plain function pointer, which the
        // capture-free lambdas below convert to.
        return [findView, pick]
        {
            UISystem::GameView* screen = findView();
            // The null test comes first, so parts() is never called on a missing screen.
            return screen != nullptr && Press(pick(screen->parts()));
        };
    };
    // The same for buttons that sit one level deeper, in the parts of the settings strip.
    const auto settingsButton = [findView](Engine::Button& (*pick)(const StripParts&))
    {
        return [findView, pick]
        {
            UISystem::GameView* screen = findView();
            return screen != nullptr && Press(pick(screen->parts().m_SettingsView.parts()));
        };
    };
    // The lambdas spell out Engine::Button& as their return type; without it they would return by
    // value instead of referring to the button on screen.
    driver.RegisterControl(
        "bomb", screenButton([](const ScreenParts& p) -> Engine::Button& { return p.m_BombButton; }));
    driver.RegisterControl(
        "replay", screenButton([](const ScreenParts& p) -> Engine::Button& { return p.m_ReplayButton; }));
    driver.RegisterControl("rewards", screenButton([](const ScreenParts& p) -> Engine::Button&
                                                   { return p.m_ShowRewardsButton; }));
    driver.RegisterControl("settings", settingsButton([](const StripParts& p) -> Engine::Button&
                                                      { return p.m_ShowSettingsButton; }));
    driver.RegisterControl(
        "music", settingsButton([](const StripParts& p) -> Engine::Button& { return p.m_MusicButton; }));
    driver.RegisterControl(
        "sounds", settingsButton([](const StripParts& p) -> Engine::Button& { return p.m_SoundsButton; }));
    driver.RegisterControl("notifications", settingsButton([](const StripParts& p) -> Engine::Button&
                                                           { return p.m_NotificationsButton; }));
    driver.RegisterControl(
        "symbols", settingsButton([](const StripParts& p) -> Engine::Button& { return p.m_SymbolsButton; }));
    driver.RegisterControl(
        "share", settingsButton([](const StripParts& p) -> Engine::Button& { return p.m_ShareButton; }));
}

} // namespace Driver
