#pragma once
#include <functional>

namespace UISystem
{
class QAPopUp;
}

namespace Driver
{

class ScriptDriver;

/** adds the test level picker's controls for `click`: `qa-mode` flips its test mode switch, `qa-play N`
 *  types N into its level field and presses play. findPicker is asked at each click; null (the picker is
 *  not the top popup) or a hidden control fails the click */
void RegisterQAPopUpBindings(ScriptDriver& driver, const std::function<UISystem::QAPopUp*()>& findPicker);

} // namespace Driver
