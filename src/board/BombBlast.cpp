#include "board/BombBlast.h"

#include "board/BallController.h"
#include "board/BurstPool.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tweens/TweenManager.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace Gameplay
{

namespace
{

Engine::Color Lighter(Engine::Color color, float towardsWhite)
{
    const auto mix = [towardsWhite](float channel) { return channel + (1.0f - channel) * towardsWhite; };
    return {mix(color.r), mix(color.g), mix(color.b), color.a};
}

} // namespace

BombBlast::BombBlast(Engine::GameObject& gameObject, BurstPool& bursts, Engine::RectTransform& shaken)
    : Component(gameObject), _bursts(bursts), _shaken(shaken)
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

void BombBlast::Play(const BallController& ball)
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
    place(*_flash, kFlashSize, 0.7f, kFlashColor);
    tweens.Scale(_flash->rectTransform(), 1.0f, kFlashOpen);
    Engine::GameObject* flash = &_flash->gameObject();
    tweens.Fade(*_flash, 0.0f, kFlashDuration)
        .SetEase(Engine::Ease::InQuad)
        .OnComplete([flash] { flash->SetActive(false); });

    place(*_ring, 1.0f, kRingFrom, Lighter(color, 0.55f).WithAlpha(0.9f));
    tweens.Scale(_ring->rectTransform(), kRingTo, kRingDuration).SetEase(Engine::Ease::OutCubic);
    Engine::GameObject* ring = &_ring->gameObject();
    tweens.Fade(*_ring, 0.0f, kRingDuration)
        .SetEase(Engine::Ease::InQuad)
        .OnComplete([ring] { ring->SetActive(false); });

    _bursts.Play(at, ballRect.Size(), color);
    _bursts.PlayBlastSparks(at, size, color);
    Shake(size * kShakeReach);
}

void BombBlast::Shake(float reach)
{
    auto& tweens = runtime().tweens();
    if (tweens.IsActive(_shake))
    {
        tweens.Kill(_shake); // a new blast shakes again from the same resting place
    }
    else
    {
        _rest = _shaken.anchoredPosition();
    }
    Engine::RectTransform* rect = &_shaken;
    const Engine::Vector2 rest = _rest;
    // A quick rattle that dies down; it ends exactly where the layer rests.
    _shake =
        tweens
            .Float(_shaken.gameObject(), 0.0f, 1.0f, kShakeDuration,
                   [rect, rest, reach](float t)
                   {
                       constexpr float kTurn = 6.2831853f;
                       const float left = (1.0f - t) * (1.0f - t) * reach;
                       rect->SetAnchoredPosition(rest + Engine::Vector2{std::sin(t * kTurn * 5.0f),
                                                                        0.6f * std::cos(t * kTurn * 4.0f)} *
                                                            left);
                   })
            .SetEase(Engine::Ease::Linear)
            .OnComplete([rect, rest] { rect->SetAnchoredPosition(rest); })
            .Handle();
}

bool BombBlast::IsPlaying() const
{
    const auto showing = [](const Engine::Image* piece)
    { return piece != nullptr && piece->gameObject().activeSelf(); };
    return showing(_flash) || showing(_ring) || runtime().tweens().IsActive(_shake);
}

} // namespace Gameplay
