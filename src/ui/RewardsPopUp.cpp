/*
 * Shows a series of rewards in one of two states chosen by a countdown: all collected while it
 * runs, or one ready to take once it has ended. Show looks up the countdown and subscribes to it,
 * stores the record and paints the matching state; after that the countdown's events repaint it.
 * Collect closes the popup and passes the reward's index to the record's callback at the end of
 * the slide. The subscriptions last from Show to Close and are dropped in the destructor too,
 * because their handlers use this object.
 */
#include "ui/RewardsPopUp.h"

#include "base/Injector.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/RewardTimer.h"
#include "services/Utilities.h"

namespace UISystem
{

RewardsPopUp::RewardsPopUp(Engine::GameObject& gameObject, Parts parts)
    : BasePresenter(gameObject), _timerText(parts.timerText), _closeButton(parts.closeButton),
      _collectButtons(std::move(parts.collectButtons))
{
}

RewardsPopUp::~RewardsPopUp()
{
    Unsubscribe();
}

void RewardsPopUp::Awake()
{
    _closeButton.onClick.Subscribe([this] { CloseSelf({}); });
    for (std::size_t i = 0; i < _collectButtons.size(); ++i)
    {
        // The index is captured by value, so each button keeps its own place in the series.
        _collectButtons[i].Button().onClick.Subscribe([this, i] { Collect(static_cast<std::int32_t>(i)); });
    }
}

void RewardsPopUp::Show(const CustomPresenterData* data, std::function<void()> onOpened)
{
    // Comes first because the state painted below depends on the countdown found here.
    Inject();
    // With no record, or one of another type, the previous record and the buttons' looks are kept
    // and the popup still opens.
    if (const auto* record = dynamic_cast<const RewardsPopUpData*>(data))
    {
        _data = *record;
        if (_data.CollectableId < 0 ||
            static_cast<std::size_t>(_data.CollectableId) >= _collectButtons.size())
        {
            // The popup opens all the same, but no button matches such an id, so none is shown as
            // ready.
            Engine::Log::Error(kNoButtonError, _data.CollectableId, _collectButtons.size());
        }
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

void RewardsPopUp::OnDisable()
{
    for (const RewardButton& reward : _collectButtons)
    {
        reward.StopPulse();
    }
}

void RewardsPopUp::Inject()
{
    // A reopen must not hear the countdown twice.
    Unsubscribe();
    // Replaced on every call, so without a registry no countdown from an earlier show lingers.
    _rewardTimer = injector != nullptr ? injector->GetInjectionObject<Services::RewardTimer>() : nullptr;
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
    // Only the panel slides away: the dimmed screen stays until the loading popup covers it at the end of
    // the slide, so the board never shows bare between the two, and takes no touch meanwhile.
    if (Engine::Image* background = animation.bgImage)
    {
        // Done after CloseSelf, so that a background fade begun by the close is ended too and
        // cannot change the alpha set next.
        runtime().tweens().Kill(background->gameObject());
        background->SetAlpha(animation.bgAlpha);
    }
    animation.SetBackgroundTakesTouches(true);
}

void RewardsPopUp::OnTimerStart()
{
    _timerText.gameObject().SetActive(true);
    if (_rewardTimer != nullptr)
    {
        // Fills in the time at once; otherwise the old text would stand until the next update
        // event.
        UpdateTimer(_rewardTimer->TimeDelta());
    }
    for (const RewardButton& reward : _collectButtons)
    {
        reward.Button().SetInteractable(false);
        reward.SetCollected();
    }
}

void RewardsPopUp::OnTimerComplete()
{
    _timerText.gameObject().SetActive(false);
    for (std::size_t i = 0; i < _collectButtons.size(); ++i)
    {
        const RewardButton& reward = _collectButtons[i];
        const auto index = static_cast<std::int32_t>(i);
        // With CollectableId 2 and five buttons, 0 and 1 are ticked off and cannot be pressed, 2
        // is ready and pulses, and 3 and 4 look locked. The locked ones stay pressable, so that a
        // press reaches Collect and sounds the alert.
        const bool taken = index < _data.CollectableId;
        reward.Button().SetInteractable(!taken);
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
    _timerText.SetText(Services::Utilities::GetTimeString(seconds));
}

void RewardsPopUp::Unsubscribe()
{
    _onStart.Disconnect();
    _onComplete.Disconnect();
    _onUpdate.Disconnect();
}

} // namespace UISystem
