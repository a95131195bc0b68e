#pragma once

#include "ui/CustomPresenterData.h"

#include <cstdint>
#include <functional>

namespace UISystem
{

/** Which reward of the series may be collected now, and what to call when the player collects it. */
class RewardsPopUpData : public CustomPresenterData
{
public:
    std::int32_t CollectableId = 0;
    /** called with CollectableId once the popup has closed after a collect */
    std::function<void(std::int32_t)> OnCollectButton;
};

} // namespace UISystem
