/*
 * Buffers device events in a queue and hands them over as one batch per frame. BeginFrame must run
 * before the game or the event system reads anything, because queued events stay invisible until
 * then. Position and held state carry over between frames, while the down and up flags last for
 * one.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace Engine
{

namespace
{

InputEvent Make(InputEvent::Kind kind, Vector2 position = {}, Key key = Key::Other, std::string text = {})
{
    return InputEvent{kind, position, key, std::move(text)};
}

} // namespace

void Input::QueuePointerDown(Vector2 position)
{
    _queue.push_back(Make(InputEvent::Kind::PointerDown, position));
}

void Input::QueuePointerMove(Vector2 position)
{
    _queue.push_back(Make(InputEvent::Kind::PointerMove, position));
}

void Input::QueuePointerUp(Vector2 position)
{
    _queue.push_back(Make(InputEvent::Kind::PointerUp, position));
}

void Input::QueueKey(Key key)
{
    _queue.push_back(Make(InputEvent::Kind::KeyDown, {}, key));
}

void Input::QueueText(std::string text)
{
    _queue.push_back(Make(InputEvent::Kind::Text, {}, Key::Other, std::move(text)));
}

void Input::BeginFrame()
{
    // Swapping before clearing discards the previous frame's events and lets both vectors keep
    // their memory.
    _frame.swap(_queue);
    _queue.clear();
    _wentDown = false;
    _wentUp = false;
    // Events are replayed in order, so a tap inside one frame leaves both _wentDown and _wentUp
    // true and _held false.
    for (const InputEvent& event : _frame)
    {
        switch (event.kind)
        {
        case InputEvent::Kind::PointerDown:
            _position = event.position;
            _wentDown = true;
            _held = true;
            break;
        case InputEvent::Kind::PointerMove:
            _position = event.position;
            break;
        case InputEvent::Kind::PointerUp:
            _position = event.position;
            _wentUp = true;
            _held = false;
            break;
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::Text:
            break;
        }
    }
}

bool Input::GetKeyDown(Key key) const
{
    return std::any_of(_frame.begin(), _frame.end(),
                       [key](const InputEvent& e)
                       { return e.kind == InputEvent::Kind::KeyDown && e.key == key; });
}

} // namespace Engine
