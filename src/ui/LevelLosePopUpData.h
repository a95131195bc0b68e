#pragma once

#include "ui/CustomPresenterData.h"

#include <cstdint>
#include <functional>

namespace UISystem
{

/** What the level-lose popup tells its caller. Both callbacks are optional. */
class LevelLosePopUpData : public CustomPresenterData
{
public:
    /** the lose screen covers the board: the level can be rebuilt under it */
    std::function<void()> onFadeIn;
    /** the lose sequence has ended */
    std::function<void()> onAnimationEnd;
    /** how close the player came: balls counted against the balls asked; nothing shown without a target */
    std::int32_t reached = 0;
    std::int32_t target = 0;
};

} // namespace UISystem
