#pragma once
// How a presenter enters and leaves: its content slides from one screen edge to its resting
// place (0, 0) and back out to the same edge, while the dimming background fades.
//
//   animation.animationType = UISystem::AnimationType::VerticalUp;
//   animation.animatedContainer = &content;
//   animation.bgImage = &background;
//   animation.Setup();                                   // remembers the background's alpha
//   animation.AnimateOpen([] { /* arrived */ });
//   animation.AnimateClose([&] { presenter.SetActive(false); });

#include "engine/core/Vector2.h"
#include "engine/tweens/Ease.h"
#include "engine/tweens/Tween.h"
#include "ui/AnimationType.h"

#include <functional>
#include <utility>

namespace Engine
{
class Image;
class RectTransform;
} // namespace Engine

namespace UISystem
{

class Animation
{
public:
    AnimationType animationType = AnimationType::None;
    /** length of the slide in seconds */
    float duration = 1.0f;
    Engine::Ease ease = Engine::Ease::Unset;
    /** the rectangle that slides; with none the presenter is shown and hidden at once */
    Engine::RectTransform* animatedContainer = nullptr;
    /** the dimming background; may be absent (views have none) */
    Engine::Image* bgImage = nullptr;
    /** length of the background fade; cut to duration by the first animation */
    float bgAnimationDuration = 1.0f;
    /** the background's resting alpha; set by Setup */
    float bgAlpha = 0.0f;

    /** true when an animated open or close would run: a positive duration and a type other than None */
    bool IsEnabled() const;
    /** true from the start of an open or close until its end step */
    bool IsAnimating() const { return _isAnimating; }

    /** stores the background's current alpha as its resting alpha; without a background it keeps 0 */
    void Setup();
    /** slides the content in and calls onEnd when it has arrived; with type None at once, before returning */
    void AnimateOpen(std::function<void()> onEnd);
    /** fades the background out and slides the content out; the resting alpha is back before onEnd runs;
        from the start the background lets touches through to what lies under it */
    void AnimateClose(std::function<void()> onEnd);
    /** runs the end steps of a slide and fade still under way at once, callbacks included */
    void Finish();
    /** whether the background stops touches to what lies under it; opening turns this on, closing off */
    void SetBackgroundTakesTouches(bool on);

    /** the content's start position when opening (and end position when closing), in canvas units */
    Engine::Vector2 OffscreenPosition() const;

private:
    // Starts an open or close; with nothing to slide it places the content at rest, calls onEnd and
    // returns true.
    bool EndedAtOnce(const std::function<void()>& onEnd);
    void CutBackgroundDuration();
    void PlaceContent(Engine::Vector2 position);
    void RestoreBackground();
    bool CanSlide() const;

    bool _isAnimating = false;
    Engine::TweenHandle _tweener;
    Engine::TweenHandle _tweenerBG;
};

} // namespace UISystem
