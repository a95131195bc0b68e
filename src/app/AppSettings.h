#pragma once
// The application root's tuning from data/Game.json: the frame rate, the store page link that share and
// rate hand out, and the testing switch.
//
//   const Model::AppSettings app = Model::AppSettings::Read(file);   // file: a Model::SettingsFile

#include <cstdint>
#include <string>

namespace Model
{

class SettingsFile;

class AppSettings
{
public:
    std::int32_t targetFrameRate = 120;
    std::string storeLink = "https://play.google.com/store/apps/details?id=com.linkfall.game";
    /** shows the test level picker at start-up */
    bool isTesting = false;

    /** the application root's keys of a settings file */
    static AppSettings Read(const SettingsFile& file);
};

} // namespace Model
