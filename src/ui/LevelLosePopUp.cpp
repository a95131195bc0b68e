/*
 * Writes the progress line, opens the popup and starts a coroutine that hands the caller its first
 * callback at half time and its second once the popup has begun to close itself.
 */
#include "ui/LevelLosePopUp.h"

#include "services/Yielders.h"

#include <string>

namespace UISystem
{

void LevelLosePopUp::Show(const CustomPresenterData* data, std::function<void()> onOpened)
{
    // Null, or data of another type, fails the cast and leaves the previous _data in use.
    if (const auto* record = dynamic_cast<const LevelLosePopUpData*>(data))
    {
        _data = *record;
    }
    if (m_ProgressText != nullptr)
    {
        m_ProgressText->SetText(_data.target > 0
                                    ? std::to_string(_data.reached) + "/" + std::to_string(_data.target)
                                    : std::string());
    }
    TimedPopUp::Show(data, std::move(onOpened));
    BeginSequence(_data);
    const int fadeInSlot = Owe(_data.onFadeIn);
    const int endSlot = Owe(_data.onAnimationEnd);
    // The second wait is what the first leaves over, so both add up to duration: 1.7 s gives 0.85
    // and 0.85.
    const float half = duration * 0.5f;
    StartSequence(Sequence(half, duration - half, fadeInSlot, endSlot));
}

Engine::Routine LevelLosePopUp::Sequence(float half, float rest, int fadeInSlot, int endSlot)
{
    co_await Services::Yielders::Get(half);
    Deliver(fadeInSlot);
    co_await Services::Yielders::Get(rest);
    // Taken before the close: an unanimated close deactivates this popup and stops this routine.
    std::function<void()> onAnimationEnd = TakeOwed(endSlot);
    CloseSelf({});
    if (onAnimationEnd)
    {
        onAnimationEnd();
    }
}

} // namespace UISystem
