/*
 * Starts from the class's default values and passes each field to the settings file's reader under
 * its key.
 */
#include "services/RewardSettings.h"

#include "base/SettingsFile.h"

namespace Model
{

RewardSettings RewardSettings::Read(const SettingsFile& file)
{
    RewardSettings settings;
    file.Seconds("rewardActivationTime", settings.rewardActivationTime);
    file.IntList("rewardPayouts", settings.rewardPayouts);
    return settings;
}

} // namespace Model
