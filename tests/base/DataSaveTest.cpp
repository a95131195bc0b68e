/*
 * Pins the rules DataSave keeps for its counters and its list of finished tutorials. Bomb counts
 * stay between 0 and DataSave::maxBombsCount, and the same table of sums goes through the static
 * BombsAfter and through AddBombs on an object, so the two cannot drift apart. Each test builds
 * its own data, so the tests do not depend on their order.
 */
#include "base/DataSave.h"

#include <gtest/gtest.h>

using Model::DataSave;

TEST(DataSave, ConstructorSetsTheFiveValuesWithNoBonusTimeAndNoTutorials)
{
    // The two counts differ, so swapping them in the constructor would fail here.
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
    EXPECT_EQ(data.CompletedTutorials(), (std::vector<std::int32_t>{7, 2, 7}));
    EXPECT_TRUE(data.ContainsCompletedTutorial(7));
    EXPECT_TRUE(data.ContainsCompletedTutorial(2));
    EXPECT_FALSE(data.ContainsCompletedTutorial(0));
}

TEST(DataSave, BombCountsStopAtZeroAndAtTheCeilingWhateverTheChange)
{
    struct Case
    {
        std::int32_t count;
        std::int64_t change;
        std::int32_t expected;
    };
    // The lowest values are spelled as a subtraction because the positive literal would not fit
    // its type before the minus applies. 5 + 9223372036854775807 overflows even 64 bits, so the
    // change must be bounded before it is added.
    const Case cases[] = {
        {3, 1, 4},
        {3, -1, 2},
        {0, -1, 0},
        {9998, 1, 9999},
        {9999, 1, 9999},
        {9999, 2147483647, 9999},
        {2147483647, 1, 9999}, // a count set around the setters still cannot overflow
        {-2147483647 - 1, -1, 0},
        {5, -9223372036854775807 - 1, 0},
        {5, 9223372036854775807, 9999},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DataSave::BombsAfter(c.count, c.change), c.expected) << c.count << " + " << c.change;
        DataSave data;
        // Writing the field directly skips the clamp in SetBombsCount, which lets an out-of-range
        // start value reach AddBombs.
        data.bombsCount = c.count;
        data.AddBombs(c.change);
        EXPECT_EQ(data.BombsCount(), c.expected) << c.count << " + " << c.change;
    }
    DataSave data;
    data.SetBombsCount(-7);
    EXPECT_EQ(data.BombsCount(), 0);
    data.SetBombsCount(1'000'000);
    EXPECT_EQ(data.BombsCount(), DataSave::maxBombsCount);
    data.SetCompletedLvlCount(-1);
    EXPECT_EQ(data.CompletedLevelsCount(), 0);
}
