#pragma once
// The service registry: long-lived scene objects find each other by type.
//
//   Services::Injector injector;
//   injector.Setup({&levelManager, &uiManager});            // usually through RuntimeInjector
//   injector.AddInjectionObject(rewardTimer);
//   auto* levels = injector.GetInjectionObject<Managers::LevelManager>();   // null when missing
//
// Services are keyed by their short type name: the class name without its namespace, taken from
// the object's dynamic type (typeid, demangled), so a service class needs no extra declaration
// and can never register under a name that is not its own. Two classes with the same short name
// in different namespaces therefore share one entry. The registry does not own the services.

#include "base/IInjectionObject.h"

#include "engine/core/Log.h"

#include <map>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine
{
class GameObject;
}

namespace Services
{

class Injector
{
public:
    /** authored scene objects; nothing in the registry reads them */
    std::vector<Engine::GameObject*> injectionObjects;
    /** authored assets registered by Setup after the listed services; null entries are skipped */
    std::vector<IInjectionObject*> injectionAssets;

    /** empties the map, then adds the services and then the assets in order; false at the first name
     *  already present, leaving the ones before it registered */
    bool Setup(const std::vector<IInjectionObject*>& injectionObjects);
    /** stores the service under its type name, replacing one of the same name; null is ignored */
    void AddInjectionObject(IInjectionObject* injectionObject);
    /** stores the service under its type name, replacing one of the same name */
    void AddInjectionObject(IInjectionObject& injectionObject) { AddInjectionObject(&injectionObject); }

    /** the service named like T; null and an error line when it is missing or of another class */
    template <typename T> T* GetInjectionObject() const
    {
        const std::string name = ShortTypeName(typeid(T));
        IInjectionObject* found = Find(name);
        if (found == nullptr)
        {
            Engine::Log::Error("{0} :: Object isn't injected!", name);
            return nullptr;
        }
        T* service = dynamic_cast<T*>(found);
        if (service == nullptr)
        {
            Engine::Log::Error("Please Inject {0} before using!", name);
        }
        return service;
    }

    /** the class name without namespaces or enclosing classes, e.g. "LevelManager" for
     *  Managers::LevelManager; template arguments are kept as written */
    static std::string ShortTypeName(const std::type_info& type);

private:
    IInjectionObject* Find(const std::string& name) const;

    // Made on first use; lives as long as the registry, never stored.
    std::optional<std::map<std::string, IInjectionObject*>> _injectionObjects;
};

} // namespace Services
