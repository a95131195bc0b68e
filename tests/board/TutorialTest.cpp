/*
 * Checks how a tutorial step animates its hand over a list of points: pulsing on the first point,
 * running through them all, or staying put. Each test starts a step on a fresh hand, advances the
 * runtime and samples the hand's position and scale frame by frame or after a wait. StartAnimate
 * sets isAnimating and StopAnimate clears it, and the tween count shows whether anything is really
 * moving the hand.
 */
#include "board/Tutorial.h"

#include "support/RuntimeFixture.h"

#include "engine/scene/RectTransform.h"
#include "engine/tweens/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using Engine::Vector2;
using Model::Tutorial;

class TutorialTest : public Support::RuntimeFixture
{
protected:
    static Tutorial Step(Tutorial::AnimationType type)
    {
        return Tutorial({}, false, {}, "tutorial_chain", false, type, {{1, 1}, {1, 2}, {1, 3}});
    }

    Engine::RectTransform& Hand()
    {
        Engine::RectTransform& hand = MakeObject("Hand").rectTransform();
        hand.SetCentered({100.0f, 100.0f});
        return hand;
    }

    /** the frame time at which the scale is largest within [from, to) seconds from now */
    double PeakTime(Engine::RectTransform& hand, double from, double to)
    {
        // Runs the frames itself, from wherever the clock stands; the start value just labels
        // them, so the caller passes the time already run, 0 to 9 and then 9 to 18.
        double peakTime = 0.0;
        float peak = -1.0f;
        for (double t = from; t < to; t += kFrame)
        {
            Frames(1);
            // Strictly greater, so the first of several equal peaks is the one kept. Starting the
            // peak at -1 lets the first frame set it even at scale 0.
            if (hand.localScale().x > peak)
            {
                peak = hand.localScale().x;
                peakTime = t;
            }
        }
        return peakTime;
    }

    // The first leg runs 200 along x and the second 300 up y, so the last point is well away from
    // the first.
    const std::vector<Vector2> points{{0.0f, 0.0f}, {200.0f, 0.0f}, {200.0f, 300.0f}};
};

TEST_F(TutorialTest, BlinkingPulsesOnTheFirstPointForTheDurationOfEveryPoint)
{
    Engine::RectTransform& hand = Hand();
    // Away from all the points, so the check below shows that the start itself put the hand on the
    // first one.
    hand.SetAnchoredPosition({500.0f, 500.0f});
    Tutorial step = Step(Tutorial::AnimationType::Blinking);
    step.StartAnimate(hand, points, 3.0f);
    EXPECT_TRUE(step.isAnimating);
    EXPECT_EQ(hand.anchoredPosition(), points.front());

    // Three points of three seconds: one pulse every nine seconds, and it keeps pulsing.
    const double first = PeakTime(hand, 0.0, 9.0);
    const double second = PeakTime(hand, 9.0, 18.0);
    // Peaks are found to the nearest frame, so each of the two may be off by one.
    EXPECT_NEAR(second - first, 9.0, 2.0 * kFrame);
    EXPECT_GT(hand.localScale().x, 0.0f);
    EXPECT_EQ(hand.anchoredPosition(), points.front());
}

TEST_F(TutorialTest, MovingRunsThroughEveryPointAndStartsAgainFromTheFirst)
{
    Engine::RectTransform& hand = Hand();
    Tutorial step = Step(Tutorial::AnimationType::Moving);
    step.StartAnimate(hand, points, 3.0f);
    EXPECT_EQ(hand.anchoredPosition(), points.front());

    std::vector<double> nearLast;
    std::vector<double> nearFirst;
    // Here the 3 seconds cover a whole round, not one point as in the pulse, so 6.5 seconds hold
    // two rounds and the start of a third.
    for (double t = 0.0; t < 6.5; t += kFrame)
    {
        Frames(1);
        const Vector2 p = hand.anchoredPosition();
        if (std::hypot(p.x - points.back().x, p.y - points.back().y) < 5.0f)
        {
            nearLast.push_back(t);
        }
        // Skips the first half second, when the hand is still leaving the first point and would
        // count as having come back.
        if (t > 0.5 && std::hypot(p.x - points.front().x, p.y - points.front().y) < 5.0f)
        {
            nearFirst.push_back(t);
        }
        EXPECT_FLOAT_EQ(hand.localScale().x, 1.0f);
    }
    ASSERT_FALSE(nearLast.empty());
    // The hand comes within 5 units of the point a little before it arrives, hence the margin of
    // 0.3 seconds.
    EXPECT_NEAR(nearLast.front(), 3.0, 0.3);
    // Back at the start after each round, then on to the last point again.
    ASSERT_FALSE(nearFirst.empty());
    // About the same time as the arrival at the last point: the hand starts again from the first
    // without travelling back.
    EXPECT_NEAR(nearFirst.front(), 3.0, 0.3);
    EXPECT_NEAR(nearLast.back(), 6.0, 0.3);
}

TEST_F(TutorialTest, KindsThatDoNotMoveLeaveTheHandWhereItIsButCountAsAnimating)
{
    for (const auto type : {Tutorial::AnimationType::None, Tutorial::AnimationType::MovingAndBlinking})
    {
        Engine::RectTransform& hand = Hand();
        hand.SetAnchoredPosition({40.0f, 60.0f});
        Tutorial step = Step(type);
        step.StartAnimate(hand, points, 3.0f);
        // The flag alone does not mean that a tween runs: for these kinds it is set while the
        // tween count stays zero.
        EXPECT_TRUE(step.isAnimating);
        Seconds(4.0);
        EXPECT_EQ(hand.anchoredPosition(), (Vector2{40.0f, 60.0f}));
        EXPECT_EQ(runtime.tweens().CountFor(hand.gameObject()), 0);
    }
}

TEST_F(TutorialTest, WithoutPointsNothingStarts)
{
    Engine::RectTransform& hand = Hand();
    hand.SetAnchoredPosition({40.0f, 60.0f});
    Tutorial step = Step(Tutorial::AnimationType::Moving);
    // With no first point to go to, the call leaves the flag, the tweens and the hand's position
    // as they were.
    step.StartAnimate(hand, {}, 3.0f);
    EXPECT_FALSE(step.isAnimating);
    EXPECT_EQ(runtime.tweens().CountFor(hand.gameObject()), 0);
    EXPECT_EQ(hand.anchoredPosition(), (Vector2{40.0f, 60.0f}));
}

TEST_F(TutorialTest, StopAnimateEndsThePulseAndGivesTheHandItsNormalSizeBack)
{
    Engine::RectTransform& hand = Hand();
    Tutorial step = Step(Tutorial::AnimationType::Blinking);
    step.StartAnimate(hand, points, 1.0f);
    Seconds(0.7);
    // The hand must be caught away from normal size, or the reset checked below would prove
    // nothing.
    ASSERT_NE(hand.localScale().x, 1.0f);

    step.StopAnimate(hand);
    EXPECT_FALSE(step.isAnimating);
    EXPECT_EQ(runtime.tweens().CountFor(hand.gameObject()), 0);
    EXPECT_FLOAT_EQ(hand.localScale().x, 1.0f);
    // Two more seconds show that no tween is left to change the size again after the reset.
    Seconds(2.0);
    EXPECT_FLOAT_EQ(hand.localScale().x, 1.0f);
    // Stopping again is harmless.
    step.StopAnimate(hand);
    EXPECT_FALSE(step.isAnimating);
}

} // namespace
