#include "board/BombBlast.h"

#include "board/BallController.h"
#include "board/BurstPool.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tweens/TweenManager.h"
#include "engine/ui/Image.h"

namespace Gameplay
{

BombBlast::BombBlast(Engine::GameObject& gameObject, BurstPool& bursts)
    : Component(gameObject), _bursts(bursts)
{
}

Engine::Image& BombBlast::MakePiece(const char* name, const char* sprite)
{
    auto& object = Engine::GameObject::Create(runtime(), name, &gameObject());
    auto& image = object.AddComponent<Engine::Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    object.SetActive(false);
    return image;
}

void BombBlast::Play(const BallController& ball, const std::vector<BallController*>& around)
{
    if (_flash == nullptr)
    {
        _ring = &MakePiece("BlastRing", "blast_ring");
        _flash = &MakePiece("BlastFlash", "blast_flash");
    }
    const Engine::RectTransform& ballRect = ball.Rect();
    const Engine::Vector2 at = ballRect.WorldPosition();
    const float size = ballRect.Size().x;
    const Engine::Color color = ball.BallData().Color();
    auto& tweens = runtime().tweens();

    const auto place = [&](Engine::Image& piece, float across, float scale, Engine::Color tint)
    {
        tweens.Kill(piece.gameObject());
        Engine::RectTransform& rect = piece.rectTransform();
        rect.SetCentered({size * across, size * across});
        rect.SetWorldPosition(at);
        rect.SetLocalScale({scale, scale});
        piece.SetColor(tint);
        piece.gameObject().SetActive(true);
    };
    // The flash opens almost at once and then dies away; the ring keeps racing out while it fades.
    // Both drawn in their sprites' own colours: an untinted copy is only scaled, never recoloured pixel by
    // pixel, which on a software renderer is most of what a growing sprite costs.
    place(*_flash, kFlashSize, 0.7f, Engine::Color::White());
    tweens.Scale(_flash->rectTransform(), 1.0f, kFlashOpen);
    Engine::GameObject* flash = &_flash->gameObject();
    tweens.Fade(*_flash, 0.0f, kFlashDuration)
        .SetEase(Engine::Ease::InQuad)
        .OnComplete([flash] { flash->SetActive(false); });

    place(*_ring, 1.0f, kRingFrom, Engine::Color::White().WithAlpha(0.9f));
    tweens.Scale(_ring->rectTransform(), kRingTo, kRingDuration).SetEase(Engine::Ease::OutCubic);
    Engine::GameObject* ring = &_ring->gameObject();
    tweens.Fade(*_ring, 0.0f, kRingDuration)
        .SetEase(Engine::Ease::InQuad)
        .OnComplete([ring] { ring->SetActive(false); });

    _bursts.Play(at, ballRect.Size(), color);
    _bursts.PlayBlastSparks(at, size, color);
    // A ball's own pulse: one at a time and always back to its full size, whatever else pulses it.
    for (BallController* neighbour : around)
    {
        if (neighbour != nullptr && neighbour != &ball)
        {
            neighbour->Pulse(kSquash, kSquashDuration);
        }
    }
}

bool BombBlast::IsPlaying() const
{
    const auto showing = [](const Engine::Image* piece)
    { return piece != nullptr && piece->gameObject().activeSelf(); };
    return showing(_flash) || showing(_ring);
}

} // namespace Gameplay
