/*
 * Switches one reward button between its three looks and runs the pulse that marks it as ready.
 * Every change of look also starts or stops the pulse, so the two stay in step. The pulse lives in
 * the tween manager under the button's object, and no flag for it is kept here.
 */
#include "ui/RewardButton.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"

namespace UISystem
{

namespace
{

constexpr float kPulseScale = 1.06f;
constexpr float kPulseHalfPeriod = 0.55f;

} // namespace

RewardButton::RewardButton(Engine::Button& button, Engine::GameObject& active, Engine::GameObject& inactive,
                           Engine::GameObject& collected)
    : _button(&button), _active(&active), _inactive(&inactive), _collected(&collected)
{
}

bool RewardButton::isPulsing() const
{
    // Counts any tween bound to the button's object, not just the pulse.
    return _button->runtime().tweens().CountFor(_button->gameObject()) > 0;
}

void RewardButton::SetActive(bool isActive) const
{
    _active->SetActive(isActive);
    _inactive->SetActive(!isActive);
    _collected->SetActive(false);
    if (isActive)
    {
        StartPulse();
    }
    else
    {
        StopPulse();
    }
}

void RewardButton::SetCollected() const
{
    _active->SetActive(false);
    _inactive->SetActive(false);
    _collected->SetActive(true);
    StopPulse();
}

void RewardButton::StopPulse() const
{
    _button->runtime().tweens().Kill(_button->gameObject());
    // Killing a tween leaves the scale wherever it was, so it is put back to full size.
    _button->rectTransform().SetLocalScale({1.0f, 1.0f});
}

void RewardButton::StartPulse() const
{
    // Without this a second call would stack another pulse, and one begun at 1.03 would swing
    // between 1.03 and 1.06 instead of from 1.
    StopPulse();
    _button->runtime()
        .tweens()
        .Scale(_button->rectTransform(), kPulseScale, kPulseHalfPeriod)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetEase(Engine::Ease::InOutSine);
}

} // namespace UISystem
