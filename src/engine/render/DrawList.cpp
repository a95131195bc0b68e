#include "engine/render/DrawList.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"

namespace Engine
{

namespace
{

bool SameText(const std::string* a, const std::string* b)
{
    if (a == nullptr || b == nullptr)
    {
        return a == b;
    }
    return *a == *b;
}

void CollectFrom(const GameObject& object, DrawList& list)
{
    if (!object.activeSelf())
    {
        return;
    }
    for (const auto& component : object.components())
    {
        if (const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            graphic != nullptr && graphic->enabled())
        {
            graphic->Collect(list);
        }
    }
    for (const auto& child : object.children())
    {
        CollectFrom(*child, list);
    }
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
    return kind == other.kind && color == other.color && SameText(sprite, other.sprite) &&
           fillAmount == other.fillAmount && cornerRadius == other.cornerRadius &&
           SameText(text, other.text) && SameText(font, other.font) && fontSize == other.fontSize &&
           alignment == other.alignment && lineSpacing == other.lineSpacing && shadow == other.shadow &&
           firstPoint == other.firstPoint && pointCount == other.pointCount && thickness == other.thickness;
}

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
}

void DrawList::Clear()
{
    _commands.clear();
    _points.clear();
    _textsUsed = 0;
}

void DrawList::Build(const Scene& scene)
{
    Clear();
    for (const auto& root : scene.roots())
    {
        CollectFrom(*root, *this);
    }
}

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
