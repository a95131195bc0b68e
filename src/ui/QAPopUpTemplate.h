#pragma once
// The test level picker's template: a panel with the test mode switch, and under it the controls that
// test mode reveals (a second switch, the level field, play), hidden until it is switched on.
//
//   ui.popUps.push_back(UISystem::QAPopUpTemplate::Make());

#include "engine/scene/Prefab.h"

namespace UISystem
{

class QAPopUpTemplate
{
public:
    static Engine::Prefab Make();
};

} // namespace UISystem
