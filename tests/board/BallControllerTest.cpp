/*
 * Drives single ball objects, made from the board's own prefab, through setup, pointer input,
 * overlays, highlight and the way into the pool. The fixture counts the ball's OnInteraction
 * events, which is how the tests see whether a touch got through. Setup comes before a touch or a
 * highlight, because it gives the ball its kind and colours. The animation tests step the runtime
 * frame by frame and read the scale of the ball's rectangle, which has to end at exactly 1
 * whatever ran before.
 */
#include "board/BallController.h"
#include "board/BoardBuilder.h"
#include "board/InteractiveBall.h"
#include "board/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// Holds one counter and one connection, so it is meant for a single ball from MakeBall in each
// test.
class BallControllerTest : public Support::RuntimeFixture
{
protected:
    Gameplay::BallController& MakeBall()
    {
        Engine::GameObject& object =
            Managers::BoardBuilder::MakeBallPrefab(80.0f).Instantiate(runtime, &runtime.canvas());
        auto* ball = object.GetComponent<Gameplay::BallController>();
        // The returned connection is stored in the fixture so that the subscription outlasts this
        // method; the lambda writes to the fixture's counter.
        _heard = ball->OnInteraction.Subscribe([this](Gameplay::BallController*) { ++interactions; });
        return *ball;
    }

    static Model::BallData Data(Model::BallType type)
    {
        // The values differ on purpose: fill and line colours are unlike each other, and score,
        // row and column are 1, 2 and 3, so a mixed-up field shows in the checks.
        return Model::BallData(type, type == Model::BallType::Special ? "ball_special" : "ball",
                               Engine::Color::Rgb(10, 20, 30), Engine::Color::Rgb(40, 50, 60), 1, 2, 3);
    }

    void Touch(Gameplay::BallController& ball)
    {
        // Calls the handler directly, without a raycast. What covers the ball on screen therefore
        // has no influence on these tests.
        ball.InteractiveBall()->OnPointerDown(Engine::PointerEventData{});
    }

    int interactions = 0;

private:
    Engine::ScopedConnection _heard;
};

TEST_F(BallControllerTest, SetupShowsTheRecordsPictureAndTint)
{
    auto& ball = MakeBall();
    ball.Setup(Data(Model::BallType::Green));
    const auto* image = ball.gameObject().GetComponent<Engine::Image>();
    EXPECT_EQ(image->sprite(), "ball");
    EXPECT_EQ(image->color(), Engine::Color::Rgb(10, 20, 30));
    EXPECT_EQ(ball.BallData().Row(), 2);
    EXPECT_EQ(ball.BallData().Column(), 3);
}

// Follows one ball through three lives: as Red it is heard, as Special it ignores both a press and
// a pointer entering, and after Consume and a new Setup as Red it is heard again. The counter goes
// 1, 1, 2.
TEST_F(BallControllerTest, ASpecialBallIgnoresThePointerUntilItGoesThroughThePool)
{
    auto& holder = MakeObject("Pool");
    auto& pool = holder.AddComponent<Managers::PoolManager>(
        Managers::BoardBuilder::MakeBallPrefab(80.0f),
        Managers::PoolManager::Settings{Managers::PoolManager::PoolType::LinkedList, 10, true});
    auto& ball = MakeBall();
    ball.Setup(Data(Model::BallType::Red));
    Touch(ball);
    EXPECT_EQ(interactions, 1);

    ball.Setup(Data(Model::BallType::Special));
    Touch(ball);
    ball.InteractiveBall()->OnPointerEnter(Engine::PointerEventData{});
    EXPECT_EQ(interactions, 1);

    ball.Consume(pool);
    EXPECT_FALSE(ball.gameObject().activeSelf());
    // The pool must hand back this very object. The test then activates it and sets it up itself
    // before touching it again.
    EXPECT_EQ(pool.Ball()->GetInstance(), &ball);
    ball.gameObject().SetActive(true);
    ball.Setup(Data(Model::BallType::Red));
    Touch(ball);
    EXPECT_EQ(interactions, 2);
}

// Switching the object off mutes it without undoing the setup or the subscription, so the touch
// after reactivation counts with no further call.
TEST_F(BallControllerTest, AnInactiveBallIsNotHeard)
{
    auto& ball = MakeBall();
    ball.Setup(Data(Model::BallType::Blue));
    ball.gameObject().SetActive(false);
    Touch(ball);
    EXPECT_EQ(interactions, 0);
    ball.gameObject().SetActive(true);
    Touch(ball);
    EXPECT_EQ(interactions, 1);
}

TEST_F(BallControllerTest, SetBallActiveShowsExactlyOneOverlay)
{
    auto& ball = MakeBall();
    // Mind the names: the object called InactiveOverlay is the one shown while the ball is active,
    // and NonInactiveOverlay is shown while it is not.
    Engine::GameObject* active = ball.gameObject().Find("InactiveOverlay");
    Engine::GameObject* veil = ball.gameObject().Find("NonInactiveOverlay");
    ASSERT_NE(active, nullptr);
    ASSERT_NE(veil, nullptr);
    ball.SetBallActive(false);
    EXPECT_FALSE(active->activeSelf());
    EXPECT_TRUE(veil->activeSelf());
    ball.SetBallActive(true);
    EXPECT_TRUE(active->activeSelf());
    EXPECT_FALSE(veil->activeSelf());
    // The pointer is not the overlays' business.
    ball.Setup(Data(Model::BallType::Blue));
    ball.SetBallActive(false);
    Touch(ball);
    EXPECT_EQ(interactions, 1);
}

TEST_F(BallControllerTest, AHighlightedBallShowsAGlowInItsLineColourUntilTheHighlightEnds)
{
    auto& ball = MakeBall();
    ball.Setup(Data(Model::BallType::Red));
    // The glow is part of the prefab from the start and is found even while it is switched off.
    Engine::GameObject* glow = ball.gameObject().Find("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->activeSelf());
    // The glow must stay out of raycasts, or it could catch pointer events meant for the ball.
    EXPECT_FALSE(glow->GetComponent<Engine::Image>()->raycastTarget());

    ball.SetHighlighted(true);
    EXPECT_TRUE(ball.IsHighlighted());
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_EQ(glow->GetComponent<Engine::Image>()->sprite(), "ball_glow");
    // This is the record's line colour; the ball's own fill is 10, 20, 30.
    EXPECT_EQ(glow->GetComponent<Engine::Image>()->color(), Engine::Color::Rgb(40, 50, 60));

    ball.SetHighlighted(false);
    EXPECT_FALSE(ball.IsHighlighted());
    EXPECT_FALSE(glow->activeSelf());
}

// The peak time is read from the runtime's clock and not measured from the highlight, so no frame
// may run before SetHighlighted.
TEST_F(BallControllerTest, JoiningPopsTheBallUpAndBackOnce)
{
    auto& ball = MakeBall();
    ball.Setup(Data(Model::BallType::Red));
    ball.SetHighlighted(true);
    float peak = 1.0f;
    double peakTime = 0.0;
    for (int frame = 0; frame < 24; ++frame)
    {
        Frames(1);
        // The strict comparison keeps the first frame that reaches the peak; later frames at the
        // same scale do not move the time.
        if (ball.Rect().localScale().x > peak)
        {
            peak = ball.Rect().localScale().x;
            peakTime = runtime.time().time();
        }
    }
    EXPECT_NEAR(peak, 1.15f, 1e-3f);
    EXPECT_NEAR(peakTime, 0.08, 2.5 / 120.0);
    // Compared exactly: the last step has to set the scale to 1, not merely come close to it.
    EXPECT_EQ(ball.Rect().localScale(), (Engine::Vector2{1.0f, 1.0f}));

    // A second highlight while shown is no new join: no pop.
    ball.SetHighlighted(true);
    // Four frames are enough to see a wrong pop, since it would still be rising towards its peak
    // at 0.08 s.
    Frames(4);
    EXPECT_EQ(ball.Rect().localScale(), (Engine::Vector2{1.0f, 1.0f}));
}

// One way of overlapping the two scale animations: which starts first, and how many frames pass
// before the other joins in.
struct OverlapCase
{
    const char* name;
    bool popFirst;
    int framesBetween;
};

class BallControllerOverlapTest : public BallControllerTest, public ::testing::WithParamInterface<OverlapCase>
{
};

// Both animations write the same scale, so one that took the current, enlarged scale as its base
// would leave the ball too big at the end.
TEST_P(BallControllerOverlapTest, APulseAndAPopOnOneBallEndAtTheNormalScale)
{
    const OverlapCase& c = GetParam();
    auto& ball = MakeBall();
    ball.Setup(Data(Model::BallType::Red));
    auto pulse = [&] { ball.Pulse(1.2f, 0.2f); };
    auto pop = [&] { ball.SetHighlighted(true); };
    c.popFirst ? pop() : pulse();
    Frames(c.framesBetween);
    c.popFirst ? pulse() : pop();
    float peak = 0.0f;
    for (int frame = 0; frame < 120; ++frame)
    {
        Frames(1);
        peak = std::max(peak, ball.Rect().localScale().x);
    }
    EXPECT_EQ(ball.Rect().localScale(), (Engine::Vector2{1.0f, 1.0f}));
    // The larger of the two peaks is the limit. Multiplied together they would reach 1.2 * 1.15 =
    // 1.38 and fail.
    EXPECT_LE(peak, 1.2f + 1e-4f);
}

// At 120 frames a second the pop peaks after about 10 frames, so a pulse after 4 meets it rising
// and one after 14 meets it falling. With 0 frames between them both start before either has moved
// the scale.
INSTANTIATE_TEST_SUITE_P(Overlaps, BallControllerOverlapTest,
                         ::testing::Values(OverlapCase{"PopDuringThePulsesRise", false, 10},
                                           OverlapCase{"PopDuringThePulsesFall", false, 36},
                                           OverlapCase{"PulseDuringThePopsRise", true, 4},
                                           OverlapCase{"PulseDuringThePopsFall", true, 14},
                                           OverlapCase{"BothInOneFrame", false, 0}),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

TEST_F(BallControllerTest, AConsumedBallLeavesPlainAndStaysPlainInThePool)
{
    auto& holder = MakeObject("Pool");
    auto& pool = holder.AddComponent<Managers::PoolManager>(
        Managers::BoardBuilder::MakeBallPrefab(80.0f),
        Managers::PoolManager::Settings{Managers::PoolManager::PoolType::LinkedList, 10, true});
    auto& ball = MakeBall();
    ball.Setup(Data(Model::BallType::Red));
    ball.SetHighlighted(true);
    Frames(5);
    // Proves that the pop is really under way, without which the checks after Consume would show
    // nothing.
    ASSERT_GT(ball.Rect().localScale().x, 1.0f);

    ball.Consume(pool);
    EXPECT_FALSE(ball.IsHighlighted());
    EXPECT_FALSE(ball.gameObject().Find("Glow")->activeSelf());
    EXPECT_EQ(ball.Rect().localScale(), (Engine::Vector2{1.0f, 1.0f}));
    // Thirty more frames would reveal a pop that was left running and still wrote to the scale of
    // the pooled ball.
    Frames(30);
    EXPECT_EQ(ball.Rect().localScale(), (Engine::Vector2{1.0f, 1.0f}));
}

} // namespace
