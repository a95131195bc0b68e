#include "driver/GameBindings.h"

#include "app/GameManager.h"
#include "driver/AdsBindings.h"
#include "driver/BoardBindings.h"
#include "driver/GameLookup.h"
#include "driver/InputBindings.h"
#include "driver/LevelsBindings.h"
#include "driver/LocalizationBindings.h"
#include "driver/PlayBindings.h"
#include "driver/ScriptDriver.h"
#include "driver/ServicesBindings.h"
#include "driver/UiBindings.h"

#include <memory>

namespace Driver
{

void RegisterGameBindings(ScriptDriver& driver, const LaunchOptions& /*options*/, LanguageSetter setLanguage)
{
    // Each subsystem registers from its own <Subsystem>Bindings.cpp; add its call here. `state` prints
    // the fields in the driver's fixed order, whatever the order they are registered in.
    RegisterLifecycleBindings(driver, std::move(setLanguage));
    RegisterBoardBindings(driver);
    RegisterInputBindings(driver);
    auto game = std::make_shared<GameLookup>(driver.runtime());
    RegisterLevelsBindings(driver, game);
    RegisterPlayBindings(driver, game);
    // After the board's: the bomb control becomes the game screen's button, as a player presses it.
    RegisterUiBindings(driver, game);
    RegisterServicesBindings(driver, game);
    RegisterLocalizationBindings(driver, game);
    // The scene is built before the driver starts; its ad service lives as long as the root.
    if (auto* root = game->Root(); root != nullptr && root->adManager() != nullptr)
    {
        RegisterAdsBindings(driver, *root->adManager());
    }
}

} // namespace Driver
