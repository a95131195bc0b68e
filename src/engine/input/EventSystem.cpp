/*
 * Turns a frame's input events into handler calls on scene objects, one event at a time and in
 * order. A press hit-tests the scene, updates the hover, and records which object was pressed and
 * which would get the click. Moves while held may start a drag and change the hover, and a release
 * settles the click and resets the press. Handlers can destroy objects or change the focus in the
 * middle of this, so stored pointers are tested again after calls that may run them, and Forget
 * must be told of an object before its memory goes.
 */
#include "engine/input/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine
{

namespace
{

// The first active, enabled component of the object that implements Handler.
template <typename Handler> Handler* HandlerOn(const GameObject& object)
{
    for (const auto& component : object.components())
    {
        // The handler interfaces are not tied to the component's own type, hence the dynamic_cast.
        // A disabled implementer is passed over, so a later enabled one on the same object can
        // still answer.
        if (auto* handler = dynamic_cast<Handler*>(component.get());
            handler != nullptr && component->isActiveAndEnabled())
        {
            return handler;
        }
    }
    return nullptr;
}

// The object itself or its nearest parent that handles the event.
template <typename Handler> GameObject* HandlerObject(GameObject* object)
{
    // A null start skips the loop and gives null, so callers may pass the result of a raycast that
    // missed.
    for (GameObject* o = object; o != nullptr; o = o->parent())
    {
        if (!o->isDestroyed() && HandlerOn<Handler>(*o) != nullptr)
        {
            return o;
        }
    }
    return nullptr;
}

// Reads the destroyed flag through the pointer, so it only helps while the object's memory still
// exists; Forget covers the time after that.
bool IsUsable(const GameObject* object)
{
    return object != nullptr && !object->isDestroyed();
}

// Visits the object before its children and lets each match overwrite hit, so a child wins over
// its parent and a later sibling over an earlier one. An inactive object hides its whole subtree,
// while a disabled graphic only takes itself out. Children are tested even when the point lies
// outside the parent's rectangle.
void RaycastIn(GameObject& object, Vector2 point, GameObject*& hit)
{
    if (!object.activeSelf())
    {
        return;
    }
    for (const auto& component : object.components())
    {
        const auto* graphic = component->AsGraphic();
        if (graphic != nullptr && graphic->enabled() && graphic->raycastTarget() &&
            object.rectTransform().ContainsWorldPoint(point))
        {
            hit = &object; // later objects draw on top: keep the last one
            break;
        }
    }
    for (const auto& child : object.children())
    {
        RaycastIn(*child, point, hit);
    }
}

// The object and its parents, nearest first.
std::vector<GameObject*> Chain(GameObject* object)
{
    std::vector<GameObject*> chain;
    for (GameObject* o = object; o != nullptr; o = o->parent())
    {
        chain.push_back(o);
    }
    return chain;
}

bool InChain(const std::vector<GameObject*>& chain, const GameObject* object)
{
    for (const GameObject* o : chain)
    {
        if (o == object)
        {
            return true;
        }
    }
    return false;
}

} // namespace

// The roots share one hit variable, so a match under a later root replaces one found under an
// earlier root.
GameObject* EventSystem::Raycast(Scene& scene, Vector2 worldPoint) const
{
    GameObject* hit = nullptr;
    for (const auto& root : scene.roots())
    {
        RaycastIn(*root, worldPoint, hit);
    }
    return hit;
}

// Clears the stored pointers without calling any handler. Only this exact object is matched, so
// its children need calls of their own. Clearing the fields also lets a routine that is in the
// middle of an event notice the loss, as PointerUp does with _pressTarget.
void EventSystem::Forget(const GameObject& object)
{
    if (_hovered == &object)
    {
        _hovered = nullptr;
    }
    if (_pressed == &object)
    {
        _pressed = nullptr;
    }
    if (_pressTarget == &object)
    {
        _pressTarget = nullptr;
    }
    if (_selected == &object)
    {
        _selected = nullptr;
    }
    if (_data.pointerPress == &object)
    {
        _data.pointerPress = nullptr;
    }
    // The focus is held as a component, so it is matched through the object that owns it.
    if (_focused != nullptr && &_focused->gameObject() == &object)
    {
        _focused = nullptr;
    }
}

// Moving from child A to its sibling B under parent P exits A and enters B, while P hears nothing
// because it is in both chains. A null hit gives an empty new chain, so every usable object of the
// old one is exited.
void EventSystem::ChangeHover(GameObject* hit)
{
    if (hit == _hovered)
    {
        return;
    }
    // Exit the objects left behind and enter the new ones, up to the first shared parent.
    const std::vector<GameObject*> oldChain = Chain(_hovered);
    const std::vector<GameObject*> newChain = Chain(hit);
    // Stored before any handler runs, so handlers already see the new hover and a Forget during a
    // call is not overwritten afterwards.
    _hovered = hit;
    for (GameObject* o : oldChain)
    {
        if (InChain(newChain, o))
        {
            break;
        }
        if (IsUsable(o))
        {
            if (auto* handler = HandlerOn<IPointerExitHandler>(*o))
            {
                handler->OnPointerExit(_data);
            }
        }
    }
    for (GameObject* o : newChain)
    {
        if (InChain(oldChain, o))
        {
            break;
        }
        // If an earlier handler changed the hover, by Forget for example, the remaining enters are
        // dropped because they belong to an outdated hit.
        if (IsUsable(o) && _hovered == hit)
        {
            if (auto* handler = HandlerOn<IPointerEnterHandler>(*o))
            {
                handler->OnPointerEnter(_data);
            }
        }
    }
}

void EventSystem::PointerDown(Scene& scene, Vector2 position)
{
    _held = true;
    _dragging = false;
    _data.position = position;
    _data.pressPosition = position;
    GameObject* hit = Raycast(scene, position);

    // A press anywhere but on the focused field ends its editing.
    if (_focused != nullptr && !InChain(Chain(hit), &_focused->gameObject()))
    {
        _focused->Unfocus();
    }

    if (!IsUsable(hit))
    {
        hit = nullptr; // the end of editing took it away
    }
    ChangeHover(hit);
    // Exit and enter handlers have just run and may have destroyed the hit object.
    if (!IsUsable(hit))
    {
        hit = nullptr;
    }
    _pressed = hit;
    _eligibleForClick = true;
    GameObject* downTarget = HandlerObject<IPointerDownHandler>(hit);
    // With no down handler in the chain, the nearest click handler becomes the target, so an
    // object that only handles clicks still gets them.
    _pressTarget = downTarget != nullptr ? downTarget : HandlerObject<IPointerClickHandler>(hit);
    _data.pointerPress = _pressTarget;
    if (downTarget != nullptr)
    {
        HandlerOn<IPointerDownHandler>(*downTarget)->OnPointerDown(_data);
    }

    // OnPointerDown may have destroyed the pressed object or had it forgotten, so _pressed is read
    // again instead of hit.
    GameObject* selectTarget = IsUsable(_pressed) ? HandlerObject<ISelectHandler>(_pressed) : nullptr;
    // Pressing the selected object again sends no second OnSelect. A press that finds no select
    // handler just clears the selection.
    if (selectTarget != _selected)
    {
        _selected = selectTarget;
        if (selectTarget != nullptr)
        {
            HandlerOn<ISelectHandler>(*selectTarget)->OnSelect(_data);
        }
    }
}

void EventSystem::PointerMove(Scene& scene, Vector2 position)
{
    // Taken before the position is overwritten, since it is the start of the path walked below.
    const Vector2 from = _data.position;
    _data.position = position;
    if (!_held)
    {
        return; // hovering without the button does nothing, as on a touch screen
    }
    // A fast finger jumps several objects between two events: walk the path in short steps, so every
    // object it crosses is entered, in order.
    const Vector2 path = position - from;
    const float length = path.Length();
    // A 12 pixel move gives ceil(12 / 5) = 3 steps of 4 pixels. The minimum of 1 means a move of
    // zero length still refreshes the hover.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kPathStep)));
    for (int i = 1; i <= steps; ++i)
    {
        // The last step uses the reported position itself, so rounding in the interpolation cannot
        // shift the end point.
        const Vector2 point = i == steps ? position : from + path * (static_cast<float>(i) / steps);
        _data.position = point;
        // The drag begins before anything new is entered: it belongs to the pressed object, and a jump
        // straight onto a neighbour must not reach that neighbour first.
        BeginDragPast(point);
        ChangeHover(Raycast(scene, point));
    }
    _data.position = position;
}

// Measures the straight distance from the press point rather than the length travelled: 6 across
// and 8 up makes exactly 10 and starts the drag, while wandering inside that radius does not.
void EventSystem::BeginDragPast(Vector2 point)
{
    if (_dragging || !IsUsable(_pressed) || (point - _data.pressPosition).Length() < kDragThreshold)
    {
        return;
    }
    // Set even when nothing handles the drag, so the search is made once per press. In that case,
    // or when the drag target is also the press target, the click stays possible.
    _dragging = true;
    GameObject* dragTarget = HandlerObject<IBeginDragHandler>(_pressed);
    if (dragTarget == nullptr)
    {
        return;
    }
    // Another object takes the gesture over: the press ends without a click.
    if (dragTarget != _pressTarget && IsUsable(_pressTarget))
    {
        if (auto* up = HandlerOn<IPointerUpHandler>(*_pressTarget))
        {
            up->OnPointerUp(_data);
        }
        _eligibleForClick = false;
        _pressTarget = nullptr;
        _data.pointerPress = nullptr;
    }
    // Checked again because the OnPointerUp call above may have destroyed the drag target.
    if (IsUsable(dragTarget))
    {
        if (auto* handler = HandlerOn<IBeginDragHandler>(*dragTarget))
        {
            handler->OnBeginDrag(_data);
        }
    }
}

void EventSystem::PointerUp(Scene& scene, Vector2 position)
{
    _held = false;
    _data.position = position;
    // The local copy lets the check after OnPointerUp tell whether the handler had the target
    // forgotten, which would have cleared the field.
    GameObject* pressTarget = _pressTarget;
    if (IsUsable(pressTarget))
    {
        if (auto* up = HandlerOn<IPointerUpHandler>(*pressTarget))
        {
            up->OnPointerUp(_data);
        }
    }
    if (IsUsable(pressTarget) && _pressTarget == pressTarget && _eligibleForClick)
    {
        GameObject* releaseHit = Raycast(scene, position);
        // A click needs the release to resolve to the same object as the press: letting go over a
        // child without a click handler of its own still counts, but letting go elsewhere does
        // not.
        if (HandlerObject<IPointerClickHandler>(releaseHit) == pressTarget)
        {
            if (auto* click = HandlerOn<IPointerClickHandler>(*pressTarget))
            {
                click->OnPointerClick(_data);
            }
        }
    }
    // The press is cleared before the final hover change, so exit handlers see no pressed object.
    _pressed = nullptr;
    _pressTarget = nullptr;
    _data.pointerPress = nullptr;
    _dragging = false;
    _eligibleForClick = false;
    // The finger leaves the screen.
    ChangeHover(nullptr);
}

// Each event is finished before the next one starts, so a press and release within one frame still
// make a click. The focus is read anew per event, so text that follows an Enter which ended the
// editing is not typed.
void EventSystem::Process(Scene& scene, const Input& input)
{
    for (const InputEvent& event : input.FrameEvents())
    {
        switch (event.kind)
        {
        case InputEvent::Kind::PointerDown:
            PointerDown(scene, event.position);
            break;
        case InputEvent::Kind::PointerMove:
            PointerMove(scene, event.position);
            break;
        case InputEvent::Kind::PointerUp:
            PointerUp(scene, event.position);
            break;
        case InputEvent::Kind::KeyDown:
            if (_focused != nullptr)
            {
                if (event.key == Key::Backspace)
                {
                    _focused->Backspace();
                }
                else if (event.key == Key::Enter)
                {
                    _focused->Unfocus();
                }
            }
            break;
        case InputEvent::Kind::Text:
            if (_focused != nullptr)
            {
                _focused->TypeText(event.text);
            }
            break;
        }
    }
}

} // namespace Engine
