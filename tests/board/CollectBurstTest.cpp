/*
 * Checks the effects a burst pool plays when balls are collected: a circle that grows and fades,
 * sparks that fly out, and a score label that rises. Each test plays an effect, steps the runtime
 * to part of its life, looks at it, then steps just past its end. Finished pieces are hidden but
 * stay in the pool's lists for the next play, so a list's size tells how many pieces have been
 * made, not how many are showing.
 */
#include "board/CollectBurst.h"
#include "board/BallController.h"
#include "board/BoardBuilder.h"
#include "board/BurstPool.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace
{

class CollectBurstTest : public Support::RuntimeFixture
{
protected:
    // Makes a new layer and a new pool on each call, so a test calls it once and keeps the
    // reference.
    Gameplay::BurstPool& Pool()
    {
        auto& layer = MakeObject("Effects");
        layer.rectTransform().SetCentered({600.0f, 600.0f});
        return layer.AddComponent<Gameplay::BurstPool>();
    }
};

TEST_F(CollectBurstTest, GrowsWhileItFadesAndThenHides)
{
    auto& pool = Pool();
    const Engine::Color red = Engine::Color::Rgb(220, 40, 40);
    pool.Play({300.0f, 400.0f}, {80.0f, 80.0f}, red);
    ASSERT_EQ(pool.Bursts().size(), 1u);
    const Gameplay::CollectBurst& burst = *pool.Bursts().front();
    const auto& image = *burst.gameObject().GetComponent<Engine::Image>();
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_EQ(image.sprite(), "circle");
    EXPECT_FALSE(image.raycastTarget());
    // No frame has run since Play, so the colour still has its full alpha and can be compared
    // whole.
    EXPECT_EQ(image.color(), red);
    EXPECT_EQ(burst.rectTransform().Size(), (Engine::Vector2{80.0f, 80.0f}));
    EXPECT_NEAR(burst.rectTransform().WorldPosition().x, 300.0f, 0.01f);
    EXPECT_NEAR(burst.rectTransform().WorldPosition().y, 400.0f, 0.01f);

    // Half of the burst's 0.2 seconds: the scale must be strictly between 1 and 1.6 and the alpha
    // strictly between 0 and 1, which shows that both are moving and neither has jumped to its
    // end.
    Seconds(0.1);
    EXPECT_GT(burst.rectTransform().localScale().x, 1.0f);
    EXPECT_LT(burst.rectTransform().localScale().x, 1.6f);
    EXPECT_GT(image.alpha(), 0.0f);
    EXPECT_LT(image.alpha(), 1.0f);

    // Brings the total to 0.2 seconds and a little over. The extra 1/120 keeps the result from
    // hanging on whether a frame lands exactly on the end.
    Seconds(0.1 + 1.0 / 120.0);
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_FALSE(burst.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(image.alpha(), 0.0f);
}

TEST_F(CollectBurstTest, AFinishedBurstIsReusedAndAPlayingOneIsNot)
{
    auto& pool = Pool();
    pool.Play({0.0f, 0.0f}, {80.0f, 80.0f}, Engine::Color::White());
    // The first burst is still playing here, so the second Play has to make another rather than
    // cut it short.
    Frames(6);
    pool.Play({100.0f, 0.0f}, {80.0f, 80.0f}, Engine::Color::White());
    ASSERT_EQ(pool.Bursts().size(), 2u);
    // Both bursts are over after this, leaving two idle ones to choose from.
    Seconds(0.3);

    // A reused burst starts again from full size and full colour.
    pool.Play({50.0f, 50.0f}, {60.0f, 60.0f}, Engine::Color::Rgb(0, 0, 255));
    EXPECT_EQ(pool.Bursts().size(), 2u);
    // Of two idle bursts the pool takes the first in its list, so the front one plays and the back
    // one stays idle.
    const Gameplay::CollectBurst& reused = *pool.Bursts().front();
    EXPECT_TRUE(reused.IsPlaying());
    EXPECT_FALSE(pool.Bursts().back()->IsPlaying());
    EXPECT_EQ(reused.rectTransform().localScale(), (Engine::Vector2{1.0f, 1.0f}));
    EXPECT_EQ(reused.gameObject().GetComponent<Engine::Image>()->color(), Engine::Color::Rgb(0, 0, 255));
    // Growth after the reset shows that the second play runs an animation of its own and does not
    // merely restore the starting look.
    Frames(12);
    EXPECT_TRUE(reused.IsPlaying());
    EXPECT_GT(reused.rectTransform().localScale().x, 1.0f);
}

} // namespace

namespace
{

// Adds nothing to its base. TEST_F takes the suite's name from the class, so the spark and score
// tests get a suite of their own while sharing Pool().
class CollectEffectsTest : public CollectBurstTest
{
};

TEST_F(CollectEffectsTest, ABallsSparksFlyOutInItsColourAndFadeWithoutDrawingFromTheBoardsRandomSequence)
{
    auto& pool = Pool();
    auto& object = Managers::BoardBuilder::MakeBallPrefab(80.0f).Instantiate(runtime, &pool.gameObject());
    auto& ball = *object.GetComponent<Gameplay::BallController>();
    const Engine::Color green = Engine::Color::Rgb(40, 200, 90);
    Model::BallData data(Model::BallType::Green, "ball", green, green, 1, 2, 3);
    ball.Setup(data);
    ball.Rect().SetWorldPosition({300.0f, 300.0f});

    // Seeds, notes the first number, then seeds again so the sequence is back at its start. If
    // PlayAt drew from Engine::Random, the next Range would continue from a later place in the
    // sequence and would normally differ from the noted number.
    Engine::Random::Seed(11);
    const int expected = Engine::Random::Range(0, 1000);
    Engine::Random::Seed(11);
    pool.PlayAt(ball);
    EXPECT_EQ(Engine::Random::Range(0, 1000), expected);

    // Also guards the loops below, which would pass without checking anything if the list were
    // empty.
    ASSERT_EQ(pool.Sparks().size(), static_cast<std::size_t>(Gameplay::BurstPool::kSparksPerBall));
    Seconds(Gameplay::BurstPool::kSparkDuration * 0.5);
    for (const Engine::Image* spark : pool.Sparks())
    {
        EXPECT_TRUE(spark->gameObject().activeSelf());
        EXPECT_EQ(spark->color().r, green.r);
        // Measured from where the ball was placed; halfway through its life each spark must be
        // more than 20 units out and not yet faded away.
        const Engine::Vector2 away = spark->rectTransform().WorldPosition() - Engine::Vector2{300.0f, 300.0f};
        EXPECT_GT(away.Length(), 20.0f);
        EXPECT_GT(spark->alpha(), 0.0f);
    }
    // The second half of the life plus 0.02 seconds, to be clear of the last frame.
    Seconds(Gameplay::BurstPool::kSparkDuration * 0.5 + 0.02);
    for (const Engine::Image* spark : pool.Sparks())
    {
        EXPECT_FALSE(spark->gameObject().activeSelf());
    }
    // The next ball reuses the sparks that finished.
    pool.PlayAt(ball);
    // An unchanged size means that the second play made no new sparks.
    EXPECT_EQ(pool.Sparks().size(), static_cast<std::size_t>(Gameplay::BurstPool::kSparksPerBall));
}

TEST_F(CollectEffectsTest, TheChainsScoreRisesFromWhereItWasLetGoAndFades)
{
    auto& pool = Pool();
    pool.PlayScore({400.0f, 500.0f}, 7);
    ASSERT_EQ(pool.Scores().size(), 1u);
    const Engine::Text& label = *pool.Scores().front();
    EXPECT_EQ(label.text(), "+7");
    EXPECT_NEAR(label.rectTransform().WorldPosition().y, 500.0f, 0.5f);
    // At 0.4 of its life the label has climbed more than 20 units from 500 yet is fully opaque, so
    // the fade belongs to the later part of the rise.
    Seconds(Gameplay::BurstPool::kScoreDuration * 0.4);
    EXPECT_GT(label.rectTransform().WorldPosition().y, 520.0f);
    EXPECT_FLOAT_EQ(label.alpha(), 1.0f);
    // The remaining 0.6 and a small margin; the label is then hidden but stays in the pool's list.
    Seconds(Gameplay::BurstPool::kScoreDuration * 0.6 + 0.02);
    EXPECT_FALSE(label.gameObject().activeSelf());
}

} // namespace
