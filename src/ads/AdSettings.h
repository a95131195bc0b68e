#pragma once
// The ads' tuning from data/Game.json: the rewarded unit ids, how the simulated networks answer and how
// long a request may wait for its video.
//
//   Model::AdSettings ads = Model::AdSettings::Read(file);   // file: a Model::SettingsFile

#include <string>

namespace Model
{

class SettingsFile;

class AdSettings
{
public:
    /** a day: the longest a rewarded request may be set to wait */
    static constexpr double kMaxRewardedAdTimeout = 86400.0;

    std::string AD_MOB_REWARDED_ID = "simulated-admob-rewarded";
    std::string YANDEX_REWARDED_ID = "simulated-yandex-rewarded";
    /** whether the simulated AdMob network reports its start-up as complete */
    bool simulatedAdMobInitialized = true;
    /** how both simulated networks answer a request, unless one has its own answer below: "reward",
     *  "close", "nofill", "showfail", "hang" (never answers) or "closefirst" (closed, then the reward) */
    std::string simulatedAdResult = "reward";
    /** AdMob's own answer; empty follows simulatedAdResult */
    std::string simulatedAdMobResult;
    /** Yandex's own answer; empty follows simulatedAdResult */
    std::string simulatedYandexResult;
    /** seconds a rewarded request may wait for a video to show before it ends as closed */
    double rewardedAdTimeout = 20.0;

    /** how the simulated AdMob network answers the next request */
    const std::string& AdMobAdResult() const
    {
        return simulatedAdMobResult.empty() ? simulatedAdResult : simulatedAdMobResult;
    }
    /** how the simulated Yandex network answers the next request */
    const std::string& YandexAdResult() const
    {
        return simulatedYandexResult.empty() ? simulatedAdResult : simulatedYandexResult;
    }
    /** whether a text names one of the simulated networks' answers */
    static bool IsSimulatedAdResult(const std::string& mode);
    /** the simulated networks' answers as a list for messages: "reward", "close", ... or "closefirst" */
    static std::string SimulatedAdResultNames();

    /** the ads' keys of a settings file */
    static AdSettings Read(const SettingsFile& file);
};

} // namespace Model
