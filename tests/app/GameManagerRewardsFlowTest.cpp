/*
 * Runs the collecting of a video reward over the full scene, with the simulated ad answer chosen
 * beforehand. One test steps single frames and demands a covering popup before each; the other
 * runs by seconds and looks at the notice shown when no video can be had. The answer has to be set
 * before Collect presses the offered button. The cases of a loop share one scene, so each ends by
 * closing the rewards and waiting before the next begins.
 */
#include "ads/AdManager.h"
#include "ads/AdSettings.h"
#include "app/GameManager.h"
#include "engine/system/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/GameSceneFixture.h"
#include "ui/LoadingPopUp.h"
#include "ui/NoVideoNotice.h"
#include "ui/RewardsPopUp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

// The collect flow over the whole scene, frame by frame, with the simulated networks answering as told.
class GameManagerRewardsFlowTest : public GameSceneFixture
{
protected:
    void SetUp() override
    {
        runtime.clock().FixAt(Engine::WallClock::FromCalendar(2026, 6, 1, 9, 0, 0));
        WriteLevels(R"([{"moves": 5, "target": 500}])");
        Start();
    }

    /** a popup on screen whose dimmed screen lies over the board at its resting darkness */
    bool BoardCovered()
    {
        // The alpha must reach bgAlpha less 0.01, so a popup still fading in or out does not
        // count: with a bgAlpha of 0.5 the dimmed screen needs at least 0.49. The closed list is
        // searched too, since a closed popup can still be active on screen.
        const auto covers = [](const UISystem::BasePresenter* popUp)
        {
            const Engine::Image* dim = popUp->animation.bgImage;
            return popUp->gameObject().activeInHierarchy() && dim != nullptr &&
                   popUp->animation.bgAlpha > 0.3f && dim->alpha() >= popUp->animation.bgAlpha - 0.01f;
        };
        return std::any_of(popUps().opened().begin(), popUps().opened().end(), covers) ||
               std::any_of(popUps().closed().begin(), popUps().closed().end(), covers);
    }

    UISystem::RewardsPopUp* OpenRewards()
    {
        // Gives null as well when a rewards popup is open but another kind is last in the list.
        return popUps().IsOpened<UISystem::RewardsPopUp>()
                   ? dynamic_cast<UISystem::RewardsPopUp*>(popUps().opened().back())
                   : nullptr;
    }

    /** opens the rewards, waits for them to arrive and presses the reward offered */
    void Collect()
    {
        game->OpenRewardsPopUp();
        Seconds(1.0);
        UISystem::RewardsPopUp* popUp = OpenRewards();
        ASSERT_NE(popUp, nullptr);
        // The offered id doubles as the index of its button. A negative id would become a huge
        // index in the cast, and at() then throws.
        popUp->collectButtons().at(static_cast<std::size_t>(popUp->data().CollectableId)).Button().Click();
    }

    /** a flow ends once the loading popup has gone and, after a reward, the next offer has slid in */
    bool FlowEnded(bool loadingSeen, bool paid)
    {
        // Before the loading popup first appears it is not open either, so without loadingSeen the
        // flow would count as ended on its first frame.
        if (!loadingSeen || popUps().IsOpened<UISystem::LoadingPopUp>())
        {
            return false;
        }
        return !paid || (OpenRewards() != nullptr && !OpenRewards()->animation.IsAnimating());
    }

    void Answer(const char* answer) { game->adManager()->settings().simulatedAdResult = answer; }
    /** the bombs the reward offered now pays */
    std::int32_t OfferedPayout() const
    {
        return game->rewards.rewardPayouts.at(static_cast<std::size_t>(game->RewardIndex()));
    }
    UISystem::NoVideoNotice& Notice() { return game->noVideoNotice(); }
};

struct FlowCase
{
    const char* answer;
    bool paid;
    bool notice;
};

TEST_F(GameManagerRewardsFlowTest, NoFrameShowsTheBareBoardFromTheCollectUntilTheFlowEnds)
{
    for (const FlowCase& flow :
         {FlowCase{"close", false, false}, FlowCase{"nofill", false, true}, FlowCase{"showfail", false, true},
          FlowCase{"reward", true, false}, FlowCase{"closefirst", true, false}})
    {
        SCOPED_TRACE(flow.answer);
        Answer(flow.answer);
        const std::int32_t bombs = controller->CurrentBombsCount();
        // Read before the collect, because a paid reward moves the index on to the next payout.
        const std::int32_t payout = OfferedPayout();
        Collect();
        bool loadingSeen = false;
        int frame = 0;
        for (; frame < 1200 && !FlowEnded(loadingSeen, flow.paid); ++frame)
        {
            // Checked before the frame is run, so the state right after the press is covered too.
            ASSERT_TRUE(BoardCovered()) << "frame " << frame << " after the collect";
            Frames(1);
            loadingSeen = loadingSeen || popUps().IsOpened<UISystem::LoadingPopUp>();
        }
        ASSERT_LT(frame, 1200) << "the flow never ended";
        // An unpaid flow may end on the bare board, while a paid one must end under the next
        // offer.
        EXPECT_TRUE(BoardCovered() || !flow.paid);
        EXPECT_EQ(controller->CurrentBombsCount(), flow.paid ? bombs + payout : bombs);
        EXPECT_EQ(Notice().isShown(), flow.notice);
        // Back to the board for the next case.
        if (OpenRewards() != nullptr)
        {
            popUps().Close<UISystem::RewardsPopUp>();
        }
        Seconds(UISystem::NoVideoNotice::kShownTime + 1.0);
        ASSERT_FALSE(Notice().isShown());
    }
}

TEST_F(GameManagerRewardsFlowTest, AVideoThatCannotBeHadSaysSoForAWhileAndTheSameRewardCanBeTakenAgain)
{
    // Each case takes one reward, so the three use up the series. A fourth case would meet the
    // running countdown and find no button to press.
    for (const char* answer : {"nofill", "showfail", "hang"})
    {
        SCOPED_TRACE(answer);
        Answer(answer);
        const std::int32_t bombs = controller->CurrentBombsCount();
        Collect();
        // With "hang" the request ends only by the timeout, so that time is added. The std::string
        // makes this a comparison of text, not of pointers.
        Seconds(std::string(answer) == "hang" ? game->adManager()->settings().rewardedAdTimeout + 0.6 : 0.6);
        EXPECT_FALSE(popUps().IsOpened<UISystem::LoadingPopUp>());
        ASSERT_TRUE(Notice().isShown());
        EXPECT_TRUE(Notice().gameObject().activeInHierarchy());
        EXPECT_EQ(Notice().label().text(), "No video right now, try again later");
        EXPECT_FALSE(game->uiManager().IsAnyPopUpShown()) << "the notice is no popup: the board plays on";
        Seconds(UISystem::NoVideoNotice::kShownTime + 2.0 * UISystem::NoVideoNotice::kFadeTime);
        EXPECT_FALSE(Notice().isShown()) << "it goes by itself";
        EXPECT_FALSE(Notice().gameObject().activeSelf());

        Answer("reward");
        const std::int32_t payout = OfferedPayout();
        Collect();
        Seconds(1.0);
        // The bombs were counted before the failed try, so the sum also shows that the failure
        // paid nothing.
        EXPECT_EQ(controller->CurrentBombsCount(), bombs + payout) << "the reward was still offered";
        EXPECT_FALSE(Notice().isShown());
        popUps().Close<UISystem::RewardsPopUp>();
        Seconds(1.0);
    }
}

} // namespace
