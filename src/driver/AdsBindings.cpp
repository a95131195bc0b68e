#include "driver/AdsBindings.h"

#include "ads/AdManager.h"
#include "app/GameSettings.h"
#include "driver/ScriptDriver.h"

#include <optional>

namespace Driver
{

namespace
{

// The mode of a word "admob=MODE" for the prefix "admob=", when it has that prefix and a known mode.
std::optional<std::string> NetworkMode(const std::string& word, const std::string& prefix)
{
    if (word.rfind(prefix, 0) != 0)
    {
        return std::nullopt;
    }
    std::string mode = word.substr(prefix.size());
    if (!Model::GameSettings::IsSimulatedAdResult(mode))
    {
        return std::nullopt;
    }
    return mode;
}

} // namespace

void RegisterAdsBindings(ScriptDriver& driver, Services::AdManager& ads)
{
    driver.RegisterCommand(
        "ads",
        [&ads](const std::vector<std::string>& args, std::string& error)
        {
            Model::GameSettings& settings = ads.settings();
            const std::string usage = "needs a mode for both networks or admob=MODE and/or yandex=MODE, with "
                                      "MODE one of " +
                                      Model::GameSettings::SimulatedAdResultNames() +
                                      ", e.g. ads nofill or ads admob=hang yandex=reward";
            if (args.size() == 1 && Model::GameSettings::IsSimulatedAdResult(args[0]))
            {
                settings.simulatedAdResult = args[0];
                settings.simulatedAdMobResult.clear();
                settings.simulatedYandexResult.clear();
                return true;
            }
            std::optional<std::string> adMob;
            std::optional<std::string> yandex;
            bool good = !args.empty() && args.size() <= 2;
            for (const std::string& word : args)
            {
                if (auto mode = NetworkMode(word, "admob="); mode && !adMob)
                {
                    adMob = mode;
                }
                else if (auto other = NetworkMode(word, "yandex="); other && !yandex)
                {
                    yandex = other;
                }
                else
                {
                    good = false;
                }
            }
            if (!good)
            {
                error = usage;
                return false;
            }
            // A network not named keeps answering as it did.
            if (adMob)
            {
                settings.simulatedAdMobResult = *adMob;
            }
            else if (settings.simulatedAdMobResult.empty())
            {
                settings.simulatedAdMobResult = settings.simulatedAdResult;
            }
            if (yandex)
            {
                settings.simulatedYandexResult = *yandex;
            }
            else if (settings.simulatedYandexResult.empty())
            {
                settings.simulatedYandexResult = settings.simulatedAdResult;
            }
            return true;
        });
}

} // namespace Driver
