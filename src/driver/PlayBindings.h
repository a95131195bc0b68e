#pragma once
#include <memory>

namespace Driver
{

class GameLookup;
class ScriptDriver;

/** the gameplay controller's state fields: bombs, inLevelEnd and tutorialIndex */
void RegisterPlayBindings(ScriptDriver& driver, const std::shared_ptr<GameLookup>& game);

} // namespace Driver
