#pragma once
// The script driver's keyboard: `key NAME` queues the key on the engine's input, as the window's back
// end does for a key press, and runs one frame so the game sees it.
//
//   Driver::RegisterInputBindings(driver);
//   // script: key b

#include "engine/input/Input.h"

#include <optional>
#include <string_view>

namespace Driver
{

class ScriptDriver;

/** the key of a script name (b, m, escape, f11, f12, backspace, enter; any letter case), or nothing */
std::optional<Engine::Key> KeyByName(std::string_view name);
/** adds `key NAME`: one key press through the engine's input, then one frame */
void RegisterInputBindings(ScriptDriver& driver);

} // namespace Driver
