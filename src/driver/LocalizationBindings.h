#pragma once
#include <memory>

namespace Driver
{

class GameLookup;
class ScriptDriver;

/** the state fields `language` (the English name of the current texts' language) and `texts` (the text of
 *  each localized widget on screen by its key, and the tutorial's instruction by its step's key) */
void RegisterLocalizationBindings(ScriptDriver& driver, const std::shared_ptr<GameLookup>& game);

} // namespace Driver
