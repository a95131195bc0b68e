#pragma once
// A node of the scene tree. It owns its children and its components; every object has a
// RectTransform.
//
//   auto& panel = Engine::GameObject::Create(runtime, "Panel", &canvasObject);
//   auto& image = panel.AddComponent<Engine::Image>();
//   panel.SetActive(false);
//   panel.Destroy();   // leaves the tree now, freed after the current frame step

#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine
{

class RectTransform;
class Runtime;
class Scene;

class GameObject
{
public:
    /** makes an object under a parent, or at the scene root when parent is null */
    static GameObject& Create(Runtime& runtime, std::string name, GameObject* parent = nullptr);

    GameObject(Runtime& runtime, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    /** the name Find looks for; names need not be unique */
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Runtime& runtime() const { return _runtime; }
    RectTransform& rectTransform() const { return *_rectTransform; }

    bool activeSelf() const { return _activeSelf; }
    /** active itself and under active parents */
    bool activeInHierarchy() const;
    /** switches the object; components get OnEnable / OnDisable as the hierarchy state changes */
    void SetActive(bool active);

    GameObject* parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
    int childCount() const { return static_cast<int>(_children.size()); }
    /** the child at that place; throws std::out_of_range past the end */
    GameObject& GetChild(int index) const { return *_children.at(static_cast<std::size_t>(index)); }
    /** the first descendant (depth first) with that name, or null */
    GameObject* Find(std::string_view name) const;

    /** moves the object under another parent (null: the scene root) as its last child */
    void SetParent(GameObject* parent);
    /** the place among its siblings (0 is drawn first); 0 once destroyed */
    int GetSiblingIndex() const;
    /** moves the object to that place among its siblings; an index out of range is clamped */
    void SetSiblingIndex(int index);
    /** draws the object above its siblings */
    void SetAsLastSibling();
    /** draws the object below its siblings */
    void SetAsFirstSibling();

    /** survives scene loads; only recorded, the game has one scene */
    void DontDestroyOnLoad() { _dontDestroyOnLoad = true; }
    bool dontDestroyOnLoad() const { return _dontDestroyOnLoad; }

    template <typename T, typename... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>,
                      "AddComponent<T>: T must derive from Engine::Component");
        auto component = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }

    /** the first component of type T (or derived from it), or null */
    template <typename T> T* GetComponent() const
    {
        for (const auto& c : _components)
        {
            if (auto* t = dynamic_cast<T*>(c.get()))
            {
                return t;
            }
        }
        return nullptr;
    }

    template <typename T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : _components)
        {
            if (auto* t = dynamic_cast<T*>(c.get()))
            {
                out.push_back(t);
            }
        }
        return out;
    }

    /** the first T on this object or a descendant, depth first */
    template <typename T> T* GetComponentInChildren(bool includeInactive = true) const
    {
        if (T* t = GetComponent<T>())
        {
            return t;
        }
        for (const auto& child : _children)
        {
            if (!includeInactive && !child->activeSelf())
            {
                continue;
            }
            if (T* t = child->template GetComponentInChildren<T>(includeInactive))
            {
                return t;
            }
        }
        return nullptr;
    }

    /** the first T on this object or one of its parents */
    template <typename T> T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o != nullptr; o = o->_parent)
        {
            if (T* t = o->GetComponent<T>())
            {
                return t;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    /** takes the object out of the tree now (it counts as gone) and frees it after the frame step */
    void Destroy();
    bool isDestroyed() const { return _destroyed; }

private:
    friend class Scene;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> component);
    void PropagateActive(bool wasActive);
    void NotifyEnabled(Component& component);

    Runtime& _runtime;
    std::string _name;
    bool _activeSelf = true;
    bool _destroyed = false;
    bool _dontDestroyOnLoad = false;
    GameObject* _parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    RectTransform* _rectTransform = nullptr;
};

} // namespace Engine
