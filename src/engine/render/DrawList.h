#pragma once
// What one frame shows, in world space (screen pixels, y up), back to front. Built by walking
// the scene; drawn by a back end. Comparing two lists tells whether the screen changed.
//
//   Engine::DrawList list;
//   list.Build(runtime.scene());
//   if (!shown.SameAs(list)) { backEnd.Draw(list); shown = list; }   // a copy keeps its own texts

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"

#include <deque>
#include <string>
#include <vector>

namespace Engine
{

class Scene;

struct DrawCommand
{
    enum class Kind
    {
        Sprite, // a sprite (or a plain, possibly rounded rectangle when sprite is empty)
        Text,
        Line,
    };
    Kind kind = Kind::Sprite;
    Vector2 corners[4]; // bottom-left, top-left, top-right, bottom-right
    Color color;
    const std::string* sprite = nullptr; // Sprite: the name (empty: plain rectangle)
    float fillAmount = 1.0f;
    float cornerRadius = 0.0f;         // in pixels
    const std::string* text = nullptr; // Text
    const std::string* font = nullptr;
    float fontSize = 0.0f; // in pixels
    TextAlignment alignment = TextAlignment::Center;
    float lineSpacing = 1.0f;
    bool shadow = false;
    int firstPoint = 0; // Line: range in points()
    int pointCount = 0;
    float thickness = 0.0f; // Line, in pixels
    bool clipped = false;   // nothing is drawn outside clip
    Rect clip;              // world pixels; never of negative size

    /** true when both draw the same, comparing texts by value rather than by address */
    bool SameAs(const DrawCommand& other) const;
};

class DrawList
{
public:
    DrawList() = default;
    /** a copy owns its own texts, so it stays valid when the widgets change or go */
    DrawList(const DrawList& other);
    DrawList& operator=(const DrawList& other);
    DrawList(DrawList&&) noexcept = default;
    DrawList& operator=(DrawList&&) noexcept = default;

    /** empties the list, keeping its memory */
    void Clear();
    /** walks the active objects of the scene in drawing order and collects their graphics */
    void Build(const Scene& scene);

    /** adds a command; its texts (sprite, text, font) are copied into the list */
    void Add(const DrawCommand& command);
    /** the commands added until the matching PopClip draw only inside this world rectangle (and inside
        every clip pushed before it) */
    void PushClip(const Rect& world);
    void PopClip();
    /** adds a polyline's points and returns the index of the first */
    int AddPoints(const Vector2* points, int count);

    const std::vector<DrawCommand>& commands() const { return _commands; }
    const std::vector<Vector2>& points() const { return _points; }

    /** true when both lists draw the same picture */
    bool SameAs(const DrawList& other) const;
    /** the commands that differ between an earlier list and this one, by index in each: what is drawn
        outside their boxes is the same in both pictures. Unchanged commands are matched up in order,
        so a command added or removed marks only itself. */
    void ChangedSince(const DrawList& before, std::vector<std::size_t>& changedBefore,
                      std::vector<std::size_t>& changedNow) const;

private:
    const std::string* Keep(const std::string* text);
    /** the command at i here draws what the one at j in other draws, line points included */
    bool SameCommand(std::size_t i, const DrawList& other, std::size_t j) const;

    std::vector<DrawCommand> _commands;
    std::vector<Vector2> _points;
    // Copies of the commands' texts; a deque never moves its elements, so the pointers hold.
    std::deque<std::string> _texts;
    std::size_t _textsUsed = 0;
    std::vector<Rect> _clips; // while building: each already cut to the one under it
};

} // namespace Engine
