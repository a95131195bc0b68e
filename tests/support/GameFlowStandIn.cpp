/*
 * Loads the save record when built, starts from its completed count and writes the level id at
 * each win.
 */
#include "support/GameFlowStandIn.h"

namespace Support
{

GameFlowStandIn::GameFlowStandIn(const std::filesystem::path& saveFolder) : _data(saveFolder)
{
    _data.Load();
    lvlId = _data.Data().CompletedLevelsCount();
}

bool GameFlowStandIn::CompleteLevel()
{
    ++wins;
    _data.Data().SetCompletedLvlCount(lvlId);
    _data.Save();
    return true;
}

} // namespace Support
