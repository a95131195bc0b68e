/*
 * Checks the two callbacks a lose popup owes its caller, a fade-in step and an end step. The
 * fixture's record logs each one by name into a shared list; a test shows the popup, advances time
 * and compares that list. The tests cover the normal timing and a popup that is closed, deleted or
 * shown again early. A parameterised test checks the progress text made from the record's two
 * numbers.
 */
#include "PopUpScene.h"

#include "ui/LevelCompletePopUp.h"
#include "ui/LevelLosePopUp.h"
#include "ui/LevelLosePopUpData.h"

#include <gtest/gtest.h>

namespace
{

using UISystem::LevelLosePopUp;
using UISystem::LevelLosePopUpData;

class LevelLosePopUpTest : public UiTest::PopUpScene
{
protected:
    std::shared_ptr<LevelLosePopUpData> Record()
    {
        auto data = std::make_shared<LevelLosePopUpData>();
        data->onFadeIn = [this] { events.push_back("fadeIn"); };
        data->onAnimationEnd = [this]
        {
            events.push_back("end");
            // Sampled inside the callback, because a check made after Seconds returns could not
            // tell whether the close began before or after this call.
            closedAtEnd = !popUps().IsOpened<LevelLosePopUp>();
        };
        return data;
    }

    std::vector<std::string> events;
    bool closedAtEnd = false;
};

TEST_F(LevelLosePopUpTest, FadeInAtHalfTheDurationThenCloseAndEndAtTheFullDuration)
{
    auto* popUp = popUps().Show<LevelLosePopUp>(Record(), {}, true);
    ASSERT_NE(popUp, nullptr);
    // The checks bracket each step: fadeIn must come between 0.84 s and 0.86 s, and end between
    // 1.66 s and 1.71 s.
    Seconds(0.84);
    EXPECT_TRUE(events.empty());
    Seconds(0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"fadeIn"}));
    Seconds(0.8);
    EXPECT_EQ(events.size(), 1u);
    Seconds(0.05);
    EXPECT_EQ(events, (std::vector<std::string>{"fadeIn", "end"}));
    EXPECT_TRUE(closedAtEnd) << "the close has started when onAnimationEnd runs";
    EXPECT_TRUE(popUp->gameObject().activeSelf()) << "still sliding out";
    Seconds(1.0);
    EXPECT_FALSE(popUp->gameObject().activeSelf());
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(LevelLosePopUpTest, ClosedByAPopUpShownOverItItStillDeliversBothCallbacksOnceInOrder)
{
    auto* popUp = popUps().Show<LevelLosePopUp>(Record(), {}, true);
    Seconds(0.3);
    // Another popup shown over it with closePrevious closes it before its steps are due.
    popUps().Show<UISystem::LevelCompletePopUp>(std::make_shared<UISystem::LevelCompletePopUpData>(), {},
                                                true);
    // Only 0.75 s have passed since the show, and the first test still finds no callback at 0.84
    // s, so both must come from the close and not from the timed steps.
    Seconds(0.45);
    EXPECT_FALSE(popUp->gameObject().activeSelf());
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"fadeIn", "end"}));
    Seconds(3.0);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(LevelLosePopUpTest, DeletedItStillDeliversWhatItOwes)
{
    popUps().Show<LevelLosePopUp>(Record(), {}, true);
    // At 1.0 s fadeIn has already run by its step, so the delete must add only end.
    Seconds(1.0);
    popUps().Delete<LevelLosePopUp>();
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"fadeIn", "end"}));
}

TEST_F(LevelLosePopUpTest, ShownAgainPerColumnTheLevelIsRebuiltOnceByTheLastShow)
{
    // A losing move that refilled three columns shows the popup three times in one frame.
    int rebuilt = 0;
    int ended = 0;
    for (int column = 0; column < 3; ++column)
    {
        auto data = std::make_shared<LevelLosePopUpData>();
        // All three records count into the same variables, so a callback delivered for an earlier
        // show would raise them above 1.
        data->onFadeIn = [&] { ++rebuilt; };
        data->onAnimationEnd = [&] { ++ended; };
        popUps().Show<LevelLosePopUp>(data, {}, true);
    }
    Seconds(5.0);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(popUps().IsOpened<LevelLosePopUp>());
    EXPECT_EQ(ui->popUpsHolder->gameObject().childCount(), 1);
}

TEST_F(LevelLosePopUpTest, ARecordOfAnotherTypeKeepsThePreviousOne)
{
    popUps().Show<LevelLosePopUp>(Record(), {}, true);
    Seconds(2.5);
    // The list is emptied so that the second pair can only come from the second show, which uses
    // the first record's callbacks again.
    events.clear();
    popUps().Show<LevelLosePopUp>(std::make_shared<UISystem::CustomPresenterData>(), {}, true);
    Seconds(2.5);
    EXPECT_EQ(events, (std::vector<std::string>{"fadeIn", "end"}));
}

struct ProgressCase
{
    std::int32_t reached;
    std::int32_t target;
    const char* shown;
};

class LevelLoseProgressTest : public LevelLosePopUpTest, public ::testing::WithParamInterface<ProgressCase>
{
};

TEST_P(LevelLoseProgressTest, ShowsHowCloseThePlayerCameOnlyWhenTheLevelAskedForBalls)
{
    auto data = Record();
    data->reached = GetParam().reached;
    data->target = GetParam().target;
    auto* popUp = popUps().Show<LevelLosePopUp>(data, {}, true);
    ASSERT_NE(popUp, nullptr);
    ASSERT_NE(popUp->m_ProgressText, nullptr);
    EXPECT_EQ(popUp->m_ProgressText->text(), GetParam().shown);
}

// A target of 0 gives an empty text, while 0 reached of 10 still gives 0/10, so the target decides
// whether text shows.
INSTANTIATE_TEST_SUITE_P(LevelLosePopUpTest, LevelLoseProgressTest,
                         ::testing::Values(ProgressCase{44, 115, "44/115"}, ProgressCase{0, 10, "0/10"},
                                           ProgressCase{0, 0, ""}));

} // namespace
