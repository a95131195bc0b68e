#pragma once
#include <cstdint>

namespace Gameplay
{

/** A source of reusable objects. The pool does not own them: they live in the scene. */
template <typename T> class IPool
{
public:
    virtual ~IPool() = default;

    /** an object to use; null when the pool cannot give one */
    virtual T* GetInstance() = 0;
    /** takes an object back (what that means depends on the kind) */
    virtual void Consume(T* obj) = 0;
    virtual std::int32_t GetCount() const = 0;
    /** forgets the pool's objects */
    virtual void Clear() = 0;

protected:
    IPool() = default;
    IPool(const IPool&) = default;
    IPool& operator=(const IPool&) = default;
};

} // namespace Gameplay
