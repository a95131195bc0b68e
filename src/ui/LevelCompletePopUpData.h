#pragma once

#include "ui/CustomPresenterData.h"

#include <cstdint>
#include <functional>

namespace UISystem
{

/** What the level-complete popup tells its caller. Both callbacks are optional. */
class LevelCompletePopUpData : public CustomPresenterData
{
public:
    /** the completion animation reached its end part: the next level can be built under the popup */
    std::function<void()> onAnimationEnd;
    /** the popup has closed; a popup that must follow it (the game-complete one) opens from here */
    std::function<void()> onClosed;
    /** the stars the win earned, one to three; the others show empty */
    std::int32_t stars = 3;
    /** what the level asked for and what the player collected (44/40); no line when target is 0 */
    std::int32_t reached = 0;
    std::int32_t target = 0;
};

} // namespace UISystem
