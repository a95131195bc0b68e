#pragma once
// Tells the player that there is nothing to play when the level list could not be read, instead
// of leaving a board that never ends a level. It covers the screen and takes every touch.

#include <string>

namespace Engine
{
class GameObject;
} // namespace Engine

namespace UISystem
{

class NoLevelsNotice
{
public:
    /** shows the notice above everything under parent; problem is the reason in one line */
    static Engine::GameObject& Show(Engine::GameObject& parent, const std::string& problem);
};

} // namespace UISystem
