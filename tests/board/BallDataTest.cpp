/*
 * Checks that changing the ball data taken from a config leaves the config alone: the copy moves
 * to cell 3, 4 while the config stays at 9, 9, so one config can serve many balls.
 */
#include "board/BallConfig.h"

#include <gtest/gtest.h>

namespace
{

TEST(BallData, ACopyTakesItsCellWithoutChangingTheAsset)
{
    const Model::BallConfig config("BlueBall", Model::BallData(Model::BallType::Blue, "ball",
                                                               Engine::Color::Rgb(0, 0, 255),
                                                               Engine::Color::Rgb(0, 0, 200), 5, 9, 9));
    Model::BallData copy = config.BallData();
    copy.SetupGridPos(3, 4);
    EXPECT_EQ(copy.Row(), 3);
    EXPECT_EQ(copy.Column(), 4);
    EXPECT_EQ(copy.Type(), Model::BallType::Blue);
    EXPECT_EQ(copy.Score(), 5);
    EXPECT_EQ(config.BallData().Row(), 9);
    EXPECT_EQ(config.BallData().Column(), 9);
}

} // namespace
