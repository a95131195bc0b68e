#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace UISystem
{

/**
 * The callbacks a popup's caller waits for, kept until each has run once. A popup that goes away
 * before its steps are due hands over what is still owed, so its caller is never left waiting.
 */
class OwedCallbacks
{
public:
    using Callback = std::function<void()>;

    /**
     * keeps the callback and returns its slot; an empty callback counts as already run. With a
     * receiver set, the callback runs only while the receiver lives, wherever it is run from.
     */
    int Add(Callback callback, std::weak_ptr<const void> receiver = {});
    /** runs the slot's callback if it is still owed; each slot runs at most once */
    void Run(int slot);
    /** takes the slot's callback out without running it; empty when it is not owed any more */
    Callback Take(int slot);
    /** runs every callback still owed, in the order they were added */
    void RunRemaining();
    /** forgets every callback still owed; a later show owes them anew */
    void Drop();
    bool HasRemaining() const;

private:
    std::vector<Callback> _slots;
};

} // namespace UISystem
