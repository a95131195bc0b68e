#pragma once
// A template of an object tree: a named function that builds a fresh copy.
//
//   Engine::Prefab ballPrefab{"Ball", [](Engine::Runtime& rt, Engine::GameObject* parent)
//                                         -> Engine::GameObject& {
//       auto& ball = Engine::GameObject::Create(rt, "Ball", parent);
//       ball.AddComponent<Engine::Image>();
//       return ball;
//   }};
//   GameObject& copy = ballPrefab.Instantiate(runtime, holder);

#include <functional>
#include <string>

namespace Engine
{

class GameObject;
class Runtime;

class Prefab
{
public:
    using Builder = std::function<GameObject&(Runtime&, GameObject* parent)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& name() const { return _name; }
    /** whether it has a builder; a default prefab has none */
    bool IsSet() const { return static_cast<bool>(_builder); }
    /** builds a copy under parent (null: the scene root); only for a prefab that IsSet */
    GameObject& Instantiate(Runtime& runtime, GameObject* parent = nullptr) const
    {
        return _builder(runtime, parent);
    }

private:
    std::string _name;
    Builder _builder;
};

} // namespace Engine
