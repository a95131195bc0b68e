#pragma once
// A copy of a presented draw list that owns its texts. A DrawList points at the strings of the
// widgets that made it, and those may be gone a frame later; the snapshot keeps its own copies
// so the next frame's list can be compared with it safely.
//
//   if (!snapshot.SameAs(list)) { draw(list); present(); snapshot.Capture(list); }

#include "engine/render/DrawList.h"

#include <string>
#include <vector>

namespace Platform
{

class DrawListSnapshot
{
public:
    /** keeps a copy of the list, strings included */
    void Capture(const Engine::DrawList& list);
    /** forgets the copy: the next comparison reports a change */
    void Reset();
    /** true when the list draws the same picture as the captured one; false when nothing is captured */
    bool SameAs(const Engine::DrawList& list) const;

private:
    struct Texts
    {
        std::string sprite;
        std::string text;
        std::string font;
    };

    std::vector<Engine::DrawCommand> _commands; // their string pointers point into _texts
    std::vector<Texts> _texts;
    std::vector<Engine::Vector2> _points;
    bool _captured = false;
};

} // namespace Platform
