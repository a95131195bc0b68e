/*
 * Runs the level-complete pop-up on simulated time and checks when its callbacks fire, when it
 * closes and what it displays. Tests show it through popUps() with a data object holding the
 * callbacks and figures, then step time with Seconds. The order they rely on is onAnimationEnd
 * shortly before the clip ends, the close at its end, and onClosed after the slide out.
 */
#include "PopUpScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/GameCompletePopUp.h"
#include "ui/GameCompleteViewData.h"
#include "ui/LevelCompletePopUp.h"

#include <gtest/gtest.h>

namespace
{

using UISystem::GameCompletePopUp;
using UISystem::LevelCompletePopUp;
using UISystem::LevelCompletePopUpData;

// The level-complete clip of the templates, in seconds.
constexpr float kClip = 2.0f;

class LevelCompletePopUpTest : public UiTest::PopUpScene
{
};

TEST_F(LevelCompletePopUpTest, TheClipLengthTimesTheCallbackAndTheClose)
{
    int ended = 0;
    int closed = 0;
    auto data = std::make_shared<LevelCompletePopUpData>();
    data->onAnimationEnd = [&] { ++ended; };
    data->onClosed = [&] { ++closed; };
    auto* popUp = popUps().Show<LevelCompletePopUp>(data, {}, true);
    ASSERT_NE(popUp, nullptr);
    EXPECT_FLOAT_EQ(popUp->ClipLength(), kClip);
    // Stops at 1.49 s, just short of the callback, which is due half a second before the 2 s clip
    // ends.
    Seconds(kClip - 0.5 - 0.01);
    EXPECT_EQ(ended, 0);
    // Now at 1.51 s: the callback has run but the pop-up is still open.
    Seconds(0.02);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(popUps().IsOpened<LevelCompletePopUp>());
    // At 2.01 s the clip is over and the pop-up no longer counts as opened, though it is still
    // sliding out.
    Seconds(0.5);
    EXPECT_FALSE(popUps().IsOpened<LevelCompletePopUp>());
    EXPECT_EQ(closed, 0) << "onClosed waits for the slide out";
    Seconds(popUp->animation.duration + 0.02);
    EXPECT_EQ(closed, 1);
    // The object is deactivated, not destroyed, so the pointer from Show can still be read here.
    EXPECT_FALSE(popUp->gameObject().activeSelf());
    // Extra time shows that neither callback repeats.
    Seconds(3.0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(LevelCompletePopUpTest, OnTheLastLevelTheGameCompletePopUpFollowsAndStaysUntilReplay)
{
    int replays = 0;
    int nextLevels = 0;
    auto data = std::make_shared<LevelCompletePopUpData>();
    data->onAnimationEnd = [&] { ++nextLevels; };
    // The next pop-up is opened from inside the close callback of the first, so it appears after
    // the slide out.
    data->onClosed = [&]
    {
        auto gameComplete = std::make_shared<UISystem::GameCompleteViewData>();
        gameComplete->onReplay = [&] { ++replays; };
        popUps().Show<GameCompletePopUp>(gameComplete, {}, true);
    };
    popUps().Show<LevelCompletePopUp>(data, {}, true);
    Seconds(kClip + 1.0);
    EXPECT_EQ(nextLevels, 1);
    ASSERT_TRUE(popUps().IsOpened<GameCompletePopUp>());
    EXPECT_FALSE(popUps().IsOpened<LevelCompletePopUp>());
    // Far longer than the clip, to show that no timer closes this pop-up.
    Seconds(30.0);
    ASSERT_TRUE(popUps().IsOpened<GameCompletePopUp>());
    EXPECT_EQ(popUps().OpenedTypeNames(), (std::vector<std::string>{"GameCompletePopUp"}));

    // Shown without data to get the pointer; the onReplay given earlier must survive this, as the
    // click below counts on it.
    auto* gameComplete = popUps().Show<GameCompletePopUp>();
    Seconds(2.0); // the reopen of the line above
    gameComplete->m_ReplayButton->Click();
    EXPECT_EQ(replays, 1);
    EXPECT_FALSE(popUps().IsOpened<GameCompletePopUp>());
}

TEST_F(LevelCompletePopUpTest, TheStarsPopInWhileTheClipPlays)
{
    auto* popUp = popUps().Show<LevelCompletePopUp>(std::make_shared<LevelCompletePopUpData>(), {}, true);
    ASSERT_EQ(popUp->stars.size(), 3u);
    EXPECT_EQ(popUp->stars.front()->localScale(), Engine::Vector2::Zero());
    // 1.6 s in, so the stars must reach full size before the clip ends at 2 s.
    Seconds(kClip * 0.5 + 0.6);
    for (const Engine::RectTransform* star : popUp->stars)
    {
        EXPECT_NEAR(star->localScale().x, 1.0f, 1e-4f);
    }
}

TEST_F(LevelCompletePopUpTest, ShowsTheTargetReachedAndNothingForALevelWithoutOne)
{
    auto data = std::make_shared<LevelCompletePopUpData>();
    data->reached = 42;
    data->target = 40;
    auto* popUp = popUps().Show<LevelCompletePopUp>(data, {}, true);
    ASSERT_NE(popUp->m_ProgressText, nullptr);
    // The reached figure comes first and is not capped at the target.
    EXPECT_EQ(popUp->m_ProgressText->text(), "42/40");
    // Lets the first showing finish, so the next Show is a fresh opening.
    Seconds(kClip + 1.0);

    // Shown again without a target, it does not keep the last level's figures.
    popUps().Show<LevelCompletePopUp>(std::make_shared<LevelCompletePopUpData>(), {}, true);
    // Read through the first pointer, since the second Show reuses the same pop-up.
    EXPECT_EQ(popUp->m_ProgressText->text(), "");
}

} // namespace
