#pragma once
// The templates of the result, bonus and loading popups. Each builds a fresh tree whose root
// carries the popup component and is named like the popup type, as the stacks expect.
//
//   ui.popUps = UISystem::PopUpTemplates::All();
//   ui.popUps.push_back(myOtherPopUpTemplate);

#include "engine/scene/Prefab.h"

#include <cstdint>
#include <vector>

namespace Services
{
class Injector;
} // namespace Services

namespace UISystem
{

class PopUpTemplates
{
public:
    /** the level-complete clip's length in seconds: it times the whole popup */
    static constexpr float kLevelCompleteClipLength = 2.0f;

    static Engine::Prefab LevelComplete();
    static Engine::Prefab LevelLose();
    static Engine::Prefab GameComplete();
    static Engine::Prefab DailyBonus();
    static Engine::Prefab Loading();
    /** one reward button per payout, in series order; the countdown is looked up in the registry, and
     *  without one the buttons keep the look they were built with */
    static Engine::Prefab Rewards(Services::Injector* injector = nullptr,
                                  std::vector<std::int32_t> payouts = {1, 2, 3});
    /** the six above */
    static std::vector<Engine::Prefab> All(Services::Injector* injector = nullptr,
                                           std::vector<std::int32_t> payouts = {1, 2, 3});
};

} // namespace UISystem
