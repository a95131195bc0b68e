/*
 * Checks the easing curves through EaseValue alone: exact end points and clamping for each curve,
 * known values for some, symmetry of the in-out ones, and which curves may leave the range from 0
 * to 1. Tests that cover the whole set take it from AllEases, so a curve it misses goes unchecked
 * there.
 */
#include "engine/tweens/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{

using Engine::Ease;
using Engine::EaseValue;

// Counts through the enum's numbers, so Unset must stay first, InOutBounce last and the values
// between them without gaps; a curve added after InOutBounce would not be tested.
std::vector<Ease> AllEases()
{
    std::vector<Ease> eases;
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e)
    {
        eases.push_back(static_cast<Ease>(e));
    }
    return eases;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput)
{
    for (Ease ease : AllEases())
    {
        const int id = static_cast<int>(ease);
        // Compared exactly: a curve whose formula only comes close to 0 or 1 at its ends fails
        // here.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << id;
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << id;
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << id;
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << id;
    }
}

TEST(Ease, UnsetIsOutQuad)
{
    for (float t = 0.0f; t <= 1.0f; t += 0.05f)
    {
        EXPECT_EQ(EaseValue(Ease::Unset, t), EaseValue(Ease::OutQuad, t)) << t;
    }
}

TEST(Ease, CurvesHaveTheirKnownValues)
{
    struct Case
    {
        Ease ease;
        float t;
        float value;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},     {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InSine, 0.5f, 0.29289f},     {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-4f) << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, InOutCurvesPassTheMiddleAndMirrorAroundIt)
{
    const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic,   Ease::InOutQuart,
                          Ease::InOutExpo, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce};
    for (Ease ease : inOut)
    {
        EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-4f) << static_cast<int>(ease);
        for (float t = 0.05f; t < 0.5f; t += 0.05f)
        {
            // InOutQuad gives 0.125 at 0.25, so it must give 0.875 at 0.75 for the two to add up
            // to 1.
            EXPECT_NEAR(EaseValue(ease, t) + EaseValue(ease, 1.0f - t), 1.0f, 1e-4f)
                << static_cast<int>(ease);
        }
    }
}

TEST(Ease, BackAndElasticCurvesOvershootWhileTheOthersStayInRange)
{
    const Ease overshooting[] = {Ease::InBack,    Ease::OutBack,    Ease::InOutBack,
                                 Ease::InElastic, Ease::OutElastic, Ease::InOutElastic};
    for (Ease ease : AllEases())
    {
        // Both start at the ends of the normal range, so only values outside it move them.
        float lowest = 0.0f;
        float highest = 1.0f;
        for (float t = 0.0f; t <= 1.0f; t += 0.01f)
        {
            lowest = std::min(lowest, EaseValue(ease, t));
            highest = std::max(highest, EaseValue(ease, t));
        }
        const bool overshoots =
            std::find(std::begin(overshooting), std::end(overshooting), ease) != std::end(overshooting);
        // Works both ways: listed curves must leave the range and the others must not. The 0.001
        // margin keeps rounding errors from counting as overshoot.
        EXPECT_EQ(lowest < -1e-3f || highest > 1.0f + 1e-3f, overshoots) << static_cast<int>(ease);
    }
}

} // namespace
