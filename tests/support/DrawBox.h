#pragma once

#include "engine/render/DrawList.h"

#include <string>

namespace Support
{

/** an upright rectangle command from its bottom-left corner, in world pixels; sprite null: a plain fill */
inline Engine::DrawCommand DrawBox(float x, float y, float w, float h, Engine::Color color,
                                   const std::string* sprite)
{
    Engine::DrawCommand command;
    command.corners[0] = {x, y};
    command.corners[1] = {x, y + h};
    command.corners[2] = {x + w, y + h};
    command.corners[3] = {x + w, y};
    command.color = color;
    command.sprite = sprite;
    return command;
}

} // namespace Support
