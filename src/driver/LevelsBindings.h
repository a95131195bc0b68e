#pragma once
#include <memory>

namespace Driver
{

class GameLookup;
class ScriptDriver;

/** the level's state fields: level, levelsCount, and from the mode's record mode, moves, target,
 *  collected, timeLeft and colorTargets (null where the level's mode has no such counter) */
void RegisterLevelsBindings(ScriptDriver& driver, const std::shared_ptr<GameLookup>& game);

} // namespace Driver
