#pragma once
#include <memory>

namespace Driver
{

class GameLookup;
class ScriptDriver;

/** the presenters' controls for `click` (the game screen and its settings strip, the game-complete
 *  popup, `collect N` on the rewards popup, `close` on the top popup) and the views and popups fields;
 *  the game screen's bomb control replaces one registered before */
void RegisterUiBindings(ScriptDriver& driver, const std::shared_ptr<GameLookup>& game);

} // namespace Driver
