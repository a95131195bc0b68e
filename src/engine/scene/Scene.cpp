#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>

namespace Engine
{

namespace
{

GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view name)
{
    for (const auto& object : objects)
    {
        if (object->name() == name)
        {
            return object.get();
        }
        if (GameObject* found = object->Find(name))
        {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Scene::Scene() = default;

Scene::~Scene()
{
    Clear();
}

GameObject* Scene::Find(std::string_view name) const
{
    return FindIn(_roots, name);
}

void Scene::CollectActive(GameObject& object, std::vector<Component*>& out) const
{
    if (!object.activeSelf())
    {
        return;
    }
    for (const auto& component : object.components())
    {
        // Every object's rectangle has no callbacks: leaving them out halves the walk.
        if (component->enabled() && component.get() != &object.rectTransform())
        {
            out.push_back(component.get());
        }
    }
    for (const auto& child : object.children())
    {
        CollectActive(*child, out);
    }
}

void Scene::CollectDrawing(const GameObject& object) const
{
    if (!object.activeSelf())
    {
        return;
    }
    bool clipped = false;
    for (const auto& component : object.components())
    {
        // The clip holds the object's own widgets too, whichever component came first.
        if (const RectClip* clip = component->AsClip(); clip != nullptr && component->enabled())
        {
            _drawWalk.push_back(DrawStep{nullptr, clip, &object.rectTransform()});
            clipped = true;
            break;
        }
    }
    for (const auto& component : object.components())
    {
        if (const Graphic* graphic = component->AsGraphic(); graphic != nullptr && component->enabled())
        {
            _drawWalk.push_back(DrawStep{graphic, nullptr, &object.rectTransform()});
        }
    }
    for (const auto& child : object.children())
    {
        CollectDrawing(*child);
    }
    if (clipped)
    {
        _drawWalk.push_back(DrawStep{});
    }
}

const std::vector<Scene::DrawStep>& Scene::DrawWalk() const
{
    if (_drawWalkChanges != _activityChanges)
    {
        _drawWalk.clear();
        for (const auto& root : _roots)
        {
            CollectDrawing(*root);
        }
        _drawWalkChanges = _activityChanges;
    }
    return _drawWalk;
}

void Scene::Update()
{
    // The list is a snapshot: objects made during the walk join next frame, destroyed ones stay
    // allocated until FlushDestroyed and are skipped by the active check.
    std::vector<Component*> list;
    list.swap(_walkList);
    // The walk of the whole tree is done again only when something it depends on changed.
    const bool outermost = _walking == 0;
    const bool kept = outermost && _walkListChanges == _activityChanges;
    if (!kept)
    {
        list.clear();
        for (const auto& root : _roots)
        {
            CollectActive(*root, list);
        }
    }
    // Everything collected is active and enabled until a callback changes that; only then is each
    // component checked again (an ancestor walk per component).
    const std::uint64_t collected = _activityChanges;
    const auto stillActive = [&](const Component& component)
    { return _activityChanges == collected || component.isActiveAndEnabled(); };
    ++_walking;
    // A kept list was walked whole last frame with nothing switched meanwhile: all of it has started.
    for (std::size_t i = 0; !kept && i < list.size(); ++i)
    {
        Component* component = list[i];
        if (!component->_started && stillActive(*component))
        {
            component->_started = true;
            component->Start();
        }
    }
    for (Component* component : list)
    {
        if (component->_started && stillActive(*component))
        {
            component->Update();
        }
    }
    --_walking;
    list.swap(_walkList);
    _walkListChanges = outermost ? collected : ~std::uint64_t{0};
}

std::vector<Component*> Scene::EnabledComponents() const
{
    std::vector<Component*> list;
    for (const auto& root : _roots)
    {
        CollectActive(*root, list);
    }
    return list;
}

void Scene::NotifyPause(bool paused)
{
    // A handler may switch other objects off; those are skipped by the check.
    for (Component* component : EnabledComponents())
    {
        if (component->isActiveAndEnabled())
        {
            component->OnApplicationPause(paused);
        }
    }
}

void Scene::NotifyQuit()
{
    for (Component* component : EnabledComponents())
    {
        if (component->isActiveAndEnabled())
        {
            component->OnApplicationQuit();
        }
    }
}

void Scene::FlushDestroyed()
{
    // Freeing may run destructors that destroy more objects.
    while (!_destroyed.empty())
    {
        std::vector<std::unique_ptr<GameObject>> batch;
        batch.swap(_destroyed);
        while (!batch.empty())
        {
            batch.pop_back();
        }
    }
}

void Scene::Clear()
{
    // OnDestroy may make new objects; they go the same way.
    while (!_roots.empty())
    {
        _roots.back()->Destroy();
    }
    FlushDestroyed();
    _walkList.clear();
    _drawWalk.clear();
    _drawWalkChanges = ~std::uint64_t{0};
}

void Scene::AddRoot(std::unique_ptr<GameObject> object)
{
    _roots.push_back(std::move(object));
    NoteActivityChange();
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& object)
{
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == _roots.end())
    {
        return nullptr;
    }
    auto taken = std::move(*it);
    _roots.erase(it);
    NoteActivityChange();
    return taken;
}

void Scene::Bury(std::unique_ptr<GameObject> object)
{
    _destroyed.push_back(std::move(object));
}

} // namespace Engine
