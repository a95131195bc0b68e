#pragma once
// What the gameplay controller asks of the application root above it: the level id, the save record and
// the root's steps between levels. The root hands itself over in GameplayController::Setup, so the
// controller never looks the root up and this folder never includes it.

#include "base/DataManager.h"

#include <cstdint>

namespace Gameplay
{

class IGameFlow
{
public:
    virtual ~IGameFlow() = default;

    /** the current level id, 0 for the first level */
    virtual std::int32_t CurrentLvlId() const = 0;
    /** makes id the current level (the test level picker's jump); the saved progress is not changed */
    virtual void SetCurrentLvlId(std::int32_t id) = 0;
    /** the save record's owner; null until it is loaded */
    virtual Managers::DataManager* DataManager() const = 0;
    /** a level was won: advances the level id and writes the record; true when it was the last level */
    virtual bool CompleteLevel() = 0;
    /** opens the game-complete popup */
    virtual void ShowGameComplete() = 0;
    /** the current level starts again */
    virtual void ReplayLevel() = 0;
    /** opens the rewards popup */
    virtual void OpenRewardsPopUp() = 0;
    /** writes the save record now; false when it cannot be written */
    virtual bool SaveData() const = 0;
    /** hands the store link to the share sheet */
    virtual void Share() = 0;

protected:
    IGameFlow() = default;
    IGameFlow(const IGameFlow&) = default;
    IGameFlow& operator=(const IGameFlow&) = default;
};

} // namespace Gameplay
