/*
 * Moves a text's number to a new value, by a tween in the counted direction and at once otherwise.
 * Both ways end in Write, which keeps _shown equal to the text.
 */
#include "ui/CountUp.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/tweens/TweenManager.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace UISystem
{

void CountUp::Show(Engine::Text& text, std::int32_t value)
{
    Engine::TweenManager& tweens = text.runtime().tweens();
    if (_shown && value == _target)
    {
        return; // already there, or on its way there
    }
    // A count under way is replaced, and the new one goes on from the number reached so far.
    tweens.Kill(text.gameObject());
    _target = value;
    const bool counted = _toward == Toward::Higher ? _shown && value > *_shown : _shown && value < *_shown;
    if (!counted)
    {
        Write(text, value);
        return;
    }
    const std::int32_t from = *_shown;
    // From 4 to 7 takes 3 * 0.05 = 0.15 seconds; from 10 steps on, the time stays at 0.5.
    const float duration = std::min(kLongest, kStepTime * static_cast<float>(std::abs(value - from)));
    tweens
        .Float(text.gameObject(), static_cast<float>(from), static_cast<float>(value), duration,
               [this, &text](float counted) { Write(text, static_cast<std::int32_t>(std::lround(counted))); })
        .SetEase(Engine::Ease::OutQuad);
}

void CountUp::Write(Engine::Text& text, std::int32_t value)
{
    // Neighbouring tween steps often round to the same number; those set no text and call no
    // callback.
    if (_shown != value)
    {
        _shown = value;
        text.SetText(std::to_string(value));
        if (onShown)
        {
            onShown(value);
        }
    }
}

} // namespace UISystem
