#include "board/BurstPool.h"

#include "board/BallController.h"
#include "board/CollectBurst.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"

namespace Gameplay
{

void BurstPool::PlayAt(const BallController& ball)
{
    const Engine::RectTransform& rect = ball.Rect();
    Play(rect.WorldPosition(), rect.Size(), ball.BallData().Color());
}

void BurstPool::Play(Engine::Vector2 worldPosition, Engine::Vector2 size, Engine::Color color)
{
    Take().Play(worldPosition, size, color);
}

CollectBurst& BurstPool::Take()
{
    for (CollectBurst* burst : _bursts)
    {
        if (!burst->IsPlaying())
        {
            return *burst;
        }
    }
    auto& object = Engine::GameObject::Create(runtime(), "Burst", &gameObject());
    auto& image = object.AddComponent<Engine::Image>();
    image.SetSprite("circle");
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    object.SetActive(false);
    auto& burst = object.AddComponent<CollectBurst>(image);
    _bursts.push_back(&burst);
    return burst;
}

} // namespace Gameplay
