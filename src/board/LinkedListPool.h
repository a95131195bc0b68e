#pragma once
#include "board/IPool.h"

#include <functional>
#include <list>

namespace Gameplay
{

/** A queue of idle objects: given back at the end, handed out from the front, made when empty. */
template <typename T> class LinkedListPool final : public IPool<T>
{
public:
    using Factory = std::function<T*()>;

    explicit LinkedListPool(Factory produce) : produce(std::move(produce)) {}

    /** the oldest idle object, or a new one (not recorded) when none is idle */
    T* GetInstance() override
    {
        if (inactiveObjects.empty())
        {
            return produce();
        }
        T* obj = inactiveObjects.front();
        inactiveObjects.pop_front();
        return obj;
    }

    /** appends the object to the idle list; null is ignored */
    void Consume(T* obj) override
    {
        if (obj != nullptr)
        {
            inactiveObjects.push_back(obj);
        }
    }

    /** the number of idle objects */
    std::int32_t GetCount() const override { return static_cast<std::int32_t>(inactiveObjects.size()); }
    void Clear() override { inactiveObjects.clear(); }

private:
    Factory produce;
    std::list<T*> inactiveObjects;
};

} // namespace Gameplay
