#include "board/CollectBurst.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tweens/TweenManager.h"
#include "engine/ui/Image.h"

namespace Gameplay
{

CollectBurst::CollectBurst(Engine::GameObject& gameObject, Engine::Image& image)
    : Component(gameObject), m_Image(image)
{
}

void CollectBurst::Play(Engine::Vector2 worldPosition, Engine::Vector2 size, Engine::Color color)
{
    auto& tweens = runtime().tweens();
    tweens.Kill(gameObject());
    Engine::RectTransform& rect = rectTransform();
    rect.SetCentered(size);
    rect.SetWorldPosition(worldPosition);
    rect.SetLocalScale({1.0f, 1.0f});
    m_Image.SetColor(color);
    gameObject().SetActive(true);
    tweens.Scale(rect, kEndScale, kDuration);
    // Fading ends the burst, so the object is free for the next one as soon as it is invisible.
    tweens.Fade(m_Image, 0.0f, kDuration)
        .SetEase(Engine::Ease::Linear)
        .OnComplete([this] { gameObject().SetActive(false); });
}

bool CollectBurst::IsPlaying() const
{
    return gameObject().activeSelf();
}

} // namespace Gameplay
