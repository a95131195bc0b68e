#pragma once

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

} // namespace Driver
