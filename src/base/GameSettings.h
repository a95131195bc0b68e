#pragma once
// The game's tuning from data/Game.json: board size, pool, hint delays, reward countdown and payouts,
// store link, ad unit ids, the simulated ad networks, the testing switch and the frame rate.
//
//   Model::GameSettings settings = Model::GameSettings::Load(runtime.files().dataPath() / "Game.json");
//
// Every key is optional: a missing key keeps its default, a bad value is reported with an error line
// naming the file and the key, and the default is used instead.

#include "base/PoolType.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Model
{

class GameSettings
{
public:
    static constexpr std::int32_t kMinBoardSize = 3;
    static constexpr std::int32_t kMaxBoardSize = 10;
    /** a day: the longest a rewarded request may be set to wait */
    static constexpr double kMaxRewardedAdTimeout = 86400.0;

    std::int32_t rowCount = 7;
    std::int32_t columnCount = 6;
    Managers::PoolType poolType = Managers::PoolType::LinkedList;
    std::int32_t capacity = 42;
    bool expandable = true;
    float firstChainAnimationTime = 5.0f;
    float secondChainAnimationTime = 10.0f;
    double rewardActivationTime = 10800.0;
    std::vector<std::int32_t> rewardPayouts{1, 2, 3};
    std::string storeLink = "https://play.google.com/store/apps/details?id=com.linkfall.game";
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
    bool isTesting = false;
    std::int32_t targetFrameRate = 120;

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

    /** the settings of a file; a missing or broken file gives the defaults and an error line */
    static GameSettings Load(const std::filesystem::path& file);
    /** the settings of a file's text; fileName names the file in error lines */
    static GameSettings Parse(const std::string& text, const std::string& fileName);
};

} // namespace Model
