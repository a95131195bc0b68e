#include "driver/AdsBindings.h"

#include "ads/AdManager.h"
#include "app/GameSettings.h"
#include "driver/ScriptDriver.h"

namespace Driver
{

void RegisterAdsBindings(ScriptDriver& driver, Services::AdManager& ads)
{
    driver.RegisterCommand("ads",
                           [&ads](const std::vector<std::string>& args, std::string& error)
                           {
                               if (args.size() != 1 ||
                                   (args[0] != "reward" && args[0] != "close" && args[0] != "nofill"))
                               {
                                   error = "needs reward, close or nofill, e.g. ads nofill";
                                   return false;
                               }
                               ads.settings().simulatedAdResult = args[0];
                               return true;
                           });
}

} // namespace Driver
