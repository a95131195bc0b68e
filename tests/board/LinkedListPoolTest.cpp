/*
 * Checks that the linked list pool hands back idle objects first in, first out, calls its factory
 * when none is idle, and drops the idle ones on Clear. GetCount covers idle objects, so it falls
 * as they are handed out.
 */
#include "board/LinkedListPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

struct Item
{
};

TEST(LinkedListPool, GivesBackIdleObjectsInTheOrderTheyCameThenMakesNewOnes)
{
    std::vector<std::unique_ptr<Item>> made;
    Gameplay::LinkedListPool<Item> pool(
        [&]
        {
            made.push_back(std::make_unique<Item>());
            return made.back().get();
        });
    Item a;
    Item b;
    pool.Consume(&a);
    pool.Consume(&b);
    EXPECT_EQ(pool.GetCount(), 2);
    EXPECT_EQ(pool.GetInstance(), &a);
    EXPECT_EQ(pool.GetInstance(), &b);
    // Both idle items are gone by now, so this is the factory's first call.
    Item* fresh = pool.GetInstance();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(fresh, made.front().get());
    EXPECT_EQ(pool.GetCount(), 0);
}

TEST(LinkedListPool, ForgetsItsIdleObjectsOnClear)
{
    std::vector<std::unique_ptr<Item>> made;
    Gameplay::LinkedListPool<Item> pool(
        [&]
        {
            made.push_back(std::make_unique<Item>());
            return made.back().get();
        });
    Item a;
    pool.Consume(&a);
    pool.Clear();
    EXPECT_EQ(pool.GetCount(), 0);
    // The old item is still alive on the stack, so the new one cannot share its address; a match
    // could only mean that the pool had kept it.
    EXPECT_NE(pool.GetInstance(), &a);
}

} // namespace
