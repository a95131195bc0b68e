#include "driver/AdsBindings.h"

#include "ads/AdManager.h"
#include "ads/AdSettings.h"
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
    if (!Model::AdSettings::IsSimulatedAdResult(mode))
    {
        return std::nullopt;
    }
    return mode;
}

// `ads MODE` sets both networks; `ads admob=MODE yandex=MODE` sets them apart, and one named alone keeps
// the other's answer.
bool SetAdsMode(Model::AdSettings& settings, const std::vector<std::string>& args, std::string& error)
{
    if (args.size() == 1 && Model::AdSettings::IsSimulatedAdResult(args[0]))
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
        error = "needs a mode for both networks or admob=MODE and/or yandex=MODE, with MODE one of " +
                Model::AdSettings::SimulatedAdResultNames() +
                ", e.g. ads nofill or ads admob=hang yandex=reward";
        return false;
    }
    // Each network gets its own answer, the one named or the one it had.
    settings.simulatedAdMobResult = adMob ? *adMob : settings.AdMobAdResult();
    settings.simulatedYandexResult = yandex ? *yandex : settings.YandexAdResult();
    return true;
}

} // namespace

void RegisterAdsBindings(ScriptDriver& driver, Services::AdManager& ads)
{
    driver.RegisterCommand("ads", [&ads](const std::vector<std::string>& args, std::string& error)
                           { return SetAdsMode(ads.settings(), args, error); });
}

} // namespace Driver
