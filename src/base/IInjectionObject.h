#pragma once

namespace Services
{

/** Marks a service the registry can hand out. Polymorphic so the registry can name its real class. */
class IInjectionObject
{
public:
    virtual ~IInjectionObject() = default;

protected:
    IInjectionObject() = default;
    IInjectionObject(const IInjectionObject&) = default;
    IInjectionObject& operator=(const IInjectionObject&) = default;
};

} // namespace Services
