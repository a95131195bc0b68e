/*
 * Checks the component that builds a ball pool of a chosen kind and clones balls from a prefab for
 * it. The fixture listens for each ball made, so tests can tell a new ball from a reused one. The
 * rest covers when a ball counts as in use, which kind of pool each setting builds, and the names
 * of the kinds.
 */
#include "board/PoolManager.h"
#include "board/BallController.h"
#include "board/BoardBuilder.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

namespace
{

using PoolType = Managers::PoolManager::PoolType;

class PoolManagerTest : public Support::RuntimeFixture
{
protected:
    Managers::PoolManager& MakePool(PoolType type, int capacity = 2, bool expandable = false)
    {
        auto& holder = MakeObject("Pool");
        auto& pool = holder.AddComponent<Managers::PoolManager>(
            Managers::BoardBuilder::MakeBallPrefab(80.0f),
            Managers::PoolManager::Settings{type, capacity, expandable});
        // Subscribed after the component is added, so the list gathers balls made on request from
        // here on. It is not cleared between calls, and the one connection member holds the latest
        // pool's subscription.
        _made = pool.OnBallMade.Subscribe([this](Gameplay::BallController* ball) { made.push_back(ball); });
        return pool;
    }

    std::vector<Gameplay::BallController*> made;

private:
    Engine::ScopedConnection _made;
};

TEST_F(PoolManagerTest, ClonesNewBallsAtTheSceneRootAndTellsWhoListens)
{
    auto& pool = MakePool(PoolType::LinkedList);
    Gameplay::BallController* ball = pool.Ball()->GetInstance();
    ASSERT_NE(ball, nullptr);
    // A null parent means the top of the scene; placing the ball is left to whoever asked for it.
    EXPECT_EQ(ball->gameObject().parent(), nullptr);
    EXPECT_TRUE(ball->gameObject().activeSelf());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front(), ball);
}

TEST_F(PoolManagerTest, TheListKindCountsABallInUseWhileItIsActiveInTheHierarchy)
{
    auto& pool = MakePool(PoolType::List, 2, false);
    auto& parent = MakeObject("Parent");
    Gameplay::BallController* a = pool.Ball()->GetInstance();
    Gameplay::BallController* b = pool.Ball()->GetInstance();
    a->gameObject().SetParent(&parent);
    EXPECT_EQ(pool.Ball()->GetInstance(), nullptr);
    // The first ball's own flag is untouched, but it is no longer active in the hierarchy, which
    // frees it. The second is outside this parent and stays in use.
    parent.SetActive(false);
    EXPECT_EQ(pool.Ball()->GetInstance(), a);
    parent.SetActive(true);
    // The first ball is in use again through its parent, so switching off the second leaves that
    // one as the free ball.
    b->gameObject().SetActive(false);
    EXPECT_EQ(pool.Ball()->GetInstance(), b);
    // Two balls were made in all: the later requests were answered with balls that already
    // existed, or with nothing.
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(PoolManagerTest, BuildsThePoolKindItIsGiven)
{
    struct Case
    {
        PoolType type;
        int countAfterTwo; // GetCount after two GetInstance calls
    };
    // The linked list counts idle balls, so with two handed out it reports 0 where the others
    // report 2.
    const Case cases[] = {{PoolType::Object, 2}, {PoolType::List, 2}, {PoolType::LinkedList, 0}};
    for (const Case& c : cases)
    {
        auto& pool = MakePool(c.type, 2, true);
        ASSERT_NE(pool.Ball(), nullptr);
        pool.Ball()->GetInstance();
        pool.Ball()->GetInstance();
        EXPECT_EQ(pool.Ball()->GetCount(), c.countAfterTwo) << Managers::PoolManager::PoolTypeName(c.type);
    }
    // A value that is none of the three kinds builds no pool, so Ball() gives null and callers
    // must check for it.
    auto& unknown = MakePool(static_cast<PoolType>(7));
    EXPECT_EQ(unknown.Ball(), nullptr);
}

TEST_F(PoolManagerTest, PoolTypeNamesRoundTrip)
{
    for (PoolType type : {PoolType::Object, PoolType::List, PoolType::LinkedList})
    {
        // Parsing gives an optional; an empty one is unequal to any kind, so a name that fails to
        // parse fails here too.
        EXPECT_EQ(Managers::PoolManager::ParsePoolType(Managers::PoolManager::PoolTypeName(type)), type);
    }
    EXPECT_FALSE(Managers::PoolManager::ParsePoolType("Ring").has_value());
}

} // namespace
