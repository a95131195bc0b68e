/*
 * Builds a hidden, transparent pill and runs it through fade-in, rest and fade-out. Tweens and
 * delayed calls on the pill's own object carry the sequence, and Hide is both its last step and
 * the way to cut it short.
 */
#include "ui/NoVideoNotice.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/TextLocalizer.h"
#include "ui/PresenterLayout.h"

namespace UISystem
{

NoVideoNotice::NoVideoNotice(Engine::GameObject& gameObject, Parts parts)
    : Component(gameObject), _background(parts.background), _label(parts.label)
{
}

NoVideoNotice& NoVideoNotice::Build(Engine::GameObject& parent)
{
    // Over the middle of the board, where the loading popup stood a moment before.
    const Engine::Vector2 size{980.0f, 170.0f};
    Engine::RectTransform& rect =
        PresenterLayout::Box(parent.rectTransform(), "NoVideoNotice", size, {0.0f, 0.0f});
    auto& background = rect.gameObject().AddComponent<Engine::Image>();
    background.SetColor(Engine::Color::Rgb(20, 16, 42).WithAlpha(0.0f));
    background.SetCornerRadius(48.0f);
    background.SetRaycastTarget(false);
    Engine::Text& label =
        PresenterLayout::Label(rect, "Label", "", 44.0f, Engine::Color::White().WithAlpha(0.0f),
                               {size.x - 60.0f, size.y - 30.0f}, {0.0f, 0.0f});
    Localization::TextLocalizer::Attach(label, kTextKey);
    auto& notice = rect.gameObject().AddComponent<NoVideoNotice>(Parts{background, label});
    rect.gameObject().SetActive(false);
    return notice;
}

void NoVideoNotice::Show()
{
    // Drops the timers of an earlier Show; left running, they would fade out and hide the notice
    // in the middle of the new showing.
    runtime().tweens().Kill(gameObject());
    _shown = true;
    gameObject().SetActive(true);
    gameObject().SetAsLastSibling();
    FadeTo(1.0f, kFadeTime);
    // Counted from Show, the fade-in ends at 0.25 s, the fade-out starts at 3.25 s and Hide runs
    // at 3.5 s.
    runtime().tweens().DelayedCall(gameObject(), kFadeTime + kShownTime,
                                   [this]
                                   {
                                       FadeTo(0.0f, kFadeTime);
                                       runtime().tweens().DelayedCall(gameObject(), kFadeTime,
                                                                      [this] { Hide(); });
                                   });
}

void NoVideoNotice::Hide()
{
    runtime().tweens().Kill(gameObject());
    _shown = false;
    // Both alphas go back to zero because FadeTo starts from the current ones: the next Show then
    // fades in from nothing.
    _background.SetAlpha(0.0f);
    _label.SetAlpha(0.0f);
    gameObject().SetActive(false);
}

void NoVideoNotice::FadeTo(float fraction, float duration)
{
    // Bound to the notice's own object, so one Kill ends the whole sequence.
    Engine::TweenManager& tweens = runtime().tweens();
    // Starting from the present alpha avoids a jump when Show interrupts a fade-out. The fraction
    // is scaled for the pill alone, so 1 brings it to 0.88 and the label to full.
    tweens.Float(gameObject(), _background.alpha(), kBackgroundAlpha * fraction, duration,
                 [this](float a) { _background.SetAlpha(a); });
    tweens.Float(gameObject(), _label.alpha(), fraction, duration, [this](float a) { _label.SetAlpha(a); });
}

} // namespace UISystem
