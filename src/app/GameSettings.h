#pragma once
// The game's tuning from data/Game.json: board size, pool, hint delays, reward countdown and payouts,
// store link, ad unit ids, the simulated ad networks, the testing switch and the frame rate.
//
//   Model::GameSettings settings = Model::GameSettings::Load(runtime.files().dataPath() / "Game.json");
//
// Every key is optional: a missing key keeps its default, a bad value is reported with an error line
// naming the file and the key, and the default is used instead.

#include "board/PoolManager.h"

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

    std::int32_t rowCount = 7;
    std::int32_t columnCount = 6;
    Managers::PoolManager::PoolType poolType = Managers::PoolManager::PoolType::LinkedList;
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
    /** how the simulated networks answer a request: "reward", "close" or "nofill" */
    std::string simulatedAdResult = "reward";
    bool isTesting = false;
    std::int32_t targetFrameRate = 120;

    /** the settings of a file; a missing or broken file gives the defaults and an error line */
    static GameSettings Load(const std::filesystem::path& file);
    /** the settings of a file's text; fileName names the file in error lines */
    static GameSettings Parse(const std::string& text, const std::string& fileName);
};

} // namespace Model
