/*
 * Gathers the service components of the listed scene objects and passes them to the registry in a
 * single call. One call matters because Injector::Setup empties the registry first, so a call per
 * object would keep only the last object's services. The injector must be assigned before either
 * method is used.
 */
#include "base/RuntimeInjector.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Services
{

bool RuntimeInjector::Setup()
{
    if (injector == nullptr)
    {
        Engine::Log::Error("RuntimeInjector on {0} has no injector", gameObject().name());
        return false;
    }
    std::vector<IInjectionObject*> services;
    for (const Engine::GameObject* object : injectionObjects)
    {
        if (object == nullptr)
        {
            continue;
        }
        for (IInjectionObject* service : object->GetComponents<IInjectionObject>())
        {
            services.push_back(service);
        }
    }
    return injector->Setup(services);
}

void RuntimeInjector::AddInjectionObject(IInjectionObject& injectionObject)
{
    if (injector == nullptr)
    {
        Engine::Log::Error("RuntimeInjector on {0} has no injector", gameObject().name());
        return;
    }
    injector->AddInjectionObject(injectionObject);
}

} // namespace Services
