/*
 * Checks that the object pool goes round a fixed number of slots, filling each from the factory
 * once and then reusing it whether or not it was given back. Clear removes the slots themselves,
 * after which there is nothing to hand out.
 */
#include "board/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

struct Item
{
    int id;
};

class Factory
{
public:
    Item* operator()()
    {
        // The id is the size before the item is added, so ids run 0, 1, 2 in order of making.
        made.push_back(std::make_unique<Item>(Item{static_cast<int>(made.size())}));
        return made.back().get();
    }
    std::vector<std::unique_ptr<Item>> made;
};

TEST(ObjectPool, HandsOutItsSlotsInRotationMakingEachOnce)
{
    Factory factory;
    Gameplay::ObjectPool<Item> pool([&] { return factory(); }, 3);
    std::vector<Item*> got;
    // Slots come as 0, 1, 2, 0, 1; the fourth and fifth requests repeat the first two items.
    for (int i = 0; i < 5; ++i)
    {
        got.push_back(pool.GetInstance());
    }
    EXPECT_EQ(factory.made.size(), 3u);
    EXPECT_EQ(got[0], got[3]);
    EXPECT_EQ(got[1], got[4]);
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[1], got[2]);
    pool.Consume(got[0]);
    EXPECT_EQ(pool.GetCount(), 3);
    // The sixth request takes slot 2, although the item of slot 0 was the one given back.
    EXPECT_EQ(pool.GetInstance(), got[2]);
}

TEST(ObjectPool, GivesNothingOnceCleared)
{
    Factory factory;
    Gameplay::ObjectPool<Item> pool([&] { return factory(); }, 2);
    pool.GetInstance();
    pool.Clear();
    EXPECT_EQ(pool.GetCount(), 0);
    EXPECT_EQ(pool.GetInstance(), nullptr);
}

} // namespace
