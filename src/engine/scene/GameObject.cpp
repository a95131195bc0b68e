/*
 * Keeps the tree of game objects and tells their components when they wake, turn on or off, and
 * go. Each object is owned by one list, its parent's children or the scene's roots, and moving or
 * destroying it hands that ownership on. SetActive and SetParent record whether the object was
 * active, make their change, then let PropagateActive compare and send the callbacks. Callbacks
 * may re-enter these methods, so the walks work from snapshots and recheck the shared flags
 * _activeSelf, _destroyed and _enabledCalled after a callback.
 */
#include "engine/scene/GameObject.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>

namespace Engine
{

namespace
{

// Every object of the subtree, parents before children; pointers stay valid while the tree changes.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out)
{
    out.push_back(&object);
    for (const auto& child : object.children())
    {
        CollectSubtree(*child, out);
    }
}

} // namespace

GameObject& GameObject::Create(Runtime& runtime, std::string name, GameObject* parent)
{
    auto object = std::make_unique<GameObject>(runtime, std::move(name));
    // Taken before the move below empties the pointer; callers get a reference that does not own
    // the object.
    GameObject& ref = *object;
    if (parent != nullptr)
    {
        parent->_children.push_back(std::move(object));
        runtime.scene().NoteActivityChange();
        ref._parent = parent;
        // Made under an object that is already going: it goes with it, unseen.
        ref._destroyed = parent->isDestroyed();
        ref._rectTransform->_detached = ref._destroyed;
    }
    else
    {
        runtime.scene().AddRoot(std::move(object));
    }
    return ref;
}

// The RectTransform is always component 0. It counts as awoken from the start, so NotifyEnabled
// skips its Awake, while Destroy still calls its OnDestroy.
GameObject::GameObject(Runtime& runtime, std::string name) : _runtime(runtime), _name(std::move(name))
{
    auto rect = std::make_unique<RectTransform>(*this);
    _rectTransform = rect.get();
    rect->Component::_rectTransform = rect.get();
    rect->_awoken = true;
    _components.push_back(std::move(rect));
}

GameObject::~GameObject()
{
    if (!_destroyed)
    {
        // Freed without Destroy (the scene is being torn down): still say goodbye properly.
        Destroy();
    }
    // Tweens or a pointer made on the object after it was destroyed must not outlive it either.
    _runtime.tweens().OnTargetDestroyed(*this);
    _runtime.eventSystem().Forget(*this);
    while (!_children.empty())
    {
        _children.pop_back();
    }
    // Emptied here rather than by the member destructors, because ~Component still reaches the
    // runtime through this object. Popping from the back frees the RectTransform last, so the
    // pointer to it that the other components hold stays good until they are gone.
    while (!_components.empty())
    {
        _components.pop_back();
    }
}

bool GameObject::activeInHierarchy() const
{
    for (const GameObject* o = this; o != nullptr; o = o->_parent)
    {
        // The flags are tested before the step up, so for a destroyed object the walk ends at once
        // and its _parent, which Destroy does not reset, is not followed.
        if (!o->_activeSelf || o->_destroyed)
        {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active || _destroyed)
    {
        return;
    }
    // Must be read before the flag changes. Switching on a child of an inactive parent gives false
    // before and after, so no callback runs.
    const bool wasActive = activeInHierarchy();
    _activeSelf = active;
    _runtime.scene().NoteActivityChange();
    PropagateActive(wasActive);
}

void GameObject::PropagateActive(bool wasActive)
{
    const bool nowActive = activeInHierarchy();
    if (wasActive == nowActive)
    {
        return;
    }
    // Objects whose own flag is off keep their (inactive) state, and so do their children.
    std::vector<GameObject*> affected;
    std::vector<GameObject*> stack{this};
    while (!stack.empty())
    {
        GameObject* object = stack.back();
        stack.pop_back();
        affected.push_back(object);
        // Pushed in reverse so that the first child is popped first: for children A and B, B goes
        // on the stack before A, and A's whole branch is listed before B.
        for (auto it = object->_children.rbegin(); it != object->_children.rend(); ++it)
        {
            if ((*it)->_activeSelf)
            {
                stack.push_back(it->get());
            }
        }
    }
    for (GameObject* object : affected)
    {
        if (object->_destroyed || object->activeInHierarchy() != nowActive)
        {
            continue; // a callback changed the tree meanwhile
        }
        // Index loop: a callback may add components.
        for (std::size_t i = 0; i < object->_components.size(); ++i)
        {
            Component& component = *object->_components[i];
            if (nowActive)
            {
                object->NotifyEnabled(component);
            }
            else if (component._enabledCalled)
            {
                // Cleared before the callback: if OnDisable switches the object back on,
                // NotifyEnabled finds the flag down and delivers the matching OnEnable.
                component._enabledCalled = false;
                component.StopAllCoroutines();
                component.OnDisable();
            }
            if (object->_destroyed || object->activeInHierarchy() != nowActive)
            {
                break;
            }
        }
    }
}

// Awake depends only on the object being active, so a disabled component is awoken too but gets no
// OnEnable.
void GameObject::NotifyEnabled(Component& component)
{
    if (!component._awoken)
    {
        component._awoken = true;
        component.Awake();
    }
    // Checked after Awake, which may have disabled the component or deactivated the object. If
    // Awake disabled and re-enabled it, the nested call has already delivered OnEnable and
    // _enabledCalled prevents a second one.
    if (component._enabled && !component._enabledCalled && activeInHierarchy())
    {
        component._enabledCalled = true;
        component.OnEnable();
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    Component& ref = *component;
    _components.push_back(std::move(component));
    _runtime.scene().NoteActivityChange();
    // On an inactive object the component waits; PropagateActive awakens it when the object first
    // becomes active.
    if (activeInHierarchy())
    {
        NotifyEnabled(ref);
    }
}

// Depth first, not counting this object: a match deep under the first child wins over a direct
// second child of the same name.
GameObject* GameObject::Find(std::string_view name) const
{
    for (const auto& child : _children)
    {
        if (child->_name == name)
        {
            return child.get();
        }
        if (GameObject* found = child->Find(name))
        {
            return found;
        }
    }
    return nullptr;
}

void GameObject::SetParent(GameObject* parent)
{
    if (_destroyed || parent == _parent)
    {
        return;
    }
    // Starts at the new parent itself, so making an object its own parent is refused too. The
    // checks come before any change, so a refusal leaves the tree as it was.
    for (const GameObject* o = parent; o != nullptr; o = o->_parent)
    {
        if (o == this)
        {
            Log::Error("GameObject '{0}' cannot become a child of its own descendant", _name);
            return;
        }
    }
    if (parent != nullptr && parent->_destroyed)
    {
        Log::Error("GameObject '{0}' cannot move under a destroyed parent", _name);
        return;
    }
    const bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self;
    if (_parent != nullptr)
    {
        auto& siblings = _parent->_children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        // Moved out before the erase, which would otherwise free this object in the middle of its
        // own method.
        self = std::move(*it);
        siblings.erase(it);
    }
    else
    {
        self = _runtime.scene().TakeRoot(*this);
    }
    _parent = parent;
    if (parent != nullptr)
    {
        parent->_children.push_back(std::move(self));
    }
    else
    {
        _runtime.scene().AddRoot(std::move(self));
    }
    _rectTransform->MarkDirty(); // laid out against the new parent from now on
    _runtime.scene().NoteActivityChange();
    PropagateActive(wasActive);
}

namespace
{

const std::vector<std::unique_ptr<GameObject>>* SiblingsOf(const GameObject& object)
{
    if (object.parent() != nullptr)
    {
        return &object.parent()->children();
    }
    return &object.runtime().scene().roots();
}

} // namespace

int GameObject::GetSiblingIndex() const
{
    // A destroyed object has left its owner's list, so it has no position to look up.
    if (_destroyed)
    {
        return 0;
    }
    const auto& siblings = *SiblingsOf(*this);
    for (std::size_t i = 0; i < siblings.size(); ++i)
    {
        if (siblings[i].get() == this)
        {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index)
{
    if (_destroyed)
    {
        return;
    }
    // The list is owned by the parent or the scene; reorder it in place.
    auto& siblings = const_cast<std::vector<std::unique_ptr<GameObject>>&>(*SiblingsOf(*this));
    const int count = static_cast<int>(siblings.size());
    const int from = GetSiblingIndex();
    // Out-of-range values go to the nearest end: among 4 siblings, 9 becomes 3 and -1 becomes 0.
    const int to = std::clamp(index, 0, count - 1);
    if (from == to)
    {
        return;
    }
    auto moved = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    // The target counts positions after the removal. Moving A from 0 to 2 in A B C D leaves B C D,
    // then gives B C A D.
    siblings.insert(siblings.begin() + to, std::move(moved));
    _runtime.scene().NoteActivityChange();
}

void GameObject::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(SiblingsOf(*this)->size()) - 1);
}

void GameObject::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

void GameObject::Destroy()
{
    if (_destroyed)
    {
        return;
    }
    const bool wasActive = activeInHierarchy();
    _runtime.scene().NoteActivityChange();
    std::vector<GameObject*> subtree;
    // Listed once, before any callback, so the passes below all visit the same objects.
    CollectSubtree(*this, subtree);

    // Disable first, while the tree is still whole, as deactivating would.
    if (wasActive)
    {
        for (GameObject* object : subtree)
        {
            for (std::size_t i = 0; i < object->_components.size(); ++i)
            {
                Component& component = *object->_components[i];
                if (component._enabledCalled)
                {
                    component._enabledCalled = false;
                    component.StopAllCoroutines();
                    component.OnDisable();
                }
            }
        }
    }
    // From here on the objects count as gone: nothing new can start on them.
    for (GameObject* object : subtree)
    {
        // The whole subtree is marked before the first OnDestroy, so a callback that calls Destroy
        // on one of these objects returns at once.
        object->_destroyed = true;
        object->_rectTransform->_detached = true;
    }
    for (GameObject* object : subtree)
    {
        for (std::size_t i = 0; i < object->_components.size(); ++i)
        {
            Component& component = *object->_components[i];
            if (component._awoken)
            {
                component.OnDestroy();
            }
        }
    }
    // Whatever the callbacks started on the subtree ends now, before anything can call back.
    for (GameObject* object : subtree)
    {
        for (const auto& component : object->_components)
        {
            component->StopAllCoroutines();
        }
        _runtime.tweens().OnTargetDestroyed(*object);
        _runtime.eventSystem().Forget(*object);
    }

    // Out of the tree now; freed after the frame step.
    std::unique_ptr<GameObject> self;
    if (_parent != nullptr)
    {
        auto& siblings = _parent->_children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        if (it != siblings.end())
        {
            self = std::move(*it);
            siblings.erase(it);
        }
    }
    else
    {
        self = _runtime.scene().TakeRoot(*this);
    }
    // Empty when the owner's list no longer held the object, as can happen when the destructor
    // made this call; then there is nothing to hand over.
    if (self)
    {
        _runtime.scene().Bury(std::move(self));
    }
}

} // namespace Engine
