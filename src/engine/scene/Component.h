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
    RectTransform& rectTransform() const;
    Runtime& runtime() const;

    /** whether this component itself is enabled (its object may still be inactive) */
    bool enabled() const { return _enabled; }
    /** switches the component; OnEnable / OnDisable run only while its object is active */
    void SetEnabled(bool enabled);
    /** enabled and its object active in the hierarchy */
    bool isActiveAndEnabled() const;

    /** runs the routine to its first wait now, then once per frame; ends when this component is disabled;
        refused (unset handle and an error line) while the component is not active and enabled */
    [[nodiscard("keep the handle to stop the routine, or call StartCoroutine(..).Detach()")]]
    RoutineHandle StartCoroutine(Routine routine);
    /** ends the routine at once; a handle of a finished routine is ignored */
    void StopCoroutine(RoutineHandle& handle);
    /** ends every routine this component started; with none it does nothing */
    void StopAllCoroutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /** the app went to the background (true) or came back (false) */
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject& _gameObject;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable was delivered and OnDisable not yet
};

} // namespace Engine
