#pragma once

#include "engine/core/Vector2.h"
#include "ui/CustomPresenterData.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace UISystem
{

/** The daily bomb bonus: how many bombs there are, how many it adds, and the grant callback. */
class DailyBonusPopUpData : public CustomPresenterData
{
public:
    /** the bonus is to be granted now */
    std::function<void()> onCollect;
    std::int32_t currentBombsAmount = 0;
    std::int32_t collectAmount = 0;
    /** world position of the bomb picture; unset keeps the picture where the layout puts it */
    std::optional<Engine::Vector2> bombPosition;
};

} // namespace UISystem
