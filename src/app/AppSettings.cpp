/*
 * Starts from the defaults and lets the file replace three keys, passing 1 and 1000 as frame rate
 * limits.
 */
#include "app/AppSettings.h"

#include "base/SettingsFile.h"

namespace Model
{

AppSettings AppSettings::Read(const SettingsFile& file)
{
    AppSettings settings;
    file.Text("storeLink", settings.storeLink);
    file.Bool("isTesting", settings.isTesting);
    file.Int("targetFrameRate", settings.targetFrameRate, 1, 1000);
    return settings;
}

} // namespace Model
