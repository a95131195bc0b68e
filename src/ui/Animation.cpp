#include "ui/Animation.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

namespace UISystem
{

bool Animation::IsEnabled() const
{
    return duration > 0.0f && animationType != AnimationType::None;
}

void Animation::Setup()
{
    if (bgImage != nullptr)
    {
        bgAlpha = bgImage->alpha();
    }
}

Engine::Vector2 Animation::OffscreenPosition() const
{
    if (animatedContainer == nullptr)
    {
        return {};
    }
    // The screen is measured in pixels, the content moves in canvas units: convert, so the
    // content starts and ends fully off screen at any window size.
    Engine::Runtime& runtime = animatedContainer->runtime();
    const float scale = runtime.canvasScale() > 0.0f ? runtime.canvasScale() : 1.0f;
    const float width = static_cast<float>(runtime.screen().width()) / scale;
    const float height = static_cast<float>(runtime.screen().height()) / scale;
    switch (animationType)
    {
    case AnimationType::VerticalUp:
        return {0.0f, -height};
    case AnimationType::VerticalDown:
        return {0.0f, height};
    case AnimationType::HorizontalLeft:
        return {width, 0.0f};
    case AnimationType::HorizontalRight:
        return {-width, 0.0f};
    case AnimationType::None:
        break;
    }
    return {};
}

void Animation::AnimateOpen(std::function<void()> onEnd)
{
    SetBackgroundTakesTouches(true);
    if (EndedAtOnce(onEnd))
    {
        return;
    }
    Engine::TweenManager& tweens = animatedContainer->runtime().tweens();
    PlaceContent(OffscreenPosition());
    if (bgImage != nullptr)
    {
        _tweenerBG = tweens.Fade(*bgImage, bgAlpha, bgAnimationDuration).Handle();
    }
    _tweener = tweens.AnchorPos(*animatedContainer, {}, duration)
                   .SetEase(ease)
                   .OnComplete(
                       [this, onEnd = std::move(onEnd)]
                       {
                           _isAnimating = false;
                           PlaceContent({});
                           if (onEnd)
                           {
                               onEnd();
                           }
                       })
                   .Handle();
}

void Animation::AnimateClose(std::function<void()> onEnd)
{
    // A leaving presenter covers only what its sliding content still covers: its fading background
    // must not swallow touches meant for the board it uncovers.
    SetBackgroundTakesTouches(false);
    if (EndedAtOnce(onEnd))
    {
        return;
    }
    Engine::TweenManager& tweens = animatedContainer->runtime().tweens();
    const Engine::Vector2 end = OffscreenPosition();
    // The fade is made before the slide, so with equal durations it ends first in the same step
    // and the slide's end step restores the alpha after it.
    if (bgImage != nullptr)
    {
        _tweenerBG = tweens.Fade(*bgImage, 0.0f, bgAnimationDuration).Handle();
    }
    _tweener = tweens.AnchorPos(*animatedContainer, end, duration)
                   .SetEase(ease)
                   .OnComplete(
                       [this, end, onEnd = std::move(onEnd)]
                       {
                           _isAnimating = false;
                           PlaceContent(end);
                           // Restored first: a presenter reopened from onEnd stores this alpha again.
                           RestoreBackground();
                           if (onEnd)
                           {
                               onEnd();
                           }
                       })
                   .Handle();
}

void Animation::Finish()
{
    if (animatedContainer == nullptr)
    {
        return;
    }
    Engine::TweenManager& tweens = animatedContainer->runtime().tweens();
    // The fade first: the slide's end step restores the background afterwards.
    tweens.Kill(std::exchange(_tweenerBG, {}), true);
    tweens.Kill(std::exchange(_tweener, {}), true);
}

bool Animation::EndedAtOnce(const std::function<void()>& onEnd)
{
    CutBackgroundDuration();
    _isAnimating = true;
    if (animationType != AnimationType::None && CanSlide())
    {
        return false;
    }
    PlaceContent({});
    _isAnimating = false;
    if (onEnd)
    {
        onEnd();
    }
    return true;
}

void Animation::CutBackgroundDuration()
{
    if (bgAnimationDuration > duration)
    {
        bgAnimationDuration = duration;
    }
}

void Animation::PlaceContent(Engine::Vector2 position)
{
    if (animatedContainer != nullptr)
    {
        animatedContainer->SetAnchoredPosition(position);
    }
}

void Animation::RestoreBackground()
{
    if (bgImage != nullptr)
    {
        bgImage->SetAlpha(bgAlpha);
    }
}

void Animation::SetBackgroundTakesTouches(bool on)
{
    if (bgImage != nullptr)
    {
        bgImage->SetRaycastTarget(on);
    }
}

bool Animation::CanSlide() const
{
    return animatedContainer != nullptr;
}

} // namespace UISystem
