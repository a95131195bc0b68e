/*
 * Copies a draw list's commands, strings and points, then compares a later list with that copy,
 * command by command in order.
 */
#include "platform/sdl/DrawListSnapshot.h"

namespace Platform
{

void DrawListSnapshot::Capture(const Engine::DrawList& list)
{
    const auto& commands = list.commands();
    _commands.assign(commands.begin(), commands.end());
    _texts.clear();
    // Sized in full before the loop takes addresses: growing _texts entry by entry could move its
    // strings and leave the pointers in _commands dangling.
    _texts.resize(commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i)
    {
        Engine::DrawCommand& copy = _commands[i];
        Texts& texts = _texts[i];
        if (copy.sprite != nullptr)
        {
            texts.sprite = *copy.sprite;
            copy.sprite = &texts.sprite;
        }
        if (copy.text != nullptr)
        {
            texts.text = *copy.text;
            copy.text = &texts.text;
        }
        if (copy.font != nullptr)
        {
            texts.font = *copy.font;
            copy.font = &texts.font;
        }
    }
    _points = list.points();
    _captured = true;
}

void DrawListSnapshot::Reset()
{
    _commands.clear();
    _texts.clear();
    _points.clear();
    _captured = false;
}

bool DrawListSnapshot::SameAs(const Engine::DrawList& list) const
{
    // Equal counts let the loop index both lists by i. Without the flag, an empty list would match
    // a snapshot that holds nothing.
    if (!_captured || list.commands().size() != _commands.size() || list.points() != _points)
    {
        return false;
    }
    for (std::size_t i = 0; i < _commands.size(); ++i)
    {
        if (!_commands[i].SameAs(list.commands()[i]))
        {
            return false;
        }
    }
    return true;
}

} // namespace Platform
