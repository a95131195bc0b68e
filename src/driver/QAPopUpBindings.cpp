/*
 * Gives scripts two controls on the test level picker. Each handler asks findPicker for the popup
 * at the moment of the click and keeps no pointer between clicks, as the popup may have closed
 * meanwhile. It then checks that the widgets could be used by a player and acts through their own
 * methods, so the game reacts as it does to real input. Returning false makes the driver report
 * the control as not shown.
 */
#include "driver/QAPopUpBindings.h"

#include "driver/ScriptDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "ui/QAPopUp.h"

#include <string>

namespace Driver
{

void RegisterQAPopUpBindings(ScriptDriver& driver, const std::function<UISystem::QAPopUp*()>& findPicker)
{
    driver.RegisterControl("qa-mode",
                           [findPicker]
                           {
                               UISystem::QAPopUp* picker = findPicker();
                               if (picker == nullptr)
                               {
                                   return false;
                               }
                               Engine::Toggle& toggle = picker->parts().m_QAModeToggle;
                               // A switch that is visible but not interactable is refused too,
                               // since a player could not flip it either.
                               if (!toggle.isActiveAndEnabled() || !toggle.interactable())
                               {
                                   return false;
                               }
                               // Flips the present value, so two clicks restore it; a script that
                               // needs a certain state must know the one before.
                               toggle.SetIsOn(!toggle.isOn());
                               return true;
                           });
    // Registered as an argument control: `click qa-play 12` arrives here with typed set to "12".
    // The text is not checked here, so what counts as a level number is left to the field and the
    // popup.
    driver.RegisterArgumentControl("qa-play",
                                   [findPicker](const std::string& typed)
                                   {
                                       UISystem::QAPopUp* picker = findPicker();
                                       if (picker == nullptr)
                                       {
                                           return false;
                                       }
                                       Engine::InputField* field = &picker->parts().m_LvlInputField;
                                       Engine::Button* play = &picker->parts().m_PlayLvlButton;
                                       // Both widgets are checked before either is touched, so a
                                       // refused click leaves the field's text as it was.
                                       if (!field->isActiveAndEnabled() || !play->isActiveAndEnabled() ||
                                           !play->interactable())
                                       {
                                           return false;
                                       }
                                       // As a finger would: a tap on the field selects its text, the typing
                                       // replaces it, play ends the edit.
                                       field->Focus();
                                       field->TypeText(typed);
                                       field->Unfocus();
                                       // Comes after Unfocus, so the edit has ended by the time
                                       // the button's handler runs.
                                       play->Click();
                                       return true;
                                   });
}

} // namespace Driver
