#pragma once
#include "levels/CustomGameData.h"
#include "ui/CustomPresenterData.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Model
{
class DataSave;
}

namespace UISystem
{

/** What the game screen shows at a level start: the mode's record, the level number and the button actions.
 */
class GameViewData final : public CustomPresenterData
{
public:
    /** the rewards button; may be empty */
    std::function<void()> OnOpenRewards;
    /** the replay button; may be empty */
    std::function<void()> OnReplay;
    /** the bomb button, called at every press, bombs or not; may be empty */
    std::function<void()> OnUseBomb;
    /** the bombs the player holds, read at each bomb press; empty, a press arms nothing */
    std::function<std::int32_t()> BombsCount;
    /** the settings strip's share button; may be empty */
    std::function<void()> OnShare;
    /** the save record whose switches the settings strip shows and flips; may be null */
    Model::DataSave* record = nullptr;
    /** the current mode's record, read live by the info panel; shared, so the panel can still show the
     *  final counters after the mode has let a won level's record go */
    std::shared_ptr<const Model::CustomGameData> gameData;
    /** the level number shown to the player: the level id + 1 */
    std::int32_t currentLevel = 0;
    std::int32_t levelsCount = 0;
};

} // namespace UISystem
