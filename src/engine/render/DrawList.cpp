/*
 * Records a frame as a flat list of commands and compares two such lists to find what changed.
 * Build empties the list and follows the scene's walk, in which graphics add their commands and
 * clip steps push or pop rectangles that Add applies to whatever comes in between. Commands point
 * at text copies held by the list itself, and lines refer to a range in a shared point array, so
 * copying and comparing need more than a plain member-by-member pass. SameAs answers yes or no,
 * while ChangedSince gives the indexes that differ.
 */
#include "engine/render/DrawList.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectClip.h"

#include <algorithm>

namespace Engine
{

namespace
{

bool SameText(const std::string* a, const std::string* b)
{
    // Two null pointers are equal, but null and an empty string are not.
    if (a == nullptr || b == nullptr)
    {
        return a == b;
    }
    return *a == *b;
}

// The renderer's pixel work and the window's sleep between frames leave the widgets out of the caches:
// each one the walk reaches waits for memory. Asked for a few steps ahead, those reads overlap.
constexpr std::size_t kReadAhead = 6;

void ReadAhead(const Scene::DrawStep& step)
{
    // A widget and its rectangle's laid-out fields span two cache lines each at most.
    for (const void* object : {static_cast<const void*>(step.graphic), static_cast<const void*>(step.clip),
                               static_cast<const void*>(step.rect)})
    {
        // A step may leave some of these pointers null. Prefetching is only a hint and has no
        // effect on the result.
        if (object != nullptr)
        {
            __builtin_prefetch(object);
            __builtin_prefetch(static_cast<const char*>(object) + 64);
        }
    }
}

Rect Intersection(const Rect& a, const Rect& b)
{
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not overlap would give a negative size: x from 0 to 10 against x from 20
    // to 25 gives 10 - 20, which is raised to a width of 0.
    return Rect{left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

} // namespace

bool DrawCommand::SameAs(const DrawCommand& other) const
{
    for (int i = 0; i < 4; ++i)
    {
        if (!(corners[i] == other.corners[i]))
        {
            return false;
        }
    }
    // The clip is compared only when it is in use, so leftover values in an unclipped command make
    // no difference.
    return kind == other.kind && color == other.color && SameText(sprite, other.sprite) &&
           fillAmount == other.fillAmount && cornerRadius == other.cornerRadius &&
           SameText(text, other.text) && SameText(font, other.font) && fontSize == other.fontSize &&
           alignment == other.alignment && lineSpacing == other.lineSpacing && shadow == other.shadow &&
           firstPoint == other.firstPoint && pointCount == other.pointCount && thickness == other.thickness &&
           clipped == other.clipped && (!clipped || clip == other.clip);
}

// Each command goes through Add so that its text pointers lead into this list's storage instead of
// the other's. No clip is pushed here, so Add keeps the clips already worked out, and the points
// are copied whole so line ranges still fit.
DrawList::DrawList(const DrawList& other) : _points(other._points)
{
    _commands.reserve(other._commands.size());
    for (const DrawCommand& command : other._commands)
    {
        Add(command);
    }
}

DrawList& DrawList::operator=(const DrawList& other)
{
    if (this != &other)
    {
        Clear();
        _points = other._points;
        for (const DrawCommand& command : other._commands)
        {
            Add(command);
        }
    }
    return *this;
}

const std::string* DrawList::Keep(const std::string* text)
{
    if (text == nullptr)
    {
        return nullptr;
    }
    // Grows the storage only when every slot is taken; after a Clear the old strings are filled
    // again from the first.
    if (_textsUsed == _texts.size())
    {
        _texts.emplace_back();
    }
    std::string& slot = _texts[_textsUsed++];
    slot.assign(*text); // reuses the slot's memory from earlier frames
    return &slot;
}

void DrawList::Add(const DrawCommand& command)
{
    DrawCommand& added = _commands.emplace_back(command);
    added.sprite = Keep(command.sprite);
    added.text = Keep(command.text);
    added.font = Keep(command.font);
    if (!_clips.empty())
    {
        // The top of the stack already includes the clips below it, so one intersection is enough.
        added.clip = added.clipped ? Intersection(added.clip, _clips.back()) : _clips.back();
        added.clipped = true;
    }
}

// Negative sizes become 0 before the clip is stored, so an inverted rectangle hides everything
// inside it. Each push needs a matching PopClip, or the clip stays on later commands.
void DrawList::PushClip(const Rect& world)
{
    const Rect own{world.x, world.y, std::max(0.0f, world.width), std::max(0.0f, world.height)};
    _clips.push_back(_clips.empty() ? own : Intersection(own, _clips.back()));
}

void DrawList::PopClip()
{
    if (!_clips.empty())
    {
        _clips.pop_back();
    }
}

void DrawList::Clear()
{
    _commands.clear();
    _points.clear();
    // Only the count is reset, so the strings keep their memory. Text pointers taken from earlier
    // commands must not be used after this, because the slots will be overwritten.
    _textsUsed = 0;
    _clips.clear();
}

void DrawList::Build(const Scene& scene)
{
    Clear();
    const std::vector<Scene::DrawStep>& walk = scene.DrawWalk();
    for (std::size_t i = 0; i < walk.size(); ++i)
    {
        if (i + kReadAhead < walk.size())
        {
            ReadAhead(walk[i + kReadAhead]);
        }
        const Scene::DrawStep& step = walk[i];
        if (step.graphic != nullptr)
        {
            // The graphic adds its own commands to this list, under the clips pushed so far.
            step.graphic->Collect(*this);
        }
        else if (step.clip != nullptr)
        {
            PushClip(step.clip->WorldRect());
        }
        else
        {
            // A step with neither a graphic nor a clip marks the end of the latest clip.
            PopClip();
        }
    }
}

// Null points or a count of 0 or less add nothing, and the result is then the index the next point
// would get.
int DrawList::AddPoints(const Vector2* points, int count)
{
    const int first = static_cast<int>(_points.size());
    if (points != nullptr && count > 0)
    {
        _points.insert(_points.end(), points, points + count);
    }
    return first;
}

bool DrawList::SameAs(const DrawList& other) const
{
    // Compares the point arrays whole, so equal lines stored at different offsets count as a
    // difference here, unlike in SameCommand.
    if (_commands.size() != other._commands.size() || _points != other._points)
    {
        return false;
    }
    for (std::size_t i = 0; i < _commands.size(); ++i)
    {
        if (!_commands[i].SameAs(other._commands[i]))
        {
            return false;
        }
    }
    return true;
}

} // namespace Engine

namespace Engine
{

bool DrawList::SameCommand(std::size_t i, const DrawList& other, std::size_t j) const
{
    const DrawCommand& a = _commands[i];
    const DrawCommand& b = other._commands[j];
    // Point ranges may sit at different offsets in the two lists; compare the points themselves.
    DrawCommand shifted = b;
    // Giving the copy the same offset takes it out of the comparison; pointCount is still
    // compared, so both ranges have equal length from here on.
    shifted.firstPoint = a.firstPoint;
    if (!a.SameAs(shifted))
    {
        return false;
    }
    if (a.kind != DrawCommand::Kind::Line || a.pointCount <= 0)
    {
        return true;
    }
    const auto inRange = [](const DrawCommand& c, const std::vector<Vector2>& points)
    {
        return c.firstPoint >= 0 &&
               static_cast<std::size_t>(c.firstPoint) + static_cast<std::size_t>(c.pointCount) <=
                   points.size();
    };
    // A range outside its point array counts as different, which keeps std::equal from reading
    // past the end.
    if (!inRange(a, _points) || !inRange(b, other._points))
    {
        return false;
    }
    return std::equal(_points.begin() + a.firstPoint, _points.begin() + a.firstPoint + a.pointCount,
                      other._points.begin() + b.firstPoint);
}

// Walks both lists with one index each and fills the outputs in ascending order. Going from A, B,
// C to A, X, B, C marks only index 1 in changedNow; going from A, B, C to A, C marks only index 1
// in changedBefore.
void DrawList::ChangedSince(const DrawList& before, std::vector<std::size_t>& changedBefore,
                            std::vector<std::size_t>& changedNow) const
{
    changedBefore.clear();
    changedNow.clear();
    const std::size_t now = _commands.size();
    const std::size_t old = before._commands.size();
    // Commands matched up in order in both lists draw the same; every other command is marked. Outside
    // the marked commands' boxes a pixel is then drawn by the same commands in the same order. A few
    // commands ahead are looked at, so one shown or hidden widget marks only itself.
    constexpr std::size_t kLookAhead = 4;
    std::size_t i = 0; // in before
    std::size_t j = 0; // here
    while (i < old && j < now)
    {
        if (SameCommand(j, before, i))
        {
            ++i;
            ++j;
            continue;
        }
        bool skipped = false;
        // The shortest skip is tried first, and at equal length an added command is preferred to a
        // removed one. An insertion longer than 4 is not recognised as such and may mark more than
        // it added, which costs extra work but misses no change.
        for (std::size_t k = 1; k <= kLookAhead && !skipped; ++k)
        {
            if (j + k < now && SameCommand(j + k, before, i))
            {
                for (std::size_t m = 0; m < k; ++m)
                {
                    changedNow.push_back(j + m); // added here
                }
                j += k;
                skipped = true;
            }
            else if (i + k < old && SameCommand(j, before, i + k))
            {
                for (std::size_t m = 0; m < k; ++m)
                {
                    changedBefore.push_back(i + m); // gone since
                }
                i += k;
                skipped = true;
            }
        }
        if (!skipped)
        {
            // No match nearby means the command was replaced, so both sides are marked and both
            // indexes move on, which also guarantees that the loop ends.
            changedBefore.push_back(i++);
            changedNow.push_back(j++);
        }
    }
    // One list has run out, so whatever is left in the other has no partner and is marked.
    for (; i < old; ++i)
    {
        changedBefore.push_back(i);
    }
    for (; j < now; ++j)
    {
        changedNow.push_back(j);
    }
}

} // namespace Engine
