#pragma once
#include <memory>

namespace Driver
{

class GameLookup;
class ScriptDriver;

/** the rewards' state fields (rewardIndex, rewardTimer) and the player's switches as the save holds
 *  them (music, sounds, notifications) */
void RegisterServicesBindings(ScriptDriver& driver, const std::shared_ptr<GameLookup>& game);

} // namespace Driver
