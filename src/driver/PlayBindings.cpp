/*
 * Answers three state fields from the gameplay controller, which each lambda asks the shared
 * GameLookup for whenever a state line is built, so a controller that has come or gone since the
 * last one is noticed.
 */
#include "driver/PlayBindings.h"

#include "driver/GameLookup.h"
#include "driver/ScriptDriver.h"
#include "play/GameplayController.h"

namespace Driver
{

void RegisterPlayBindings(ScriptDriver& driver, const std::shared_ptr<GameLookup>& game)
{
    // The three fields follow one pattern: a null controller gives JSON null, which a script can
    // tell from a real 0 or false. The explicit json lets the value and nullptr share the
    // conditional's type.
    driver.RegisterField("bombs",
                         [game]() -> nlohmann::json
                         {
                             auto* gameplay = game->Gameplay();
                             return gameplay != nullptr ? nlohmann::json(gameplay->CurrentBombsCount())
                                                        : nullptr;
                         });
    driver.RegisterField("inLevelEnd",
                         [game]() -> nlohmann::json
                         {
                             auto* gameplay = game->Gameplay();
                             return gameplay != nullptr ? nlohmann::json(gameplay->isInLevelEndMode())
                                                        : nullptr;
                         });
    driver.RegisterField("tutorialIndex",
                         [game]() -> nlohmann::json
                         {
                             auto* gameplay = game->Gameplay();
                             return gameplay != nullptr ? nlohmann::json(gameplay->TutorialIndex()) : nullptr;
                         });
}

} // namespace Driver
