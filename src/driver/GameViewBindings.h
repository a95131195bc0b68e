#pragma once
#include <functional>

namespace UISystem
{
class GameView;
}

namespace Driver
{

class ScriptDriver;

/** adds the game screen's controls for `click`: bomb, replay, rewards, settings, music, sounds,
 *  notifications and share; a control that is not on screen fails with an error line */
void RegisterGameViewBindings(ScriptDriver& driver, UISystem::GameView& view);
/** the same for a screen that may not exist yet: findView is asked at each click; null fails the click */
void RegisterGameViewBindings(ScriptDriver& driver, const std::function<UISystem::GameView*()>& findView);

} // namespace Driver
