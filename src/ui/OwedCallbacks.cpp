#include "ui/OwedCallbacks.h"

#include <cstddef>
#include <utility>

namespace UISystem
{

namespace
{

bool IsSet(const std::weak_ptr<const void>& receiver)
{
    // An expired token and one never set look alike to expired(); only the set one has an owner.
    const std::weak_ptr<const void> unset;
    return receiver.owner_before(unset) || unset.owner_before(receiver);
}

} // namespace

int OwedCallbacks::Add(Callback callback, std::weak_ptr<const void> receiver)
{
    if (callback && IsSet(receiver))
    {
        callback = [receiver = std::move(receiver), inner = std::move(callback)]
        {
            if (!receiver.expired())
            {
                inner();
            }
        };
    }
    _slots.push_back(std::move(callback));
    return static_cast<int>(_slots.size()) - 1;
}

OwedCallbacks::Callback OwedCallbacks::Take(int slot)
{
    if (slot < 0 || static_cast<std::size_t>(slot) >= _slots.size())
    {
        return {};
    }
    return std::exchange(_slots[static_cast<std::size_t>(slot)], {});
}

void OwedCallbacks::Run(int slot)
{
    // Taken out before the call: the callback may show the popup again or run this slot again.
    if (Callback callback = Take(slot))
    {
        callback();
    }
}

void OwedCallbacks::RunRemaining()
{
    for (std::size_t i = 0; i < _slots.size(); ++i)
    {
        Run(static_cast<int>(i));
    }
}

void OwedCallbacks::Drop()
{
    _slots.clear();
}

bool OwedCallbacks::HasRemaining() const
{
    for (const Callback& callback : _slots)
    {
        if (callback)
        {
            return true;
        }
    }
    return false;
}

} // namespace UISystem
