#pragma once
// Base of everything that lives on a GameObject.
//
//   class Spinner : public Engine::Component {
//   public:
//       using Component::Component;
//       void Start() override { _routine = StartCoroutine(Spin()); }
//   private:
//       Engine::Routine Spin() { for (;;) { co_await Engine::WaitForSeconds{0.5f}; ... } }
//       Engine::RoutineHandle _routine;
//   };
//   auto& spinner = gameObject.AddComponent<Spinner>();
//
// Lifecycle: Awake when added (or when the object is first active), OnEnable / OnDisable as the
// object becomes active or inactive in the hierarchy, Start before the first Update, Update once
// per frame while active, OnDestroy before it goes. Routines of a component end when it is
// disabled or destroyed; tweens on its object die with the object.

#include "engine/routines/Routine.h"

#include <string>

namespace Engine
{

class GameObject;
class Graphic;
class RectClip;
class RectTransform;
class Runtime;

class Component
{
public:
    explicit Component(GameObject& gameObject);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return _gameObject; }
    RectTransform& rectTransform() const { return *_rectTransform; }
    Runtime& runtime() const;

    /** whether this component itself is enabled (its object may still be inactive) */
    bool enabled() const { return _enabled; }
    /** switches the component; OnEnable / OnDisable run only while its object is active */
    void SetEnabled(bool enabled);
    /** enabled and its object active in the hierarchy */
    bool isActiveAndEnabled() const;
    /** this component as a widget that draws, or null; cheaper than a dynamic_cast in the draw walk */
    virtual const Graphic* AsGraphic() const { return nullptr; }
    /** this component as a clip of its object's drawing, or null; for the same walk */
    virtual const RectClip* AsClip() const { return nullptr; }

    /** runs the routine to its first wait now, then once per frame; ends when this component is disabled;
        refused (unset handle and an error line) while the component is not active and enabled */
    [[nodiscard("keep the handle to stop the routine, or call StartCoroutine(..).Detach()")]] RoutineHandle
    StartCoroutine(Routine routine);
    /** ends the routine at once; a handle of a finished routine is ignored */
    void StopCoroutine(RoutineHandle& handle);
    /** ends every routine this component started; with none it does nothing */
    void StopAllCoroutines();

    // Lifecycle hooks.
    /** once, the first time the object is active in the hierarchy with this component on it */
    virtual void Awake() {}
    /** each time it becomes enabled and active; after Awake */
    virtual void OnEnable() {}
    /** once, in the first scene update after it is enabled and active, before any Update */
    virtual void Start() {}
    /** every frame while enabled and active */
    virtual void Update() {}
    /** each time it stops being enabled and active; its routines have ended just before */
    virtual void OnDisable() {}
    /** when its object is destroyed, only if it was awoken; after OnDisable */
    virtual void OnDestroy() {}
    /** the app went to the background (true) or came back (false) */
    virtual void OnApplicationPause(bool /*paused*/) {}
    /** the app is about to end; only enabled, active components hear it */
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject& _gameObject;
    // The object's, kept here: the draw walk reaches a widget's layout without reading its object.
    RectTransform* _rectTransform;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable was delivered and OnDisable not yet
};

} // namespace Engine
