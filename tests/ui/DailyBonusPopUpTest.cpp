/*
 * Follows the daily bonus pop-up along its timeline: it opens with the old bomb count, grants the
 * bonus at one second and closes itself at one and a half. The fixture's clock is stepped to just
 * before and just after those moments, and a counter raised by the record's callback shows when
 * the grant happened.
 */
#include "PopUpScene.h"

#include "engine/ui/Text.h"
#include "ui/DailyBonusPopUp.h"

#include <gtest/gtest.h>

namespace
{

using UISystem::DailyBonusPopUp;
using UISystem::DailyBonusPopUpData;

class DailyBonusPopUpTest : public UiTest::PopUpScene
{
protected:
    std::shared_ptr<DailyBonusPopUpData> Record(int bombs, int amount)
    {
        auto data = std::make_shared<DailyBonusPopUpData>();
        data->currentBombsAmount = bombs;
        data->collectAmount = amount;
        data->onCollect = [this] { ++collected; };
        return data;
    }

    int collected = 0;
};

TEST_F(DailyBonusPopUpTest, ShowsTheCountGrantsAtOneSecondWhileTheBombSquashesAndClosesAtOneAndAHalf)
{
    auto* popUp = popUps().Show<DailyBonusPopUp>(Record(4, 1), {}, true);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->m_DailyBonusText->text(), "4");
    Seconds(0.7);
    EXPECT_NEAR(popUp->m_BombTransform->localScale().y, 1.0f, 0.02f);
    // The steps add up to 0.99 seconds here, 1.01 after the next one, then 1.31 and 1.51, so the
    // grant and the closing are both pinned from two sides.
    Seconds(0.29);
    EXPECT_EQ(collected, 0);
    EXPECT_EQ(popUp->m_DailyBonusText->text(), "4");
    EXPECT_LT(popUp->m_BombTransform->localScale().y, 0.85f);
    Seconds(0.02);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(popUp->m_DailyBonusText->text(), "5");
    Seconds(0.3);
    EXPECT_NEAR(popUp->m_BombTransform->localScale().y, 1.0f, 1e-4f);
    EXPECT_TRUE(popUps().IsOpened<DailyBonusPopUp>());
    Seconds(0.2);
    EXPECT_FALSE(popUps().IsOpened<DailyBonusPopUp>());
    Seconds(2.0);
    EXPECT_EQ(collected, 1);
}

TEST_F(DailyBonusPopUpTest, TheBombGoesWhereTheRecordSaysOrStaysInTheLayout)
{
    auto* popUp = popUps().Show<DailyBonusPopUp>(Record(2, 1), {}, true);
    const Engine::Vector2 laidOut = popUp->m_BombTransform->WorldPosition();
    Seconds(2.5);
    auto placed = Record(2, 1);
    placed->bombPosition = Engine::Vector2{300.0f, 400.0f};
    popUps().Show<DailyBonusPopUp>(placed, {}, true);
    const Engine::Vector2 world = popUp->m_BombTransform->WorldPosition();
    EXPECT_NEAR(world.x, 300.0f, 1e-3f);
    EXPECT_NEAR(world.y, 400.0f, 1e-3f);
    Seconds(2.5);
    // The same pop-up object serves each show, so the bomb is put back by hand before checking
    // that a record without a position leaves it there.
    popUp->m_BombTransform->SetWorldPosition(laidOut);
    popUps().Show<DailyBonusPopUp>(Record(2, 1), {}, true);
    EXPECT_NEAR(popUp->m_BombTransform->WorldPosition().x, laidOut.x, 1e-3f);
}

} // namespace
