/*
 * Connects the reward progress, the saved switches and the debug overlay to the script driver.
 * Registration only stores lambdas; the objects behind them are looked up through the shared
 * GameLookup each time a field is read or the control is clicked. While an object is absent its
 * fields read null and the control reports false. The lambdas hold their own copies of the shared
 * pointer, so the lookup lives as long as they do.
 */
#include "driver/ServicesBindings.h"

#include "app/GameManager.h"
#include "base/DataSave.h"
#include "driver/GameLookup.h"
#include "driver/ScriptDriver.h"
#include "services/CustomDebugManager.h"
#include "services/RewardTimer.h"

namespace Driver
{

void RegisterServicesBindings(ScriptDriver& driver, const std::shared_ptr<GameLookup>& game)
{
    driver.RegisterField("rewardIndex",
                         [game]() -> nlohmann::json
                         {
                             auto* root = game->Root();
                             // The explicit json gives both branches a common type; nullptr
                             // becomes a JSON null.
                             return root != nullptr ? nlohmann::json(root->RewardIndex()) : nullptr;
                         });
    driver.RegisterField("rewardTimer",
                         [game]() -> nlohmann::json
                         {
                             auto* root = game->Root();
                             const Services::RewardTimer* timer =
                                 root != nullptr ? root->rewardTimer() : nullptr;
                             if (timer == nullptr)
                             {
                                 return nullptr;
                             }
                             // Two pairs that start with a string become a JSON object with the
                             // keys completed and left, not an array.
                             return {{"completed", timer->IsCompleted()}, {"left", timer->TimeDelta()}};
                         });
    // Builds a provider for one switch: the getter comes in as a member pointer and is called on
    // whichever save the lookup returns at that moment.
    const auto setting = [game](bool (Model::DataSave::*flag)() const)
    {
        return [game, flag]() -> nlohmann::json
        {
            const auto* save = game->Save();
            return save != nullptr ? nlohmann::json((save->*flag)()) : nullptr;
        };
    };
    driver.RegisterField("music", setting(&Model::DataSave::IsMusicOn));
    driver.RegisterField("sounds", setting(&Model::DataSave::IsSoundsOn));
    driver.RegisterField("notifications", setting(&Model::DataSave::IsNotificationsOn));
    // As F12 does: the overlay shows or hides its panel.
    driver.RegisterControl("debug",
                           [game]
                           {
                               auto* debug = game->Diagnostics();
                               // Returning false here makes the click fail instead of passing
                               // silently when there is no overlay.
                               if (debug == nullptr)
                               {
                                   return false;
                               }
                               debug->Toggle();
                               return true;
                           });
    driver.RegisterField("debugShown",
                         [game]() -> nlohmann::json
                         {
                             const auto* debug = game->Diagnostics();
                             return debug != nullptr ? nlohmann::json(debug->shown()) : nullptr;
                         });
}

} // namespace Driver
