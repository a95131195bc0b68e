#pragma once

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
     * The life token of whoever the callbacks call: once it has expired, the timed steps and the
     * hand-over of a popup call none of them. Unset for callbacks that reach nothing that can die first.
     */
    std::weak_ptr<const void> receiver;
};

} // namespace UISystem
