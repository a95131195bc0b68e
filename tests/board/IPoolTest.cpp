/*
 * Runs one set of tests over three kinds of pool through their common interface, then tests the
 * rules that belong to a single kind. Each kind struct builds its pool and carries constants for
 * the results that differ, which the typed tests read through TypeParam. The factory owns the
 * items it makes and the pools pass plain pointers around, so an item outlives its pool's Clear
 * and its address can still be compared.
 */
#include "board/IPool.h"
#include "board/LinkedListPool.h"
#include "board/ListPool.h"
#include "board/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using Gameplay::IPool;

struct Item
{
    // Starts as true so that a freshly made item counts as taken; the list pool's predicate reads
    // this flag.
    bool inUse = true;
};

/** makes the items a pool asks for and keeps them, as the scene keeps the pooled objects */
class Factory
{
public:
    Item* operator()()
    {
        // Each item is allocated on its own, so growing the vector moves the owners but not the
        // items, and pointers already handed out stay good.
        made.push_back(std::make_unique<Item>());
        return made.back().get();
    }
    std::vector<std::unique_ptr<Item>> made;
};

// Each kind with a capacity of two where it has one, and what it does where the kinds differ.
struct LinkedListKind
{
    static std::unique_ptr<IPool<Item>> Make(Factory& factory)
    {
        // Wrapped in a lambda that holds a reference, as a Factory cannot be copied (it holds
        // unique_ptrs) and the test must see what was made.
        return std::make_unique<Gameplay::LinkedListPool<Item>>([&factory] { return factory(); });
    }
    /** it counts its idle objects only */
    static constexpr int kCountAfterTwoTaken = 0;
    // With its idle list emptied this kind simply turns to the factory again.
    static constexpr bool kGivesAfterClear = true;
};

struct ListKind
{
    static std::unique_ptr<IPool<Item>> Make(Factory& factory)
    {
        // Capacity two and not expandable, so a third request would get nothing while both items
        // are in use.
        return std::make_unique<Gameplay::ListPool<Item>>([&factory] { return factory(); }, 2,
                                                          [](const Item& item) { return item.inUse; }, false);
    }
    // Counts the items it has made, including those in use.
    static constexpr int kCountAfterTwoTaken = 2;
    static constexpr bool kGivesAfterClear = true;
};

struct RingKind
{
    static std::unique_ptr<IPool<Item>> Make(Factory& factory)
    {
        return std::make_unique<Gameplay::ObjectPool<Item>>([&factory] { return factory(); }, 2);
    }
    static constexpr int kCountAfterTwoTaken = 2;
    /** the ring's slots are gone */
    static constexpr bool kGivesAfterClear = false;
};

template <typename Kind> class IPoolTest : public ::testing::Test
{
protected:
    // Declared before the pool, whose initialiser uses it. Members are destroyed in reverse order,
    // so the pool goes before the factory it refers to.
    Factory factory;
    std::unique_ptr<IPool<Item>> pool = Kind::Make(factory);
};

using PoolKinds = ::testing::Types<LinkedListKind, ListKind, RingKind>;
TYPED_TEST_SUITE(IPoolTest, PoolKinds);

TYPED_TEST(IPoolTest, TheFirstObjectsComeFromTheFactoryOneEach)
{
    // Written with this-> because the fixture is a template and its members are not found by plain
    // name in a typed test.
    Item* first = this->pool->GetInstance();
    Item* second = this->pool->GetInstance();

    ASSERT_EQ(this->factory.made.size(), 2u);
    EXPECT_EQ(first, this->factory.made[0].get());
    EXPECT_EQ(second, this->factory.made[1].get());
    EXPECT_EQ(this->pool->GetCount(), TypeParam::kCountAfterTwoTaken);
}

TYPED_TEST(IPoolTest, ClearForgetsEveryObject)
{
    Item* taken = this->pool->GetInstance();
    // The item is freed in both ways, since the list kind goes by the flag and the linked list
    // kind by Consume.
    taken->inUse = false;
    this->pool->Consume(taken);

    this->pool->Clear();

    EXPECT_EQ(this->pool->GetCount(), 0);
    Item* after = this->pool->GetInstance();
    // The factory still holds the old item, so a new one cannot have the same address and the
    // comparison is a fair one. The ring gives null here, which differs from it too.
    EXPECT_NE(after, taken);
    EXPECT_EQ(after != nullptr, TypeParam::kGivesAfterClear);
}

TYPED_TEST(IPoolTest, TakingBackNothingChangesNothing)
{
    this->pool->GetInstance();
    const int count = this->pool->GetCount();

    // A pool that stored the null would count one more, or hand it out on the next request. One of
    // two places is still free, so every kind can answer that request.
    this->pool->Consume(nullptr);

    EXPECT_EQ(this->pool->GetCount(), count);
    EXPECT_NE(this->pool->GetInstance(), nullptr);
}

TEST(LinkedListPool, GivesBackIdleObjectsInTheOrderTheyCameThenMakesNewOnes)
{
    Factory factory;
    Gameplay::LinkedListPool<Item> pool([&] { return factory(); });
    Item a;
    Item b;
    // Neither item came from the factory: this pool takes in whatever it is given and hands it out
    // again, first in, first out.
    pool.Consume(&a);
    pool.Consume(&b);
    EXPECT_EQ(pool.GetCount(), 2);
    EXPECT_EQ(pool.GetInstance(), &a);
    EXPECT_EQ(pool.GetInstance(), &b);
    Item* fresh = pool.GetInstance();
    ASSERT_EQ(factory.made.size(), 1u);
    EXPECT_EQ(fresh, factory.made.front().get());
    EXPECT_EQ(pool.GetCount(), 0);
}

class ListPoolTest : public ::testing::Test
{
protected:
    // The factory lambda holds this fixture, so a pool made here must not outlive the test.
    Gameplay::ListPool<Item> MakePool(bool expandable)
    {
        return Gameplay::ListPool<Item>([this] { return factory(); }, 2,
                                        [](const Item& item) { return item.inUse; }, expandable);
    }
    Factory factory;
};

TEST_F(ListPoolTest, AFullPoolThatMayNotGrowGivesNothing)
{
    auto pool = MakePool(false);
    Item* a = pool.GetInstance();
    Item* b = pool.GetInstance();
    EXPECT_NE(a, b);
    // Both items still have inUse set and the pool may not grow, so there is nothing to give.
    EXPECT_EQ(pool.GetInstance(), nullptr);
    EXPECT_EQ(pool.GetCount(), 2);
}

TEST_F(ListPoolTest, HandsOutTheFirstObjectNotInUse)
{
    auto pool = MakePool(false);
    Item* a = pool.GetInstance();
    Item* b = pool.GetInstance();
    // Clearing the flag is enough to free the item; Consume is not called.
    b->inUse = false;
    EXPECT_EQ(pool.GetInstance(), b);
    a->inUse = false;
    EXPECT_EQ(pool.GetInstance(), a);
    EXPECT_EQ(factory.made.size(), 2u);
}

TEST_F(ListPoolTest, AnExpandablePoolGrowsBeyondItsCapacity)
{
    auto pool = MakePool(true);
    pool.GetInstance();
    pool.GetInstance();
    Item* third = pool.GetInstance();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(pool.GetCount(), 3);
    // Drops the item added beyond the capacity as well as the first two.
    pool.Clear();
    EXPECT_EQ(pool.GetCount(), 0);
}

TEST(ObjectPool, HandsOutItsSlotsInRotationMakingEachOnce)
{
    Factory factory;
    Gameplay::ObjectPool<Item> pool([&] { return factory(); }, 3);
    std::vector<Item*> got;
    got.reserve(5);
    // Five requests on three slots give slots 0, 1, 2, 0, 1, so the factory is called three times.
    for (int i = 0; i < 5; ++i)
    {
        got.push_back(pool.GetInstance());
    }
    EXPECT_EQ(factory.made.size(), 3u);
    EXPECT_EQ(got[0], got[3]);
    EXPECT_EQ(got[1], got[4]);
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[1], got[2]);
    // Giving an item back neither lowers the count nor disturbs the rotation: the sixth request
    // goes on to slot 2.
    pool.Consume(got[0]);
    EXPECT_EQ(pool.GetCount(), 3);
    EXPECT_EQ(pool.GetInstance(), got[2]);
}

} // namespace
