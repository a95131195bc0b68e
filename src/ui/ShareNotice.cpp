/*
 * Shows a short notice that fades in, waits, fades out and deactivates itself. The whole sequence
 * is made of tweens and delayed calls bound to the notice's own object, so Show can cancel a
 * running one and begin again.
 */
#include "ui/ShareNotice.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace UISystem
{

void ShareNotice::Show()
{
    Engine::TweenManager& tweens = runtime().tweens();
    // Also drops a pending Hide from an earlier call, which would cut the new showing short.
    tweens.Kill(gameObject());
    _shown = true;
    for (Engine::Graphic* graphic : {background, label})
    {
        if (graphic != nullptr)
        {
            graphic->SetRaycastTarget(false);
        }
    }
    gameObject().SetActive(true);
    gameObject().SetAsLastSibling();
    FadeTo(1.0f, kFadeTime);
    // The wait counts from the start of the fade in, so the notice is gone after kShownTime +
    // kFadeTime.
    tweens.DelayedCall(gameObject(), kShownTime,
                       [this]
                       {
                           FadeTo(0.0f, kFadeTime);
                           runtime().tweens().DelayedCall(gameObject(), kFadeTime, [this] { Hide(); });
                       });
}

void ShareNotice::Hide()
{
    runtime().tweens().Kill(gameObject());
    _shown = false;
    gameObject().SetActive(false);
}

void ShareNotice::FadeTo(float fraction, float duration)
{
    // The fades are bound to the notice's own object, so one Kill ends the whole sequence.
    Engine::TweenManager& tweens = runtime().tweens();
    if (background != nullptr)
    {
        // Starting from the current alpha avoids a jump when a fade is interrupted.
        const float from = background->alpha();
        // The fraction scales the background's own full alpha: with 0.8, a fraction of 1 ends at
        // 0.8.
        const float to = backgroundAlpha * fraction;
        tweens.Float(gameObject(), from, to, duration, [bg = background](float a) { bg->SetAlpha(a); });
    }
    if (label != nullptr)
    {
        const float from = label->alpha();
        tweens.Float(gameObject(), from, fraction, duration, [text = label](float a) { text->SetAlpha(a); });
    }
}

} // namespace UISystem
