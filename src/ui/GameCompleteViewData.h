#pragma once

#include "ui/CustomPresenterData.h"

#include <functional>

namespace UISystem
{

/** The three buttons of the game-complete popup. Each callback is optional. */
class GameCompleteViewData : public CustomPresenterData
{
public:
    std::function<void()> onReplay;
    std::function<void()> onRate;
    std::function<void()> onShare;
};

} // namespace UISystem
