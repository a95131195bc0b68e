/*
 * Drives a pop-up's slide and background fade through a real runtime, stepping time by frames. The
 * fixture's slide takes 0.5 s, which is 60 frames, and its fade 0.25 s, which is 30, so a test can
 * stop between the end of one and the end of the other. Tests start an open or a close, let time
 * pass, and compare position, alpha and callbacks.
 */
#include "support/RuntimeFixture.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "ui/Animation.h"

#include <gtest/gtest.h>

namespace
{

using Engine::Vector2;
using UISystem::AnimationType;

class AnimationTest : public Support::RuntimeFixture
{
protected:
    AnimationTest()
    {
        Engine::GameObject& root = MakeObject("PopUp");
        root.rectTransform().Stretch();
        background = &MakeObject("Background", &root).AddComponent<Engine::Image>();
        // Set before Setup, which takes the current alpha as the resting value that a close later
        // restores.
        background->SetAlpha(0.5f);
        content = &MakeObject("Content", &root).rectTransform();
        content->Stretch();
        animation.animatedContainer = content;
        animation.bgImage = background;
        animation.animationType = AnimationType::VerticalUp;
        animation.duration = 0.5f;
        animation.bgAnimationDuration = 0.25f;
        animation.Setup();
    }

    Engine::Image* background = nullptr;
    Engine::RectTransform* content = nullptr;
    UISystem::Animation animation;
};

TEST_F(AnimationTest, EachTypeSlidesFromItsEdgeByAWholeScreen)
{
    struct Case
    {
        AnimationType type;
        Vector2 start;
    };
    // Each type is named for the direction of movement, not the edge: VerticalUp starts one screen
    // height below, at -1920, and HorizontalLeft starts one width to the right, at 1080.
    const Case cases[] = {
        {AnimationType::None, {0.0f, 0.0f}},
        {AnimationType::VerticalUp, {0.0f, -1920.0f}},
        {AnimationType::VerticalDown, {0.0f, 1920.0f}},
        {AnimationType::HorizontalLeft, {1080.0f, 0.0f}},
        {AnimationType::HorizontalRight, {-1080.0f, 0.0f}},
    };
    // A small window: the screen has fewer pixels than the canvas has units, and the content
    // must still start fully off screen.
    for (const Vector2 window : {Vector2{1080.0f, 1920.0f}, Vector2{540.0f, 960.0f}})
    {
        runtime.SetWindowSize(static_cast<int>(window.x), static_cast<int>(window.y));
        for (const Case& c : cases)
        {
            SCOPED_TRACE(static_cast<int>(c.type));
            animation.animationType = c.type;
            EXPECT_EQ(animation.OffscreenPosition(), c.start);
        }
    }
}

TEST_F(AnimationTest, OpenSlidesInFromTheStartAndCallsBackOnceWhenArrived)
{
    int ended = 0;
    animation.AnimateOpen([&] { ++ended; });
    EXPECT_TRUE(animation.IsAnimating());
    // No frame has run yet, so the open itself must put the content at its start; otherwise it
    // could be seen in place for a moment.
    EXPECT_EQ(content->anchoredPosition(), Vector2(0.0f, -1920.0f));
    // After 30 of 60 frames the content is somewhere between start and rest. Only the bounds are
    // checked, so the test doesn't depend on the easing curve.
    Seconds(0.25);
    EXPECT_GT(content->anchoredPosition().y, -1920.0f);
    EXPECT_LT(content->anchoredPosition().y, 0.0f);
    EXPECT_EQ(ended, 0);
    // This brings the total to 66 frames, just past the end of the slide at 60.
    Seconds(0.3);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(animation.IsAnimating());
    EXPECT_EQ(content->anchoredPosition(), Vector2::Zero());
    Seconds(1.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(AnimationTest, CloseFadesOutLeavesTheContentOffScreenAndRestoresTheAlphaBeforeCallingBack)
{
    // No alpha is negative, so -1 would show that the callback never ran.
    float alphaInCallback = -1.0f;
    animation.AnimateClose([&] { alphaInCallback = background->alpha(); });
    // After 36 frames the fade has ended at 30 while the slide still runs until 60.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(background->alpha(), 0.0f) << "the fade is shorter than the slide";
    EXPECT_TRUE(animation.IsAnimating());
    Seconds(0.25);
    EXPECT_FLOAT_EQ(alphaInCallback, 0.5f);
    EXPECT_FLOAT_EQ(background->alpha(), 0.5f);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0.0f, -1920.0f));
    EXPECT_FALSE(animation.IsAnimating());
}

TEST_F(AnimationTest, TypeNoneCallsBackBeforeReturningAndLeavesTheBackgroundAlone)
{
    animation.animationType = AnimationType::None;
    content->SetAnchoredPosition({30.0f, 40.0f});
    // This differs from the resting 0.5 taken in Setup, so both a fade and a restore would show up
    // in the last alpha check.
    background->SetAlpha(0.2f);
    bool opened = false;
    animation.AnimateOpen([&] { opened = true; });
    EXPECT_TRUE(opened);
    EXPECT_EQ(content->anchoredPosition(), Vector2::Zero());
    bool closed = false;
    animation.AnimateClose([&] { closed = true; });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(animation.IsAnimating());
    Seconds(1.0);
    EXPECT_FLOAT_EQ(background->alpha(), 0.2f);
    EXPECT_FALSE(animation.IsEnabled());
}

TEST_F(AnimationTest, ZeroDurationIsNotEnabledButAnOpenStillEndsFromItsSlide)
{
    // Unlike type None, a slide of no length still goes through the tweens, so the callback comes
    // with the next frame and not inside AnimateOpen.
    animation.duration = 0.0f;
    EXPECT_FALSE(animation.IsEnabled());
    bool opened = false;
    animation.AnimateOpen([&] { opened = true; });
    EXPECT_FALSE(opened) << "the end step comes from the tween step";
    Frames(1);
    EXPECT_TRUE(opened);
    EXPECT_EQ(content->anchoredPosition(), Vector2::Zero());
}

TEST_F(AnimationTest, ALongerBackgroundFadeIsCutToTheSlideAndStaysCut)
{
    animation.bgAnimationDuration = 2.0f;
    animation.AnimateOpen({});
    // The cut is written back to the field. That is why raising the slide to 1.0 s further down
    // doesn't bring the 2.0 s fade back.
    EXPECT_FLOAT_EQ(animation.bgAnimationDuration, 0.5f);
    Seconds(0.6);
    animation.duration = 1.0f;
    animation.AnimateClose({});
    EXPECT_FLOAT_EQ(animation.bgAnimationDuration, 0.5f);
}

TEST_F(AnimationTest, ACloseStartedDuringAnOpenRunsBesideItAndDecidesTheEnd)
{
    int opened = 0;
    int closed = 0;
    animation.AnimateOpen([&] { ++opened; });
    // The open ends at 0.5 s and the close, started at 0.2 s, at 0.7 s; the test looks at 0.8 s.
    // Both callbacks have run by then, and the close, ending last, leaves the content off screen.
    Seconds(0.2);
    animation.AnimateClose([&] { ++closed; });
    Seconds(0.6);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(content->anchoredPosition(), Vector2(0.0f, -1920.0f));
    EXPECT_FLOAT_EQ(background->alpha(), 0.5f);
}

TEST_F(AnimationTest, FinishRunsTheEndStepsOfARunningCloseNow)
{
    bool closed = false;
    animation.AnimateClose([&] { closed = true; });
    // Three frames leave both the slide and the fade unfinished, so Finish has to end each of
    // them.
    Frames(3);
    animation.Finish();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(animation.IsAnimating());
    EXPECT_FLOAT_EQ(background->alpha(), 0.5f);
    // A fade left running would pull the alpha down to 0 within this second.
    Seconds(1.0);
    EXPECT_FLOAT_EQ(background->alpha(), 0.5f) << "the fade must not finish later";
}

TEST_F(AnimationTest, AfterACloseTheNextOpenShowsTheRestingAlphaAtOnce)
{
    animation.AnimateClose({});
    Seconds(0.55);
    // Setup reads the alpha again. Had the close left the background at 0, that would become the
    // new resting value and the next open would show no background.
    animation.Setup();
    animation.AnimateOpen({});
    // A single frame is far less than the 30 of a fade, so the alpha must be there without fading
    // in.
    Frames(1);
    EXPECT_FLOAT_EQ(background->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(animation.bgAlpha, 0.5f);
}

} // namespace
