#pragma once
// The primary pointer button's per-frame state, the pointer position and keys.
// The back end queues what the device reported; the runtime applies the queue at the start of
// each frame (input step), then the event system routes it to the widgets.
//
//   if (runtime.input().GetMouseButtonDown(0)) { ... }   // went down in this frame
//   if (runtime.input().GetKeyDown(Engine::Key::Escape)) { ... }

#include "engine/core/Vector2.h"

#include <string>
#include <vector>

namespace Engine
{

enum class Key
{
    Escape,
    F11,
    F12,
    M,
    B,
    Backspace,
    Enter,
    Other,
};

struct InputEvent
{
    enum class Kind
    {
        PointerDown,
        PointerMove,
        PointerUp,
        KeyDown,
        Text,
    };
    Kind kind;
    Vector2 position; // world space (screen pixels, y up) for pointer events
    Key key = Key::Other;
    std::string text;
};

class Input
{
public:
    // Back end side: each call queues one event (window pixels, y up) for the next BeginFrame.
    void QueuePointerDown(Vector2 position);
    void QueuePointerMove(Vector2 position);
    void QueuePointerUp(Vector2 position);
    void QueueKey(Key key);
    void QueueText(std::string text);
    /** whether events wait for the next BeginFrame */
    bool HasQueuedEvents() const { return !_queue.empty(); }

    /** starts a frame: the queue becomes this frame's events and the button flags are updated */
    void BeginFrame();
    /** this frame's events, in the order they happened */
    const std::vector<InputEvent>& FrameEvents() const { return _frame; }

    // Game side; button 0 is the primary button (left mouse button or the first finger).
    bool GetMouseButtonDown(int button) const { return button == 0 && _wentDown; }
    bool GetMouseButtonUp(int button) const { return button == 0 && _wentUp; }
    bool GetMouseButton(int button) const { return button == 0 && _held; }
    Vector2 mousePosition() const { return _position; }
    /** whether the key went down in this frame */
    bool GetKeyDown(Key key) const;

private:
    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _frame;
    Vector2 _position;
    bool _wentDown = false;
    bool _wentUp = false;
    bool _held = false;
};

} // namespace Engine
