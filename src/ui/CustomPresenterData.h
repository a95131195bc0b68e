#pragma once

#include <functional>
#include <memory>

namespace UISystem
{

/**
 * The base of every record handed to a presenter's Show. A presenter takes a record only when it is
 * of the type it expects (or derived from it); otherwise it keeps the one it had. Records are made
 * by the caller for each show and copied by the presenter.
 */
class CustomPresenterData
{
public:
    CustomPresenterData() = default;
    CustomPresenterData(const CustomPresenterData&) = default;
    CustomPresenterData& operator=(const CustomPresenterData&) = default;
    CustomPresenterData(CustomPresenterData&&) = default;
    CustomPresenterData& operator=(CustomPresenterData&&) = default;
    virtual ~CustomPresenterData() = default;

    /**
     * The life token of whoever the callbacks call: once it has expired, the presses, the timed steps
     * and the hand-over of a popup call none of them. Unset for callbacks that reach nothing that can
     * die first.
     */
    std::weak_ptr<const void> receiver;

    /** whether the callbacks may be called: no receiver was named, or it still lives */
    bool ReceiverLives() const
    {
        // An expired token and one never set look alike to expired(); only the set one has an owner.
        const std::weak_ptr<const void> unset;
        const bool named = receiver.owner_before(unset) || unset.owner_before(receiver);
        return !named || !receiver.expired();
    }

    /** the callback made to call nothing once the receiver has gone; empty stays empty */
    std::function<void()> Guarded(std::function<void()> callback) const
    {
        if (!callback)
        {
            return {};
        }
        return [record = CustomPresenterData(*this), callback = std::move(callback)]
        {
            if (record.ReceiverLives())
            {
                callback();
            }
        };
    }
};

} // namespace UISystem
