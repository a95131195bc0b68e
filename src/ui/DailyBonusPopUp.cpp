/*
 * Plays the daily bomb grant. A show copies the record, opens through the timed base and draws the
 * old count, then starts the squash tween and the timed sequence side by side. The sequence works
 * from the copy: it delivers the grant, draws the sum of both amounts and closes the popup.
 */
#include "ui/DailyBonusPopUp.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Yielders.h"

#include <string>

namespace UISystem
{

void DailyBonusPopUp::Show(const CustomPresenterData* data, std::function<void()> onOpened)
{
    if (const auto* record = dynamic_cast<const DailyBonusPopUpData*>(data))
    {
        _data = *record;
    }
    TimedPopUp::Show(data, std::move(onOpened));
    SetCount(_data.currentBombsAmount);
    if (m_BombTransform != nullptr && _data.bombPosition)
    {
        m_BombTransform->SetWorldPosition(*_data.bombPosition);
    }
    SquashBomb();
    BeginSequence(_data);
    // The grant is registered with Owe before the first wait; the slot it returns is what the
    // sequence later hands to Deliver.
    StartSequence(Sequence(Owe(_data.onCollect)));
}

Engine::Routine DailyBonusPopUp::Sequence(int collectSlot)
{
    co_await Services::Yielders::Get(1.0f);
    Deliver(collectSlot);
    // The new count is added up from the record, not read back: 3 bombs and a bonus of 2 show 5.
    SetCount(_data.currentBombsAmount + _data.collectAmount);
    co_await Services::Yielders::Get(0.5f);
    CloseSelf({});
}

void DailyBonusPopUp::SetCount(int count)
{
    if (m_DailyBonusText != nullptr)
    {
        m_DailyBonusText->SetText(std::to_string(count));
    }
}

void DailyBonusPopUp::SquashBomb()
{
    if (m_BombTransform == nullptr)
    {
        return;
    }
    Engine::RectTransform* bomb = m_BombTransform;
    Engine::TweenManager& tweens = runtime().tweens();
    // A second show starts the squash afresh from the bomb's full height.
    tweens.Kill(bomb->gameObject());
    bomb->SetLocalScale({bomb->localScale().x, 1.0f});
    tweens.ScaleY(*bomb, 0.8f, 0.3f)
        .SetDelay(0.7f)
        .OnComplete([bomb] { bomb->runtime().tweens().ScaleY(*bomb, 1.0f, 0.3f); });
}

} // namespace UISystem
