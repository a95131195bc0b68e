/*
 * Checks how the list pool picks an object: the first one its predicate calls free, else a new one
 * while there is room, else nothing unless it may expand. The fixture's vector owns the items, and
 * the tests free them by clearing a flag.
 */
#include "board/ListPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

struct Item
{
    // True from the start, so an item just handed out counts as taken.
    bool inUse = true;
};

class ListPoolTest : public ::testing::Test
{
protected:
    Gameplay::ListPool<Item> MakePool(bool expandable)
    {
        // Capacity is two; the predicate is asked about an item's state, so the pool needs no call
        // to learn that one is free.
        return Gameplay::ListPool<Item>(
            [this]
            {
                made.push_back(std::make_unique<Item>());
                return made.back().get();
            },
            2, [](const Item& item) { return item.inUse; }, expandable);
    }
    std::vector<std::unique_ptr<Item>> made;
};

TEST_F(ListPoolTest, AFullPoolThatMayNotGrowGivesNothing)
{
    auto pool = MakePool(false);
    Item* a = pool.GetInstance();
    Item* b = pool.GetInstance();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.GetInstance(), nullptr);
    EXPECT_EQ(pool.GetCount(), 2);
}

TEST_F(ListPoolTest, HandsOutTheFirstObjectNotInUse)
{
    auto pool = MakePool(false);
    Item* a = pool.GetInstance();
    Item* b = pool.GetInstance();
    // The second item is freed first, to show that the pool skips the one still in use ahead of
    // it.
    b->inUse = false;
    EXPECT_EQ(pool.GetInstance(), b);
    a->inUse = false;
    EXPECT_EQ(pool.GetInstance(), a);
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(ListPoolTest, AnExpandablePoolGrowsBeyondItsCapacity)
{
    auto pool = MakePool(true);
    pool.GetInstance();
    pool.GetInstance();
    // Both items are in use and the capacity is reached, so this one exists because the pool may
    // expand.
    Item* third = pool.GetInstance();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(pool.GetCount(), 3);
    pool.Clear();
    EXPECT_EQ(pool.GetCount(), 0);
}

} // namespace
