#pragma once

namespace Services
{

/** An object that takes its services from the registry itself, at the start of its own set-up. */
class IInjectable
{
public:
    virtual ~IInjectable() = default;

    /** fetches the services this object needs; a missing one stays empty (and is logged by the registry) */
    virtual void Inject() = 0;

protected:
    IInjectable() = default;
    IInjectable(const IInjectable&) = default;
    IInjectable& operator=(const IInjectable&) = default;
};

} // namespace Services
