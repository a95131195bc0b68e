/*
 * Lets a script press the interface's buttons, simulate safe-area insets and read which views and
 * popups are open. The controls find their popup through GameLookup at the moment of the click,
 * and the ones registered here go through Press, so a button the player could not use fails the
 * command. Nothing about the screens is kept between clicks, which is why popups may open and
 * close freely after registration.
 */
#include "driver/UiBindings.h"

#include "driver/GameLookup.h"
#include "driver/GameViewBindings.h"
#include "driver/QAPopUpBindings.h"
#include "driver/SafeAreaOption.h"
#include "driver/ScriptDriver.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/BasePresenter.h"
#include "ui/GameCompletePopUp.h"
#include "ui/RewardsPopUp.h"
#include "ui/UIManager.h"

#include <string>
#include <string_view>

namespace Driver
{

namespace
{

constexpr const char* kCloseButtonName = "CloseButton";
// Controls `collect 1` .. `collect N`; the scene decides how many of them have a button.
constexpr std::size_t kRewardControls = 12;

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

// Searches depth first, the object itself before its children, and returns the first Button whose
// object has exactly this name. An object with the right name but no Button does not end the
// search: its children and the later siblings are still tried. Null means the whole subtree has
// none, which Press accepts.
Engine::Button* FindButton(const Engine::GameObject& object, std::string_view name)
{
    if (object.name() == name)
    {
        if (auto* button = object.GetComponent<Engine::Button>())
        {
            return button;
        }
    }
    for (const auto& child : object.children())
    {
        if (auto* button = FindButton(*child, name))
        {
            return button;
        }
    }
    return nullptr;
}

// Gives the json side of the conditionals below. An empty list becomes [], so a script can tell
// "nothing open" from null, which means there is no UI manager.
nlohmann::json Names(const std::vector<std::string>& names)
{
    return names;
}

void RegisterPopUpControls(ScriptDriver& driver, const std::shared_ptr<GameLookup>& game)
{
    using CompleteButton = Engine::Button* UISystem::GameCompletePopUp::*;
    // Takes a pointer to one of the popup's button fields and returns its control. The field is
    // read only at the click, after the null check, so the button always belongs to the popup
    // shown then.
    const auto completeControl = [game](CompleteButton member)
    {
        return [game, member]
        {
            auto* popUp = game->GameComplete();
            return popUp != nullptr && Press(popUp->*member);
        };
    };
    driver.RegisterControl("gc-replay", completeControl(&UISystem::GameCompletePopUp::m_ReplayButton));
    driver.RegisterControl("gc-rate", completeControl(&UISystem::GameCompletePopUp::m_RateButton));
    driver.RegisterControl("gc-share", completeControl(&UISystem::GameCompletePopUp::m_ShareButton));
    for (std::size_t n = 1; n <= kRewardControls; ++n)
    {
        // Numbered from 1 like the buttons on screen.
        driver.RegisterControl("collect " + std::to_string(n),
                               [game, n]
                               {
                                   auto* popUp = game->Rewards();
                                   // The size check must come before the indexing, since the popup
                                   // may have fewer buttons than there are controls. With 9
                                   // buttons, `collect 9` presses index 8, while `collect 10`
                                   // stops at the check and returns false.
                                   return popUp != nullptr && n <= popUp->collectButtons().size() &&
                                          Press(&popUp->collectButtons()[n - 1].Button());
                               });
    }
    driver.RegisterControl("close",
                           [game]
                           {
                               auto* popUp = game->TopPopUp();
                               // The search starts at the popup's own object, so a close button
                               // elsewhere in the scene is not pressed. A popup without one makes
                               // the control return false.
                               return popUp != nullptr &&
                                      Press(FindButton(popUp->gameObject(), kCloseButtonName));
                           });
}

} // namespace

// Call this after any registration whose control the game screen should take over, because a later
// control of the same name replaces the earlier one. The driver is captured by reference in a
// handler it stores itself.
void RegisterUiBindings(ScriptDriver& driver, const std::shared_ptr<GameLookup>& game)
{
    // The screen's buttons lie under its object, so a hidden screen has none to press.
    RegisterGameViewBindings(driver, [game] { return game->View(); });
    RegisterPopUpControls(driver, game);
    RegisterQAPopUpBindings(driver, [game] { return game->Picker(); });
    // The open screens are fitted again at once, as when a phone turns or the window changes.
    driver.RegisterCommand("safearea",
                           [&driver](const std::vector<std::string>& args, std::string& error)
                           {
                               const auto insets = SafeAreaOption::Parse(args, error);
                               if (!insets)
                               {
                                   // Parse has already put the reason in error; the example is
                                   // appended to that text.
                                   error += ", e.g. safearea 88 60 0 0";
                                   return false;
                               }
                               driver.runtime().screen().SimulateInsets(*insets);
                               return true;
                           });
    driver.RegisterField("views",
                         [game]() -> nlohmann::json
                         {
                             auto* ui = game->Ui();
                             return ui != nullptr ? Names(ui->viewController().OpenedTypeNames()) : nullptr;
                         });
    driver.RegisterField("popups",
                         [game]() -> nlohmann::json
                         {
                             auto* ui = game->Ui();
                             return ui != nullptr ? Names(ui->popUpsController().OpenedTypeNames()) : nullptr;
                         });
}

} // namespace Driver
