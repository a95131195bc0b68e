#pragma once

#include "ui/CustomPresenterData.h"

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
};

} // namespace UISystem
