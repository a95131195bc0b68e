#pragma once

#include "ui/CustomPresenterData.h"

#include <cstdint>
#include <functional>

namespace UISystem
{

/** The test level picker's record: what a press on play does with the chosen level. */
class QAPopUpData : public CustomPresenterData
{
public:
    /** the chosen level index, 0 for the first level; called whatever the test mode switch says */
    std::function<void(std::int32_t)> onPlayButton;
};

} // namespace UISystem
