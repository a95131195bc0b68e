#pragma once
// Routes the frame's pointer events to the widgets: hit test against the raycast targets
// (topmost first: last sibling drawn last), then enter, press, select, begin drag, release and
// click, as a touch screen would. Enter is sent only while the primary button is held, so
// hovering with a mouse does nothing. A held pointer's path between two events is walked in short
// steps, so a quick finger enters everything it crosses, and a drag begins on the pressed object
// before anything else is entered. Text and keys go to the focused input field.

#include "engine/core/Vector2.h"
#include "engine/input/PointerHandlers.h"

namespace Engine
{

class GameObject;
class InputField;
class Input;
class Scene;

class EventSystem
{
public:
    /** distance in pixels the pointer moves while held before a drag begins */
    static constexpr float kDragThreshold = 10.0f;
    /** the longest step a held pointer's path is walked in between two events */
    static constexpr float kPathStep = 5.0f;

    /** routes every event of the input's current frame */
    void Process(Scene& scene, const Input& input);

    /** the topmost active raycast target under a world point, or null */
    GameObject* Raycast(Scene& scene, Vector2 worldPoint) const;

    GameObject* hovered() const { return _hovered; }
    GameObject* pressed() const { return _pressed; }
    /** the field that takes typed text, or null; set by the field itself on focus and disable */
    InputField* focusedField() const { return _focused; }
    void SetFocusedField(InputField* field) { _focused = field; }
    /** forget an object that is going away */
    void Forget(const GameObject& object);

private:
    void PointerDown(Scene& scene, Vector2 position);
    void PointerMove(Scene& scene, Vector2 position);
    void PointerUp(Scene& scene, Vector2 position);
    /** begins the drag once the pointer is far enough from where it was pressed */
    void BeginDragPast(Vector2 point);
    void ChangeHover(GameObject* hit);

    GameObject* _hovered = nullptr;
    GameObject* _pressed = nullptr;     // the raycast hit of the current press
    GameObject* _pressTarget = nullptr; // the object that got the press (or would get the click)
    GameObject* _selected = nullptr;
    InputField* _focused = nullptr;
    PointerEventData _data;
    bool _dragging = false;
    bool _held = false;             // the primary button, as the routed events left it
    bool _eligibleForClick = false; // cleared when a drag takes the gesture over
};

} // namespace Engine
