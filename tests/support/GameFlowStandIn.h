#pragma once
// What the gameplay controller asks of the application root, for tests that build a board or a game
// screen without the root: a one-level game over the test's save folder that counts the steps asked of it.
//
//   Support::GameFlowStandIn flow(persistentPath);
//   controller.Setup(flow);
//   controller.CompleteLevel();          // flow.wins == 1, the record written

#include "base/DataManager.h"
#include "play/IGameFlow.h"

#include <cstdint>
#include <filesystem>

namespace Support
{

class GameFlowStandIn final : public Gameplay::IGameFlow
{
public:
    /** loads the save record of the folder and takes the level id from its progress, as the root does */
    explicit GameFlowStandIn(const std::filesystem::path& saveFolder);

    std::int32_t CurrentLvlId() const override { return lvlId; }
    void SetCurrentLvlId(std::int32_t id) override { lvlId = id; }
    Managers::DataManager* DataManager() const override { return &_data; }
    /** counts the win and writes the progress; the level id stays, as on the only level */
    bool CompleteLevel() override;
    void ShowGameComplete() override { ++gameCompletes; }
    void ReplayLevel() override { ++replays; }
    void OpenRewardsPopUp() override { ++rewardOpenings; }
    bool SaveData() const override { return _data.Save(); }
    void Share() override { ++shares; }

    std::int32_t lvlId = 0;
    int wins = 0;
    int gameCompletes = 0;
    int replays = 0;
    int rewardOpenings = 0;
    int shares = 0;

private:
    // The flow hands out its record from const calls, as the root does.
    mutable Managers::DataManager _data;
};

} // namespace Support
