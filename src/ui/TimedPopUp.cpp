#include "ui/TimedPopUp.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"

namespace UISystem
{

void TimedPopUp::OnDisable()
{
    // At the end of the run the canvas goes too, and nothing would run the hand-over.
    if (!_owed->HasRemaining() || runtime().canvas().isDestroyed())
    {
        return;
    }
    // Not now: deactivation happens inside a close or a show, and the callbacks start levels
    // and open other presenters. The canvas lives for the whole run; the popup may not.
    std::shared_ptr<OwedCallbacks> owed = _owed;
    runtime().tweens().DelayedCall(runtime().canvas(), 0.0f, [owed] { owed->RunRemaining(); });
}

void TimedPopUp::BeginSequence(const CustomPresenterData& record)
{
    StopCoroutine(_sequence);
    _owed->Drop();
    _owed = std::make_shared<OwedCallbacks>();
    _receiver = record.receiver;
}

int TimedPopUp::Owe(std::function<void()> callback)
{
    return _owed->Add(std::move(callback), _receiver);
}

void TimedPopUp::Deliver(int slot)
{
    // Held while it runs: the callback may show this popup again and replace the list.
    std::shared_ptr<OwedCallbacks> owed = _owed;
    owed->Run(slot);
}

std::function<void()> TimedPopUp::TakeOwed(int slot)
{
    return _owed->Take(slot);
}

std::function<void()> TimedPopUp::DeliverLater(int slot) const
{
    return [owed = _owed, slot] { owed->Run(slot); };
}

void TimedPopUp::StartSequence(Engine::Routine routine)
{
    _sequence = StartCoroutine(std::move(routine));
}

} // namespace UISystem
