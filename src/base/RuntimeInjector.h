#pragma once
// Fills the registry from scene objects when the scene loads.
//
//   auto& runtimeInjector = root.AddComponent<Services::RuntimeInjector>();
//   runtimeInjector.injector = &injector;
//   runtimeInjector.injectionObjects = {&managers, &board};
//   runtimeInjector.Setup();     // every service component of those objects, in component order

#include "base/Injector.h"

#include "engine/scene/Component.h"

#include <vector>

namespace Engine
{
class GameObject;
}

namespace Services
{

class RuntimeInjector final : public Engine::Component
{
public:
    using Component::Component;

    /** scene objects whose service components are registered (authored) */
    std::vector<Engine::GameObject*> injectionObjects;
    /** the registry to fill (authored) */
    Injector* injector = nullptr;

    /** registers the services of the listed objects in list and component order; false (and an error
     *  line) without a registry or when the registry refuses a repeated name */
    bool Setup();
    /** forwards to the registry; without one it writes an error line */
    void AddInjectionObject(IInjectionObject& injectionObject);
};

} // namespace Services
