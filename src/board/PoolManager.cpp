/*
 * Chooses a pooling strategy at start-up and supplies the factory it calls for new balls. Awake
 * builds the pool; from then on the pool calls Produce when it needs a ball, and Produce clones
 * the template, records the ball and announces it. That record, not the pool, is what the count of
 * balls in play walks.
 */
#include "board/PoolManager.h"

#include "board/BallController.h"
#include "board/LinkedListPool.h"
#include "board/ListPool.h"
#include "board/ObjectPool.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Managers
{

PoolManager::PoolManager(Engine::GameObject& gameObject, Engine::Prefab ballPrefab, Settings settings)
    : Component(gameObject), m_Settings(settings), m_BallPrefab(std::move(ballPrefab))
{
}

void PoolManager::Awake()
{
    InitPool();
}

void PoolManager::InitPool()
{
    using Gameplay::BallController;
    // The factory keeps a pointer to this manager, which owns the pool that holds it.
    auto produce = [this] { return Produce(); };
    switch (m_Settings.poolType)
    {
    case PoolType::LinkedList:
        _ball = std::make_unique<Gameplay::LinkedListPool<BallController>>(produce);
        break;
    case PoolType::List:
        // A ball is free again once it is inactive in the scene; giving it back has no effect in
        // this pool.
        _ball = std::make_unique<Gameplay::ListPool<BallController>>(
            produce, m_Settings.capacity,
            [](const BallController& ball) { return ball.gameObject().activeInHierarchy(); },
            m_Settings.expandable);
        break;
    case PoolType::Object:
        _ball = std::make_unique<Gameplay::ObjectPool<BallController>>(produce, m_Settings.capacity);
        break;
    default:
        _ball.reset();
        break;
    }
}

Gameplay::BallController* PoolManager::Produce()
{
    if (!m_BallPrefab.IsSet())
    {
        Engine::Log::Error("PoolManager has no ball template");
        return nullptr;
    }
    Engine::GameObject& made = m_BallPrefab.Instantiate(runtime(), nullptr);
    auto* ball = made.GetComponent<Gameplay::BallController>();
    if (ball == nullptr)
    {
        Engine::Log::Error("Ball template {0} has no BallController", m_BallPrefab.name());
        return nullptr;
    }
    // Recorded before the event, so a listener that asks for BallsInPlay finds the new ball in the
    // list.
    _made.push_back(ball);
    OnBallMade.Raise(ball);
    return ball;
}

std::int32_t PoolManager::BallsInPlay() const
{
    std::int32_t count = 0;
    for (const Gameplay::BallController* ball : _made)
    {
        if (ball->gameObject().activeSelf())
        {
            ++count;
        }
    }
    return count;
}

} // namespace Managers
