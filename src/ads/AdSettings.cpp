/*
 * Builds the ad settings from a settings file, starting from the defaults the class declares. The
 * simulated answers and the time limit are checked here: an accepted value replaces its default,
 * while a rejected one is passed to file.Bad and leaves the field as it was. One table of answer
 * names serves both the check and the text of the complaint, so the two cannot drift apart.
 */
#include "ads/AdSettings.h"

#include "base/SettingsFile.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Model
{

namespace
{

constexpr const char* kSimulatedAdResults[] = {"reward", "close", "nofill", "showfail", "hang", "closefirst"};

} // namespace

bool AdSettings::IsSimulatedAdResult(const std::string& mode)
{
    return std::find(std::begin(kSimulatedAdResults), std::end(kSimulatedAdResults), mode) !=
           std::end(kSimulatedAdResults);
}

std::string AdSettings::SimulatedAdResultNames()
{
    std::string names;
    const std::size_t count = std::size(kSimulatedAdResults);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i > 0)
        {
            // With six names, i = 5 makes i + 1 equal count, so " or " comes before "closefirst"
            // and the earlier gaps get commas.
            names += i + 1 == count ? " or " : ", ";
        }
        names += std::string("\"") + kSimulatedAdResults[i] + "\"";
    }
    return names;
}

AdSettings AdSettings::Read(const SettingsFile& file)
{
    AdSettings settings;
    file.Text("AD_MOB_REWARDED_ID", settings.AD_MOB_REWARDED_ID);
    file.Text("YANDEX_REWARDED_ID", settings.YANDEX_REWARDED_ID);
    file.Bool("simulatedAdMobInitialized", settings.simulatedAdMobInitialized);
    for (const auto& [key, field] :
         {std::pair<const char*, std::string*>{"simulatedAdResult", &settings.simulatedAdResult},
          {"simulatedAdMobResult", &settings.simulatedAdMobResult},
          {"simulatedYandexResult", &settings.simulatedYandexResult}})
    {
        if (const SettingsFile::Json* result = file.Find(key))
        {
            // A value that is not a string becomes empty text, which is not in the table, so it
            // ends in Bad just as an unknown word does.
            const std::string value = result->is_string() ? result->get<std::string>() : std::string();
            if (IsSimulatedAdResult(value))
            {
                *field = value;
            }
            else
            {
                file.Bad(key, SimulatedAdResultNames());
            }
        }
    }
    // Exactly 86400 is accepted; 0 and 86401 are refused, and the default of 20 seconds stays.
    if (const SettingsFile::Json* timeout = file.Find("rewardedAdTimeout"))
    {
        // No time at all would end a request before any network could answer.
        if (timeout->is_number() && timeout->get<double>() > 0.0 &&
            timeout->get<double>() <= kMaxRewardedAdTimeout)
        {
            settings.rewardedAdTimeout = timeout->get<double>();
        }
        else
        {
            file.Bad("rewardedAdTimeout", "a number of seconds above 0 and at most 86400");
        }
    }
    return settings;
}

} // namespace Model
