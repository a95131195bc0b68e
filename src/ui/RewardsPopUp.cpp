#include "ui/RewardsPopUp.h"

#include "base/Injector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/RewardTimer.h"
#include "services/Utilities.h"

namespace UISystem
{

RewardsPopUp::~RewardsPopUp()
{
    Unsubscribe();
}

void RewardsPopUp::Awake()
{
    if (closeButton != nullptr)
    {
        closeButton->onClick.Subscribe([this] { CloseSelf({}); });
    }
    for (std::size_t i = 0; i < collectButtons.size(); ++i)
    {
        if (Engine::Button* button = collectButtons[i].Button())
        {
            button->onClick.Subscribe([this, i] { Collect(static_cast<std::int32_t>(i)); });
        }
    }
}

void RewardsPopUp::Show(const CustomPresenterData* data, std::function<void()> onOpened)
{
    Inject();
    if (const auto* record = dynamic_cast<const RewardsPopUpData*>(data))
    {
        _data = *record;
        if (_rewardTimer != nullptr)
        {
            if (_rewardTimer->IsCompleted())
            {
                OnTimerComplete();
            }
            else
            {
                OnTimerStart();
            }
        }
    }
    BasePresenter::Show(data, std::move(onOpened));
}

void RewardsPopUp::Close(std::function<void()> onClosed)
{
    BasePresenter::Close(std::move(onClosed));
    Unsubscribe();
}

void RewardsPopUp::Inject()
{
    // A reopen must not hear the countdown twice.
    Unsubscribe();
    _rewardTimer = nullptr;
    if (injector == nullptr)
    {
        return;
    }
    _rewardTimer = injector->GetInjectionObject<Services::RewardTimer>();
    if (_rewardTimer == nullptr)
    {
        return;
    }
    _onStart = _rewardTimer->OnStart.Subscribe([this] { OnTimerStart(); });
    _onComplete = _rewardTimer->OnComplete.Subscribe([this] { OnTimerComplete(); });
    _onUpdate = _rewardTimer->OnUpdate.Subscribe([this](double seconds) { UpdateTimer(seconds); });
}

void RewardsPopUp::Collect(std::int32_t index)
{
    if (index != _data.CollectableId)
    {
        PlaySound(Services::SoundType::Alert);
        return;
    }
    PlaySound(Services::SoundType::Click);
    // Copied: the callback may show this popup again with a new record. It runs at the end of the slide,
    // when its receiver may have gone.
    CloseSelf(
        [record = _data]
        {
            if (record.OnCollectButton && record.ReceiverLives())
            {
                record.OnCollectButton(record.CollectableId);
            }
        });
    // The loading popup comes at the end of the slide: the board under it is not to be played meanwhile.
    animation.SetBackgroundTakesTouches(true);
}

void RewardsPopUp::OnTimerStart()
{
    if (timerText != nullptr)
    {
        timerText->gameObject().SetActive(true);
    }
    if (_rewardTimer != nullptr)
    {
        UpdateTimer(_rewardTimer->TimeDelta());
    }
    for (const RewardButton& reward : collectButtons)
    {
        if (reward.Button() != nullptr)
        {
            reward.Button()->SetInteractable(false);
        }
        reward.SetCollected();
    }
}

void RewardsPopUp::OnTimerComplete()
{
    if (timerText != nullptr)
    {
        timerText->gameObject().SetActive(false);
    }
    for (std::size_t i = 0; i < collectButtons.size(); ++i)
    {
        const RewardButton& reward = collectButtons[i];
        const auto index = static_cast<std::int32_t>(i);
        const bool taken = index < _data.CollectableId;
        if (reward.Button() != nullptr)
        {
            reward.Button()->SetInteractable(!taken);
        }
        if (taken)
        {
            reward.SetCollected();
        }
        else
        {
            reward.SetActive(index == _data.CollectableId);
        }
    }
}

void RewardsPopUp::UpdateTimer(double seconds)
{
    if (timerText != nullptr)
    {
        timerText->SetText(Services::Utilities::GetTimeString(seconds));
    }
}

void RewardsPopUp::Unsubscribe()
{
    _onStart.Disconnect();
    _onComplete.Disconnect();
    _onUpdate.Disconnect();
}

} // namespace UISystem
