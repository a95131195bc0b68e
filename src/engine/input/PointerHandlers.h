#pragma once
// Interfaces a component implements to hear pointer events on its object. The event system
// sends each event to the topmost raycast target under the pointer, or the nearest parent of it
// that has a handler for the event.

#include "engine/core/Vector2.h"

namespace Engine
{

class GameObject;

struct PointerEventData
{
    Vector2 position;                   // world space (screen pixels, y up)
    Vector2 pressPosition;              // where the current press began
    GameObject* pointerPress = nullptr; // the object that received the press, if any
};

class IPointerEnterHandler
{
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler
{
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class ISelectHandler
{
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(const PointerEventData& data) = 0;
};

} // namespace Engine
