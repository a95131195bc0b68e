#pragma once
// The templates of the result, bonus and loading popups. Each builds a fresh tree whose root
// carries the popup component and is named like the popup type, as the stacks expect.
//
//   ui.popUps = UISystem::PopUpTemplates::All();
//   ui.popUps.push_back(myOtherPopUpTemplate);

#include "engine/scene/Prefab.h"

#include <vector>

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
    /** the five above */
    static std::vector<Engine::Prefab> All();
};

} // namespace UISystem
