/*
 * Runs the level-complete popup on the length of its animation clip. Show fills the texts and
 * stars, registers the record's two callbacks as slots with Owe, then starts a coroutine that
 * delivers the first slot shortly before the clip ends and closes the popup at its end, passing
 * the second slot on to the close. The stars pop in during the same clip, and without an animator
 * its length counts as zero.
 */
#include "ui/LevelCompletePopUp.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Yielders.h"

#include <algorithm>
#include <string>

namespace UISystem
{

void LevelCompletePopUp::Show(const CustomPresenterData* data, std::function<void()> onOpened)
{
    TimedPopUp::Show(data, std::move(onOpened));
    if (const auto* record = dynamic_cast<const LevelCompletePopUpData*>(data))
    {
        _data = *record;
    }
    if (m_ProgressText != nullptr)
    {
        m_ProgressText->SetText(_data.target > 0
                                    ? std::to_string(_data.reached) + "/" + std::to_string(_data.target)
                                    : std::string());
    }
    BeginSequence(_data);
    // The coroutine gets slot numbers instead of the functions themselves; Deliver and
    // DeliverLater turn them back into calls.
    const int endSlot = Owe(_data.onAnimationEnd);
    const int closedSlot = Owe(_data.onClosed);
    const float length = ClipLength();
    if (animator != nullptr)
    {
        animator->Play(m_CompleteLvlAnimationClip);
    }
    ShowEarnedStars();
    PopStars(length);
    // The two waits add up to the clip: length 3.0 with m_FadeInEndtime 0.5 gives 2.5 s before the
    // callback and 0.5 s before closing. A fade longer than the clip makes the first wait zero and
    // leaves the whole length to the second.
    const float untilCallback = std::max(0.0f, length - m_FadeInEndtime);
    StartSequence(Sequence(untilCallback, std::max(0.0f, length - untilCallback), endSlot, closedSlot));
}

void LevelCompletePopUp::Close(std::function<void()> onClosed)
{
    TimedPopUp::Close(std::move(onClosed));
    if (_data.onClosed)
    {
        // The caller's end step opens the next popup (the game-complete one): a chain started on the
        // board in between would end the replayed last level under it.
        animation.SetBackgroundTakesTouches(true);
    }
}

float LevelCompletePopUp::ClipLength() const
{
    return animator != nullptr ? animator->GetClipLength(m_CompleteLvlAnimationClip) : 0.0f;
}

Engine::Routine LevelCompletePopUp::Sequence(float untilCallback, float untilClose, int endSlot,
                                             int closedSlot)
{
    co_await Services::Yielders::Get(untilCallback);
    Deliver(endSlot);
    co_await Services::Yielders::Get(untilClose);
    // The closed step goes along with the close instead of being delivered here, so it is tied to
    // the closing and not to the end of the wait.
    CloseSelf(DeliverLater(closedSlot));
}

void LevelCompletePopUp::ShowEarnedStars()
{
    // At least one star is lit, even for a record with 0 stars, and a value above 3 counts as 3.
    const auto earned = static_cast<std::size_t>(std::clamp(_data.stars, 1, 3));
    for (std::size_t i = 0; i < stars.size(); ++i)
    {
        if (auto* image = stars[i]->gameObject().GetComponent<Engine::Image>())
        {
            image->SetColor(i < earned ? m_EarnedStarColor : m_EmptyStarColor);
        }
    }
}

void LevelCompletePopUp::PopStars(float clipLength)
{
    // The stars pop in over the first half of the clip, one after the other.
    const float step = stars.empty() ? 0.0f : clipLength * 0.5f / static_cast<float>(stars.size());
    float delay = 0.2f;
    for (Engine::RectTransform* star : stars)
    {
        Engine::TweenManager& tweens = star->runtime().tweens();
        // A tween still running from an earlier showing would fight over the scale, so it is
        // stopped before the star is set back to zero.
        tweens.Kill(star->gameObject());
        star->SetLocalScale(Engine::Vector2::Zero());
        tweens.Scale(*star, 1.0f, 0.35f).SetDelay(delay).SetEase(Engine::Ease::OutBack);
        delay += step;
    }
}

} // namespace UISystem
