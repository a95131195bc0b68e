#pragma once
// A popup that runs a short timed sequence from its Show and hands control back to its caller
// through callbacks. The sequence runs on the popup itself and stops when it is deactivated; the
// callbacks still owed then are delivered in the next frame, unless the popup is shown again
// first, in which case the new show's sequence delivers them.
//
//   void Show(const CustomPresenterData* data, std::function<void()> onOpened) override
//   {
//       BasePresenter::Show(data, std::move(onOpened));
//       BeginSequence(_data);
//       const int done = Owe(_data.onDone);
//       StartSequence(Steps(done));
//   }

#include "engine/routines/Routine.h"
#include "ui/BasePresenter.h"
#include "ui/CustomPresenterData.h"
#include "ui/OwedCallbacks.h"

#include <memory>

namespace UISystem
{

class TimedPopUp : public BasePresenter
{
public:
    using BasePresenter::BasePresenter;

    /** hands what is still owed to the next frame: the popup went away before its steps were due */
    void OnDisable() override;

protected:
    /**
     * stops the previous sequence; what it still owed is dropped, the new sequence owes it again.
     * The record's callbacks are owed to its receiver and are not called once it has gone.
     */
    void BeginSequence(const CustomPresenterData& record);
    /** the caller waits for this callback; returns its slot */
    int Owe(std::function<void()> callback);
    /** runs the slot's callback once */
    void Deliver(int slot);
    /** takes the slot's callback out to run it later in the same step */
    std::function<void()> TakeOwed(int slot);
    /** an end step that runs the slot's callback, usable after this popup has been reused */
    std::function<void()> DeliverLater(int slot) const;
    /** starts the sequence's routine on this popup */
    void StartSequence(Engine::Routine routine);

private:
    std::shared_ptr<OwedCallbacks> _owed = std::make_shared<OwedCallbacks>();
    Engine::RoutineHandle _sequence;
    std::weak_ptr<const void> _receiver;
};

} // namespace UISystem
