#pragma once
#include "base/IInjectionObject.h"
#include "board/IPool.h"
#include "board/PoolType.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Gameplay
{
class BallController;
}

namespace Managers
{

/** Builds the one pool of ball objects the board takes its balls from. */
class PoolManager final : public Engine::Component, public Services::IInjectionObject
{
public:
    using PoolType = Managers::PoolType;

    struct Settings
    {
        PoolType poolType = PoolType::Object;
        std::int32_t capacity = 10;
        bool expandable = true;
    };

    /** ballPrefab: the template cloned for every new ball; it must carry a BallController */
    PoolManager(Engine::GameObject& gameObject, Engine::Prefab ballPrefab, Settings settings);

    /** raised with every ball the pool's factory makes, so late balls can be heard too */
    Engine::Event<Gameplay::BallController*> OnBallMade;

    /** builds the pool */
    void Awake() override;
    /** builds Ball from the pool type; an unknown type leaves it unset */
    void InitPool();

    /** the pool, or null when it was never built */
    Gameplay::IPool<Gameplay::BallController>* Ball() const { return _ball.get(); }
    /** the balls the pool made that are out of it now (active), on the board or on their way */
    std::int32_t BallsInPlay() const;
    /** the kind of pool built */
    PoolType poolType() const { return m_Settings.poolType; }

    /** "Object", "List", "LinkedList" */
    static std::string_view PoolTypeName(PoolType type) { return Managers::PoolTypeName(type); }
    static std::optional<PoolType> ParsePoolType(std::string_view name)
    {
        return Managers::ParsePoolType(name);
    }

private:
    Gameplay::BallController* Produce();

    Settings m_Settings;
    Engine::Prefab m_BallPrefab;
    std::unique_ptr<Gameplay::IPool<Gameplay::BallController>> _ball;
    // Every ball made; balls are never destroyed during play.
    std::vector<Gameplay::BallController*> _made;
};

} // namespace Managers
