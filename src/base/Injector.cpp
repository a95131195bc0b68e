/*
 * Keeps a map from short class name to service pointer. Setup empties the map and refuses a
 * repeated name, while AddInjectionObject replaces the earlier entry. Anything added before Setup
 * is therefore lost, and late services have to be added after it. Storing and lookup both build
 * their key with ShortTypeName, which is what makes them meet.
 */
#include "base/Injector.h"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define LINKFALL_HAS_CXXABI 1
#else
#define LINKFALL_HAS_CXXABI 0
#endif

namespace Services
{

namespace
{

std::string Demangle(const char* name)
{
#if LINKFALL_HAS_CXXABI
    int status = 0;
    // __cxa_demangle returns memory from malloc, so the pointer is released with std::free and not
    // delete. If demangling fails, the raw name is used instead.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled != nullptr)
    {
        return demangled.get();
    }
#endif
    return name;
}

} // namespace

bool Injector::Setup(const std::vector<IInjectionObject*>& injectionObjects)
{
    if (!_injectionObjects)
    {
        _injectionObjects.emplace();
    }
    _injectionObjects->clear();
    const auto add = [this](IInjectionObject* service)
    {
        // typeid on a dereferenced pointer gives the object's real class because the interface is
        // polymorphic. It would throw on null, so callers test for null first.
        const std::string name = ShortTypeName(typeid(*service));
        if (!_injectionObjects->emplace(name, service).second)
        {
            Engine::Log::Error("Injector: {0} is already registered; set-up stopped", name);
            return false;
        }
        return true;
    };
    // The parameter hides the member of the same name, so this loop walks the argument. Services
    // go in before assets, so an asset that repeats a service's name is the one refused.
    for (IInjectionObject* service : injectionObjects)
    {
        if (service != nullptr && !add(service))
        {
            return false;
        }
    }
    for (IInjectionObject* asset : injectionAssets)
    {
        if (asset != nullptr && !add(asset))
        {
            return false;
        }
    }
    return true;
}

void Injector::AddInjectionObject(IInjectionObject* injectionObject)
{
    if (injectionObject == nullptr)
    {
        return;
    }
    if (!_injectionObjects)
    {
        _injectionObjects.emplace();
    }
    (*_injectionObjects)[ShortTypeName(typeid(*injectionObject))] = injectionObject;
}

IInjectionObject* Injector::Find(const std::string& name) const
{
    if (!_injectionObjects)
    {
        return nullptr;
    }
    const auto found = _injectionObjects->find(name);
    return found != _injectionObjects->end() ? found->second : nullptr;
}

std::string Injector::ShortTypeName(const std::type_info& type)
{
    const std::string full = Demangle(type.name());
    // The last "::" outside template arguments and parentheses ends the qualification.
    std::size_t start = 0;
    // Counts open brackets so that a "::" inside them is passed over. For
    // "Services::Box<Data::Item>" only the first "::" counts, start becomes 10 and the result is
    // "Box<Data::Item>".
    int depth = 0;
    for (std::size_t i = 0; i < full.size(); ++i)
    {
        const char c = full[i];
        if (c == '<' || c == '(')
        {
            ++depth;
        }
        else if (c == '>' || c == ')')
        {
            --depth;
        }
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
        {
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}

} // namespace Services
