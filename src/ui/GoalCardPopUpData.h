#pragma once

#include "levels/CustomGameData.h"
#include "ui/CustomPresenterData.h"

#include <memory>

namespace UISystem
{

/** The goal card of a level: the mode's record as the level starts, whose numbers the card puts in words. */
class GoalCardPopUpData : public CustomPresenterData
{
public:
    /** null shows an empty goal */
    std::shared_ptr<const Model::CustomGameData> gameData;
};

} // namespace UISystem
