/*
 * Runs tweens through a real runtime and checks values, callbacks and lifetimes frame by frame. A
 * test makes tweens on a target object through the manager, chains their settings, steps the
 * runtime with Frames or Seconds and then reads the target. A frame lasts 1/120 s, and most
 * expected numbers follow from that. Linear easing is used wherever a value in mid-flight is
 * compared, because progress is then simply elapsed time over duration.
 */
#include "engine/tweens/Tween.h"

#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tweens/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using Engine::Ease;
using Engine::LoopType;
using Engine::Vector2;

class TweenTest : public Support::RuntimeFixture
{
protected:
    // The order of these members matters: rect is taken from object, so object must be initialised
    // first.
    Engine::GameObject& object = MakeObject("Target");
    Engine::RectTransform& rect = object.rectTransform();
    Engine::TweenManager& tweens = runtime.tweens();
    std::vector<std::string> log;

    /** a linear tween of a plain number, 0 to 1 */
    Engine::Tween& Number(float& value, float duration)
    {
        // The setter holds a reference, so value must outlive the tween. The tween belongs to
        // object, which is how Kill and CountFor find it. A caller may still replace the easing
        // with a later SetEase.
        return tweens.Float(object, 0.0f, 1.0f, duration, [&value](float v) { value = v; })
            .SetEase(Ease::Linear);
    }
};

// Makes its tween from inside a frame's Update, once only, so the test can tell this case from a
// tween made between frames.
class MakesATweenInUpdate : public Engine::Component
{
public:
    using Component::Component;
    void Update() override
    {
        if (!_made)
        {
            _made = true;
            runtime().tweens().AnchorPosX(rectTransform(), 120.0f, 1.0f).SetEase(Ease::Linear);
        }
    }

private:
    bool _made = false;
};

TEST_F(TweenTest, ATweenMadeDuringAFrameFirstAdvancesInTheNextFrame)
{
    object.AddComponent<MakesATweenInUpdate>();
    Frames(1);
    // The frame that made the tween does not advance it, so a tween's first step does not depend
    // on where in the frame it was made.
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 0.0f);
    Frames(1);
    // One frame of a 120 unit move over 1 s: 120 / 120 = 1.
    EXPECT_NEAR(rect.anchoredPosition().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, ATweenMadeBetweenFramesAdvancesInTheNextFrame)
{
    tweens.AnchorPosX(rect, 120.0f, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_NEAR(rect.anchoredPosition().x, 1.0f, 1e-4f);
    Frames(119);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 120.0f);
    // 1 + 119 frames make the full second, after which the manager has dropped the tween.
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayEnds)
{
    // The delay is 12 frames. The object is moved after 6 of them, so a start value read at
    // creation would give a different result.
    tweens.AnchorPosX(rect, 100.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.1f);
    Frames(6);
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 0.0f); // the delay does not touch the target
    rect.SetAnchoredPosition({50.0f, 7.0f});
    // The rest of the delay plus half the duration: from 50 to 100, halfway is 75. A start of 0
    // would give 50.
    Seconds(0.05 + 0.5);
    EXPECT_NEAR(rect.anchoredPosition().x, 75.0f, 0.05f);
    // AnchorPosX writes x alone, so the y set during the delay survives.
    EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 7.0f);
}

TEST_F(TweenTest, EveryKindEndsExactlyOnItsValueBeforeItsCompletionCallback)
{
    auto& image = object.AddComponent<Engine::Image>();
    auto& label = MakeObject("Label").AddComponent<Engine::Text>();
    float number = 0.0f;
    rect.SetAnchoredPosition({3.0f, 4.0f});
    rect.SetLocalScale({2.0f, 2.0f});
    rect.SetLocalRotation(0.1f);

    struct Case
    {
        const char* name;
        std::function<Engine::Tween&()> make;
        std::function<bool()> landed;
    };
    // The cases share one target and build on each other, so their order matters: AnchorPosX
    // expects the y of -0.3 left by AnchorPos, and ScaleY expects the x of 1.2 left by Scale. The
    // comparisons are exact on purpose, as the last step must write the end value itself and not a
    // rounded interpolation.
    const Case cases[] = {
        {"AnchorPos",
         [&]() -> Engine::Tween& {
             return tweens.AnchorPos(rect, {0.7f, -0.3f}, 0.25f);
         },
         [&] {
             return rect.anchoredPosition() == Vector2{0.7f, -0.3f};
         }},
        {"AnchorPosX", [&]() -> Engine::Tween& { return tweens.AnchorPosX(rect, 10.1f, 0.2f); },
         [&] {
             return rect.anchoredPosition() == Vector2{10.1f, -0.3f};
         }},
        {"AnchorPosY", [&]() -> Engine::Tween& { return tweens.AnchorPosY(rect, 16.0f, 0.08f); },
         [&] {
             return rect.anchoredPosition() == Vector2{10.1f, 16.0f};
         }},
        {"Scale", [&]() -> Engine::Tween& { return tweens.Scale(rect, 1.2f, 0.2f); },
         [&] {
             return rect.localScale() == Vector2{1.2f, 1.2f};
         }},
        {"ScaleY", [&]() -> Engine::Tween& { return tweens.ScaleY(rect, 0.3f, 0.15f); },
         [&] {
             return rect.localScale() == Vector2{1.2f, 0.3f};
         }},
        {"Rotate beyond 360",
         [&]() -> Engine::Tween&
         { return tweens.Rotate(rect, 720.3f, 0.3f, Engine::RotateMode::FastBeyond360); },
         [&] { return rect.localRotation() == 720.3f; }},
        {"Rotate fast", [&]() -> Engine::Tween& { return tweens.Rotate(rect, -10.7f, 0.3f); },
         [&] { return rect.localRotation() == -10.7f; }},
        {"Fade image", [&]() -> Engine::Tween& { return tweens.Fade(image, 0.3f, 0.2f); },
         [&] { return image.alpha() == 0.3f; }},
        {"Fade text", [&]() -> Engine::Tween& { return tweens.Fade(label, 0.0f, 0.2f); },
         [&] { return label.alpha() == 0.0f; }},
        {"Float", [&]() -> Engine::Tween& { return Number(number, 0.33f); }, [&] { return number == 1.0f; }},
    };
    for (const Case& c : cases)
    {
        bool completed = false;
        bool landedFirst = false;
        c.make()
            .SetEase(Ease::OutBack)
            .OnComplete(
                [&]
                {
                    completed = true;
                    // Checked inside the callback, since game code that continues from here must
                    // already see the final value.
                    landedFirst = c.landed();
                });
        // Longer than the longest case, 0.33 s.
        Seconds(0.35);
        EXPECT_TRUE(completed) << c.name;
        EXPECT_TRUE(landedFirst) << c.name;
        EXPECT_EQ(tweens.Count(), 0) << c.name;
    }
}

TEST_F(TweenTest, RotateFastTurnsTheShortWayAndBeyond360TurnsTheWholeWay)
{
    struct Case
    {
        float from;
        float to;
        Engine::RotateMode mode;
        float halfway;
    };
    // Fast goes the nearer way round: from 350 to 10 is +20 degrees, so halfway is 360, and from
    // 10 to 350 is -20, so halfway is 0. FastBeyond360 takes the plain difference: 0 to 720 is at
    // 360 halfway.
    const Case cases[] = {
        {350.0f, 10.0f, Engine::RotateMode::Fast, 360.0f},
        {10.0f, 350.0f, Engine::RotateMode::Fast, 0.0f},
        {0.0f, 720.0f, Engine::RotateMode::FastBeyond360, 360.0f},
        {0.0f, -360.0f, Engine::RotateMode::FastBeyond360, -180.0f},
    };
    for (const Case& c : cases)
    {
        rect.SetLocalRotation(c.from);
        tweens.Rotate(rect, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
        Frames(60);
        EXPECT_NEAR(rect.localRotation(), c.halfway, 0.01f) << c.from << " to " << c.to;
        Frames(60);
        // The end is the requested angle, not an equivalent one: 350 to 10 passes 360 but finishes
        // on 10, not 370.
        EXPECT_EQ(rect.localRotation(), c.to) << c.from << " to " << c.to;
    }
}

TEST_F(TweenTest, LeftoverTimeOfAFinishedLoopCarriesIntoTheNextLoop)
{
    float value = -1.0f;
    int completions = 0;
    // 1.5 frames a loop: the loop ends inside a frame.
    Number(value, 1.5f / 120.0f).SetLoops(3).OnComplete([&] { ++completions; });
    // Frames over 1.5, keeping the fraction: 1 / 1.5 = 2/3, 2 / 1.5 = 1 1/3, 3 / 1.5 = 2 and 4 /
    // 1.5 = 2 2/3. Restarting each loop at a frame boundary would lose the half frame and drift.
    const float expected[] = {2.0f / 3.0f, 1.0f / 3.0f, 0.0f, 2.0f / 3.0f};
    for (float e : expected)
    {
        Frames(1);
        EXPECT_NEAR(value, e, 1e-3f);
    }
    EXPECT_EQ(completions, 0);
    // Three loops last 4.5 frames, so the fifth frame ends the tween. OnComplete is called once
    // for the whole tween, not once a loop.
    Frames(1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, YoyoRunsEveryOtherLoopBackwards)
{
    float value = -1.0f;
    int completions = 0;
    Number(value, 0.1f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // A loop is 12 frames and is sampled every 6: up through 0.5 to 1, then back through 0.5.
    const float expected[] = {0.5f, 1.0f, 0.5f};
    for (float e : expected)
    {
        Frames(6);
        EXPECT_NEAR(value, e, 1e-3f);
    }
    Frames(6);
    // With an even number of yoyo loops the tween ends on its start value, not on its end value.
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndIncrementalOnesKeepGoing)
{
    float restart = -1.0f;
    float yoyo = -1.0f;
    bool completed = false;
    Number(restart, 0.1f).SetLoops(-1).OnComplete([&] { completed = true; });
    Number(yoyo, 0.1f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    // Incremental starts each loop where the last one ended, so the angle runs on past -360
    // instead of jumping back.
    tweens.Rotate(rect, -360.0f, 3.0f, Engine::RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental)
        .OnComplete([&] { completed = true; });

    // The extra 0.05 s puts the short tweens in the middle of a loop: 4.55 / 0.1 = 45.5. The yoyo
    // is then running backwards, but its middle is 0.5 as well. The rotation makes -120 degrees a
    // second, and -120 * 4.55 = -546.
    Seconds(4.5 + 0.05);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.Count(), 3);
    EXPECT_NEAR(restart, 0.5f, 1e-3f);
    EXPECT_NEAR(yoyo, 0.5f, 1e-3f);
    EXPECT_NEAR(rect.localRotation(), -546.0f, 0.01f);
}

TEST_F(TweenTest, KillEndsTheTargetsTweensAndCompletesThemOnlyWhenAsked)
{
    Engine::GameObject& other = MakeObject("Other");
    // A bystander: killing the tweens of object must leave this one running, which the last check
    // confirms.
    tweens.AnchorPosX(other.rectTransform(), 50.0f, 1.0f);

    int completions = 0;
    tweens.AnchorPosX(rect, 100.0f, 1.0f).OnComplete([&] { ++completions; });
    tweens.ScaleY(rect, 3.0f, 1.0f).OnComplete([&] { ++completions; });
    Frames(10);
    const Vector2 position = rect.anchoredPosition();
    // A plain kill returns how many tweens it ended, leaves the target where it stands and calls
    // nothing.
    EXPECT_EQ(tweens.Kill(object), 2);
    Frames(10);
    EXPECT_EQ(rect.anchoredPosition(), position);
    EXPECT_EQ(completions, 0);

    tweens.AnchorPosX(rect, 100.0f, 1.0f).OnComplete([&] { ++completions; });
    // Still in its delay when killed. Completing it must nevertheless write the end value and call
    // back, though it has not moved the target yet.
    tweens.ScaleY(rect, 3.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completions; });
    Frames(10);
    EXPECT_EQ(tweens.Kill(object, true), 2);
    EXPECT_EQ(rect.anchoredPosition().x, 100.0f);
    EXPECT_EQ(rect.localScale().y, 3.0f);
    // Both calls come from the second pair; the first pair was killed without completing.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(tweens.CountFor(object), 0);
    EXPECT_EQ(tweens.CountFor(other), 1);
}

TEST_F(TweenTest, KillByHandleEndsThatTweenOnly)
{
    float first = 0.0f;
    float second = 0.0f;
    // Keeps a handle and not the tween reference, because a handle can still be asked about after
    // the tween has ended.
    const Engine::TweenHandle handle = Number(first, 1.0f).Handle();
    Number(second, 1.0f);
    EXPECT_TRUE(tweens.IsActive(handle));
    tweens.Kill(handle);
    EXPECT_FALSE(tweens.IsActive(handle));
    tweens.Kill(handle, true); // a handle of an ended tween is inert
    Frames(12);
    EXPECT_EQ(first, 0.0f);
    EXPECT_NEAR(second, 0.1f, 1e-4f);
    // A default handle stands for no tween.
    EXPECT_FALSE(tweens.IsActive(Engine::TweenHandle{}));
}

TEST_F(TweenTest, RewindPutsTheTargetBackAtItsStartWithoutCallbacks)
{
    rect.SetLocalScale({1.0f, 1.0f});
    rect.SetAnchoredPosition({5.0f, 5.0f});
    bool called = false;
    // Three different states to rewind: an endless loop, a running move and a move still waiting
    // in its delay. The waiting one has not read a start value yet, so (5, 5) has to come from the
    // running move.
    tweens.PunchScale(rect, {0.2f, 0.2f}, 1.5f, 1, 1.0f)
        .SetLoops(-1, LoopType::Incremental)
        .OnComplete([&] { called = true; });
    tweens.AnchorPos(rect, {100.0f, 100.0f}, 1.0f).OnComplete([&] { called = true; });
    tweens.AnchorPosY(rect, -50.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { called = true; });
    Frames(30);
    EXPECT_NE(rect.localScale(), Vector2::One());

    // Rewind also ends the tweens and returns how many there were.
    EXPECT_EQ(tweens.Rewind(object), 3);
    EXPECT_EQ(rect.localScale(), Vector2::One());
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{5.0f, 5.0f}));
    // Long enough for the 2 s delay and the 1 s move after it, so a tween that survived would show
    // itself here.
    Seconds(3.0);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{5.0f, 5.0f}));
    EXPECT_FALSE(called);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsToTheStartScale)
{
    struct Case
    {
        int vibrato;
        float elasticity;
    };
    const Case cases[] = {{1, 0.0f}, {1, 1.0f}, {10, 1.0f}, {10, 0.0f}, {0, 0.5f}};
    for (const Case& c : cases)
    {
        rect.SetLocalScale({1.0f, 2.0f});
        // Both limits start on the wrong side of the range, so the first update replaces them.
        float lowest = 10.0f;
        float highest = 0.0f;
        tweens.PunchScale(rect, {0.2f, 0.4f}, 0.5f, c.vibrato, c.elasticity)
            .SetEase(Ease::Linear)
            .OnUpdate(
                [&]
                {
                    lowest = std::min(lowest, rect.localScale().x);
                    highest = std::max(highest, rect.localScale().x);
                });
        Frames(60);
        EXPECT_EQ(rect.localScale(), (Vector2{1.0f, 2.0f})) << c.vibrato << " " << c.elasticity;
        // The first swing reaches the full punch, 1 + 0.2, whatever the vibrato, even 0.
        EXPECT_NEAR(highest, 1.2f, 0.01f) << c.vibrato << " " << c.elasticity;
        // Elasticity sets how far the swing goes back past the start.
        const float expectedLowest = c.vibrato > 1 ? 1.0f - 0.2f * 0.9f * c.elasticity : 1.0f;
        // With vibrato 10 and elasticity 1 the lowest point is 1 - 0.2 * 0.9 = 0.82. With
        // elasticity 0, or a vibrato of 1 or less, the scale does not drop below its start.
        EXPECT_NEAR(lowest, expectedLowest, 0.01f) << c.vibrato << " " << c.elasticity;
    }
}

TEST_F(TweenTest, PathRunsThroughItsPointsFromTheCurrentPosition)
{
    rect.SetAnchoredPosition({0.0f, 0.0f});
    // The current position is the path's first point, so the two points given make two legs: (0,
    // 0) to (100, 0) and on to (100, 100).
    tweens.Path(rect, {{100.0f, 0.0f}, {100.0f, 100.0f}}, 1.0f).SetEase(Ease::Linear);
    Frames(60);
    // Both legs are mirror images, so half the length is the middle point.
    EXPECT_NEAR(rect.anchoredPosition().x, 100.0f, 0.5f);
    EXPECT_NEAR(rect.anchoredPosition().y, 0.0f, 0.5f);
    Frames(60);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{100.0f, 100.0f}));

    rect.SetAnchoredPosition({3.0f, 4.0f});
    // A path without points is allowed and leaves the target in place.
    tweens.Path(rect, {}, 0.1f);
    Frames(20);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{3.0f, 4.0f}));
}

TEST_F(TweenTest, ATweenOfADestroyedObjectNeverCallsBack)
{
    // A child of the target, to show that destroying the parent ends the tweens of its children
    // too.
    Engine::GameObject& child = MakeObject("Child", &object);
    int calls = 0;
    tweens.AnchorPosY(rect, 10.0f, 0.1f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    tweens.Scale(child.rectTransform(), 2.0f, 0.1f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    tweens.DelayedCall(child, 0.05f, [&] { ++calls; });
    Frames(2);
    // Forgets the updates of the two live frames, so that only calls after the destruction count.
    // The delayed call is due at frame 6 and has not run yet.
    calls = 0;
    object.Destroy();
    // The tweens are gone at once, before another frame runs.
    EXPECT_EQ(tweens.Count(), 0);
    Frames(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, ATargetDestroyedInsideItsOwnCallbackStopsAtOnce)
{
    int updates = 0;
    bool completed = false;
    tweens.AnchorPosY(rect, 10.0f, 0.1f)
        .OnUpdate(
            [&]
            {
                ++updates;
                // The target disappears while its own tween is being stepped. The manager must
                // cope with that and go on to neither another update nor the completion, though 20
                // frames outlast the tween's 12.
                object.Destroy();
            })
        .OnComplete([&] { completed = true; });
    Frames(20);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CompletionCallbacksChainTweensFrameByFrame)
{
    // The fall and bounce of a ball: each step starts from its predecessor's callback.
    rect.SetAnchoredPosition({0.0f, 200.0f});
    long long landedAt = 0;
    long long doneAt = 0;
    // 0.18 s is 21.6 frames, so this step completes in frame 22. The time left over in that frame
    // is not passed on to the tween made in the callback.
    tweens.AnchorPosY(rect, 0.0f, 0.18f)
        .OnComplete(
            [&]
            {
                log.push_back("fell");
                tweens.AnchorPosY(rect, 16.0f, 0.08f)
                    .OnComplete(
                        [&]
                        {
                            log.push_back("bounced");
                            landedAt = runtime.time().frameCount();
                            tweens.AnchorPosY(rect, 0.0f, 0.08f)
                                .OnComplete(
                                    [&]
                                    {
                                        log.push_back("landed");
                                        doneAt = runtime.time().frameCount();
                                    });
                        });
            });
    Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"fell", "bounced", "landed"}));
    EXPECT_EQ(rect.anchoredPosition().y, 0.0f);
    // Each 0.08 s step is 9.6 frames, rounded up to 10 because a new tween first advances in the
    // frame after the callback. landedAt is taken at the top of the bounce, doneAt when the ball
    // is down again.
    EXPECT_EQ(landedAt, 22 + 10);
    EXPECT_EQ(doneAt, 22 + 10 + 10);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensDuringTheStep)
{
    Engine::GameObject& other = MakeObject("Other");
    float first = 0.0f;
    float later = 0.0f;
    bool laterCompleted = false;
    Number(first, 0.05f)
        .OnComplete(
            [&]
            {
                // The other tween was made later and so is stepped later. It was due to complete
                // in this same frame, and killing it here must still prevent that.
                tweens.Kill(other);        // a tween further on in this step
                tweens.Kill(object, true); // the caller has completed already: nothing to do
                // Has to come after the Kill above, which would otherwise complete this new tween
                // on the spot.
                Number(first, 0.05f);      // joins the next frame
            });
    tweens.Float(other, 0.0f, 1.0f, 0.05f, [&](float v) { later = v; })
        .OnComplete([&] { laterCompleted = true; });
    Frames(6);
    EXPECT_EQ(first, 1.0f);
    EXPECT_FALSE(laterCompleted);
    // The killed tween had five of its six steps, so it stays near 5/6.
    EXPECT_LT(later, 1.0f);
    EXPECT_EQ(tweens.CountFor(object), 1);
    Frames(1);
    // The new tween lasts 6 frames and has advanced by one.
    EXPECT_NEAR(first, 1.0f / 6.0f, 1e-3f);

    // The callback removes its own tween together with the rest while the step is under way.
    Number(later, 0.05f).OnUpdate([&] { tweens.KillAll(); });
    Frames(3);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, DelayedCallCallsOnceAfterItsDelay)
{
    int calls = 0;
    bool completed = false;
    // True only if the delayed function has already run once when OnComplete is called, which
    // fixes the order of the two.
    tweens.DelayedCall(object, 0.1f, [&] { ++calls; }).OnComplete([&] { completed = calls == 1; });
    // 0.1 s is 12 frames: nothing may happen after 11, and the call comes on the next.
    Frames(11);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(completed);
    Frames(20);
    EXPECT_EQ(calls, 1);
}

} // namespace
