#pragma once
// Turns SDL's mouse, touch, key and text events into the engine's input queue. Positions become
// world space: drawable pixels with y up. A touch screen's first finger is the primary pointer;
// the mouse events SDL makes up from touches are ignored so a tap counts once.

#include "engine/input/Input.h"

#include <SDL.h>

namespace Platform
{

class SdlWindow;

class SdlInput
{
public:
    SdlInput(Engine::Input& input, const SdlWindow& window);

    /** queues what the event means for the game; true when it was an input event */
    bool Handle(const SDL_Event& event);

private:
    Engine::Vector2 FromWindowPoint(float x, float y) const;
    Engine::Vector2 FromTouch(float x, float y) const;

    Engine::Input& _input;
    const SdlWindow& _window;
    SDL_FingerID _finger = 0;
    bool _fingerDown = false;
};

} // namespace Platform
