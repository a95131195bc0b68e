#pragma once
#include "board/IPool.h"

#include <functional>
#include <vector>

namespace Gameplay
{

/** Every object it made, handed out again when an in-use test says it is free; may grow. */
template <typename T> class ListPool final : public IPool<T>
{
public:
    using Factory = std::function<T*()>;
    using UseTest = std::function<bool(const T&)>;

    ListPool(Factory produce, std::int32_t capacity, UseTest useTest, bool expandable)
        : produce(std::move(produce)), capacity(capacity), useTest(std::move(useTest)), expandable(expandable)
    {
        objects.reserve(static_cast<std::size_t>(capacity > 0 ? capacity : 0));
    }

    /** the first free object, else a new one; null when full and not expandable */
    T* GetInstance() override
    {
        const auto count = static_cast<std::int32_t>(objects.size());
        for (T* obj : objects)
        {
            if (!useTest(*obj))
            {
                return obj;
            }
        }
        if (count >= capacity && !expandable)
        {
            return nullptr;
        }
        T* made = produce();
        if (made != nullptr)
        {
            objects.push_back(made);
        }
        return made;
    }

    /** does nothing: the in-use test decides */
    void Consume(T* /*obj*/) override {}
    /** the number of objects made so far */
    std::int32_t GetCount() const override { return static_cast<std::int32_t>(objects.size()); }
    void Clear() override { objects.clear(); }

private:
    Factory produce;
    std::int32_t capacity;
    std::vector<T*> objects;
    UseTest useTest;
    bool expandable;
};

} // namespace Gameplay
