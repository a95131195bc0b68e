#pragma once
// The goal card's template: a panel with the mode's picture, a title, the goal in words and a line that
// says a tap goes on; a tap anywhere on the card closes it.
//
//   ui.popUps.push_back(UISystem::GoalCardTemplate::Make());

#include "engine/scene/Prefab.h"

namespace UISystem
{

class GoalCardTemplate
{
public:
    static Engine::Prefab Make();
};

} // namespace UISystem
