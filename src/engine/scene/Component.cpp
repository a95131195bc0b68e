#include "engine/scene/Component.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Engine
{

// The object's own rectangle is made first, before the object knows it; the object then points it at itself.
Component::Component(GameObject& gameObject)
    : _gameObject(gameObject), _rectTransform(gameObject._rectTransform)
{
}

Component::~Component()
{
    // Safety net: a routine must never resume on a freed host.
    _gameObject.runtime().scheduler().StopAll(*this);
}

Runtime& Component::runtime() const
{
    return _gameObject.runtime();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
    {
        return;
    }
    _enabled = enabled;
    runtime().scene().NoteActivityChange();
    if (!_gameObject.activeInHierarchy())
    {
        return;
    }
    if (enabled)
    {
        _gameObject.NotifyEnabled(*this);
    }
    else if (_enabledCalled)
    {
        _enabledCalled = false;
        StopAllCoroutines();
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const
{
    return _enabled && _gameObject.activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine)
{
    if (!isActiveAndEnabled())
    {
        // It would never be stopped: the disable that ends routines has already happened.
        Log::Error("Coroutine couldn't be started because the game object '{0}' is inactive!",
                   _gameObject.name());
        return {};
    }
    return runtime().scheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle& handle)
{
    if (handle.IsSet())
    {
        runtime().scheduler().Stop(handle);
    }
    handle = {};
}

void Component::StopAllCoroutines()
{
    runtime().scheduler().StopAll(*this);
}

} // namespace Engine
