#include "board/Tutorial.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tweens/TweenManager.h"

namespace Model
{

namespace
{

constexpr Engine::Vector2 kBlinkPunch{0.2f, 0.2f};

} // namespace

void Tutorial::StartAnimate(Engine::RectTransform& target, const std::vector<Engine::Vector2>& points,
                            float duration)
{
    if (points.empty())
    {
        return;
    }
    Engine::TweenManager& tweens = target.runtime().tweens();
    // Endless Restart loops replay from the start value, which is the first point: the hand comes back
    // there before each round without any callback that would have to outlive this record.
    switch (m_AnimationType)
    {
    case AnimationType::Blinking:
        target.SetAnchoredPosition(points.front());
        tweens.PunchScale(target, kBlinkPunch, duration * static_cast<float>(points.size()), 1, 0.0f)
            .SetLoops(-1, Engine::LoopType::Restart);
        break;
    case AnimationType::Moving:
        target.SetAnchoredPosition(points.front());
        if (points.size() > 1)
        {
            // The path starts where the hand stands, so the first point is not visited twice.
            tweens.Path(target, std::vector<Engine::Vector2>(points.begin() + 1, points.end()), duration)
                .SetEase(Engine::Ease::InOutSine)
                .SetLoops(-1, Engine::LoopType::Restart);
        }
        break;
    case AnimationType::None:
    case AnimationType::MovingAndBlinking:
        break;
    }
    isAnimating = true;
}

void Tutorial::StopAnimate(Engine::RectTransform& target)
{
    // Rewind puts a half-done pulse back to the normal scale.
    target.runtime().tweens().Rewind(target.gameObject());
    isAnimating = false;
}

} // namespace Model
