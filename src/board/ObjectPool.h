#pragma once
#include "board/IPool.h"

#include <functional>
#include <vector>

namespace Gameplay
{

/** A fixed ring of slots handed out in rotation, whether or not their objects are still in use. */
template <typename T> class ObjectPool final : public IPool<T>
{
public:
    using Factory = std::function<T*()>;

    ObjectPool(Factory produce, std::int32_t capacity)
        : produce(std::move(produce)), capacity(capacity > 0 ? capacity : 0),
          objects(static_cast<std::size_t>(this->capacity), nullptr)
    {
    }

    /** the next slot's object, made on first use; null after Clear or with no slots */
    T* GetInstance() override
    {
        if (objects.empty())
        {
            return nullptr;
        }
        _index = (_index + 1) % static_cast<std::int32_t>(objects.size());
        T*& slot = objects[static_cast<std::size_t>(_index)];
        if (slot == nullptr)
        {
            slot = produce();
        }
        return slot;
    }

    /** does nothing: the rotation decides */
    void Consume(T* /*obj*/) override {}
    /** the number of slots */
    std::int32_t GetCount() const override { return static_cast<std::int32_t>(objects.size()); }
    /** drops the slots; the pool hands out nothing afterwards */
    void Clear() override { objects.clear(); }

private:
    Factory produce;
    std::int32_t capacity;
    std::vector<T*> objects;
    std::int32_t _index = -1;
};

} // namespace Gameplay
