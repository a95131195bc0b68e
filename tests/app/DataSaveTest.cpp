/*
 * Checks the in-memory save record: what the five-value constructor leaves at zero or empty, and
 * how the list of finished tutorials treats an id that is added twice.
 */
#include "app/DataSave.h"

#include <gtest/gtest.h>

using Model::DataSave;

TEST(DataSave, ConstructorSetsTheFiveValuesWithNoBonusTimeAndNoTutorials)
{
    const DataSave data(4, 9, false, true, false);
    EXPECT_EQ(data.CompletedLevelsCount(), 4);
    EXPECT_EQ(data.BombsCount(), 9);
    EXPECT_FALSE(data.IsMusicOn());
    EXPECT_TRUE(data.IsSoundsOn());
    EXPECT_FALSE(data.IsNotificationsOn());
    EXPECT_EQ(data.NextDailyBonusTicks(), 0);
    EXPECT_TRUE(data.CompletedTutorials().empty());
}

TEST(DataSave, CompletedTutorialsKeepRepeatsInOrderAndMembershipIgnoresThem)
{
    DataSave data;
    data.AddCompletedTutorial(7);
    data.AddCompletedTutorial(2);
    data.AddCompletedTutorial(7);
    // The second 7 is stored too, so the list's size is not the number of different tutorials.
    EXPECT_EQ(data.CompletedTutorials(), (std::vector<std::int32_t>{7, 2, 7}));
    EXPECT_TRUE(data.ContainsCompletedTutorial(7));
    EXPECT_TRUE(data.ContainsCompletedTutorial(2));
    EXPECT_FALSE(data.ContainsCompletedTutorial(0));
}
