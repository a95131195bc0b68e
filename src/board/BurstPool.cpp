/*
 * Shows the effects of collected balls with pieces that are reused rather than destroyed. A
 * piece's active flag is the shared state: the Take methods hand out an inactive piece or make a
 * new one, the play methods place and activate it, and the end of its fade deactivates it again.
 * PlayAt and PlayBlastSparks differ in the SparkRing they fill in, and both pass it to PlaySparks.
 * A piece must be activated before the next one is taken, or the same piece would be handed out
 * twice.
 */
#include "board/BurstPool.h"

#include "board/BallController.h"
#include "board/CollectBurst.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tweens/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace Gameplay
{

void BurstPool::PlayAt(const BallController& ball)
{
    const Engine::RectTransform& rect = ball.Rect();
    Play(rect.WorldPosition(), rect.Size(), ball.BallData().Color());
    // Turned by the cell, so neighbours' sparks do not fly in step; no random draw, which the board's
    // seeded sequence must not lose.
    const Model::BallData data = ball.BallData();
    // The turn is 0 to 50 degrees, less than the 60 between six sparks. Row 2, column 1 gives 17 %
    // 6 = 5, so 50 degrees; the cell to its right gives 20 % 6 = 2, so 20.
    const float turn = static_cast<float>((data.Row() * 7 + data.Column() * 3) % 6) * 10.0f;
    SparkRing ring;
    // Both colours are the ball's own, so the alternation in PlaySparks does not show here.
    ring.second = data.Color();
    PlaySparks(rect.WorldPosition(), rect.Size().x, data.Color(), turn, ring);
}

void BurstPool::PlayBlastSparks(Engine::Vector2 worldPosition, float ballSize, Engine::Color color)
{
    SparkRing ring;
    ring.count = kBlastSparks;
    ring.travel = kBlastSparkTravel;
    ring.duration = kBlastSparkDuration;
    ring.second = kWhiteHot;
    ring.size = kBlastSparkSize;
    ring.scattered = true;
    PlaySparks(worldPosition, ballSize, color, 7.0f, ring);
}

void BurstPool::PlaySparks(Engine::Vector2 worldPosition, float ballSize, Engine::Color color,
                           float firstAngle, const SparkRing& ring)
{
    auto& tweens = runtime().tweens();
    for (int i = 0; i < ring.count; ++i)
    {
        Engine::Image& spark = TakeSpark();
        Engine::RectTransform& rect = spark.rectTransform();
        // Tweens left from an earlier flight would go on changing the spark after it is reset.
        tweens.Kill(spark.gameObject());
        rect.SetCentered({ballSize * ring.size, ballSize * ring.size});
        rect.SetWorldPosition(worldPosition);
        rect.SetLocalScale({1.0f, 1.0f});
        // Setting the colour also brings back the alpha that the last fade took to zero.
        spark.SetColor(i % 2 == 0 ? color : ring.second);
        spark.gameObject().SetActive(true);
        const float degrees = firstAngle + 360.0f * static_cast<float>(i) / static_cast<float>(ring.count);
        const float radians = degrees * 3.14159265f / 180.0f;
        // Every other spark flies a little shorter, so the ring looks scattered; a blast's at three
        // distances.
        constexpr float kScattered[3] = {1.0f, 0.6f, 0.8f};
        // Against the ball's size, a collected ball's odd sparks fly 0.95 * 0.7 = 0.665, and a
        // blast's spark 4 takes the share 0.6 and flies 2.4 * 0.6 = 1.44.
        const float share = ring.scattered ? kScattered[i % 3] : (i % 2 == 0 ? 1.0f : 0.7f);
        const float travel = ballSize * ring.travel * share;
        // The target is an offset from the anchored position, so it must be read after the spark
        // has been moved to its world position.
        const Engine::Vector2 to =
            rect.anchoredPosition() + Engine::Vector2{std::cos(radians), std::sin(radians)} * travel;
        tweens.AnchorPos(rect, to, ring.duration).SetEase(Engine::Ease::OutCubic);
        tweens.Scale(rect, 0.3f, ring.duration);
        Engine::GameObject* object = &spark.gameObject();
        // The fade lasts as long as the flight, so the spark becomes free for reuse when it
        // arrives.
        tweens.Fade(spark, 0.0f, ring.duration)
            .SetEase(Engine::Ease::InQuad)
            .OnComplete([object] { object->SetActive(false); });
    }
}

void BurstPool::PlayScore(Engine::Vector2 worldPosition, int count)
{
    auto& tweens = runtime().tweens();
    Engine::Text& label = TakeScore();
    Engine::RectTransform& rect = label.rectTransform();
    tweens.Kill(label.gameObject());
    rect.SetWorldPosition(worldPosition);
    rect.SetLocalScale({0.6f, 0.6f});
    label.SetText("+" + std::to_string(count));
    // A reused label comes back with alpha 0 from its last fade and would stay invisible without
    // this.
    label.SetAlpha(1.0f);
    label.gameObject().SetActive(true);
    // Above the bursts and sparks of the same chain, which are taken from the pool before it.
    label.gameObject().SetAsLastSibling();
    // The rise starts from the height just set by the world position, so the label has to be
    // placed first.
    tweens.AnchorPosY(rect, rect.anchoredPosition().y + kScoreRise, kScoreDuration)
        .SetEase(Engine::Ease::OutCubic);
    // The label pops to full size in 0.24 s, going slightly past it before settling.
    tweens.Scale(rect, 1.0f, kScoreDuration * 0.3f).SetEase(Engine::Ease::OutBack);
    Engine::GameObject* object = &label.gameObject();
    // The label stays opaque for 0.4 s and fades over the next 0.4 s, so it vanishes as the 0.8 s
    // rise ends.
    tweens.Fade(label, 0.0f, kScoreDuration * 0.5f)
        .SetDelay(kScoreDuration * 0.5f)
        .OnComplete([object] { object->SetActive(false); });
}

Engine::Image& BurstPool::TakeSpark()
{
    for (Engine::Image* spark : _sparks)
    {
        if (!spark->gameObject().activeSelf())
        {
            return *spark;
        }
    }
    auto& object = Engine::GameObject::Create(runtime(), "Spark", &gameObject());
    auto& image = object.AddComponent<Engine::Image>();
    image.SetSprite("circle");
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    // A new spark starts idle like a reused one, so callers treat both alike and activate it
    // themselves.
    object.SetActive(false);
    _sparks.push_back(&image);
    return image;
}

Engine::Text& BurstPool::TakeScore()
{
    for (Engine::Text* label : _scores)
    {
        if (!label->gameObject().activeSelf())
        {
            return *label;
        }
    }
    auto& object = Engine::GameObject::Create(runtime(), "Score", &gameObject());
    // The box is sized once, here, because the font size is constant; sparks are resized at each
    // use since they follow the ball's size.
    object.rectTransform().SetCentered({kScoreFontSize * 4.0f, kScoreFontSize * 1.4f});
    auto& label = object.AddComponent<Engine::Text>();
    label.SetFont("DejaVuSans-Bold");
    label.SetFontSize(kScoreFontSize);
    label.SetShadow(true);
    label.SetRaycastTarget(false);
    object.SetActive(false);
    _scores.push_back(&label);
    return label;
}

void BurstPool::Play(Engine::Vector2 worldPosition, Engine::Vector2 size, Engine::Color color)
{
    // Playing activates the burst's object, which is what marks it as taken for the next call.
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
    // The burst keeps a reference to the image it fades, so the image component has to be added
    // first.
    auto& burst = object.AddComponent<CollectBurst>(image);
    _bursts.push_back(&burst);
    return burst;
}

} // namespace Gameplay
