/*
 * Checks the component that fills an Injector from game objects in the scene. Setup goes through
 * the listed objects and their components in order and registers those that are also
 * IInjectionObject; AddInjectionObject passes a single service on. Both need the injector pointer
 * to be set first, and the results are read back from the Injector itself, so the tests see what
 * really arrived there.
 */
#include "base/RuntimeInjector.h"

#include "engine/core/Log.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

using Services::IInjectionObject;
using Services::Injector;
using Services::RuntimeInjector;

namespace
{

// Test-only services in an anonymous namespace, so they never clash with the game's.
class GridManager final : public Engine::Component, public IInjectionObject
{
public:
    using Component::Component;
};

class PoolManager final : public Engine::Component, public IInjectionObject
{
public:
    using Component::Component;
};

// A component that is not an IInjectionObject, used to show that Setup skips such components
// without a message.
class Decoration final : public Engine::Component
{
public:
    using Component::Component;
};

// A service that is not a component, so walking game objects cannot find it and it has to be added
// by hand.
class RewardTimer final : public IInjectionObject
{
};

class RuntimeInjectorTest : public Support::RuntimeFixture
{
protected:
    RuntimeInjector& MakeRuntimeInjector()
    {
        auto& runtimeInjector = MakeObject("Root").AddComponent<RuntimeInjector>();
        // The pointer must be set before Setup or AddInjectionObject is called; without it both
        // just log an error.
        runtimeInjector.injector = &injector;
        return runtimeInjector;
    }

    // GoogleTest builds a new fixture for each test, so no registration carries over from one to
    // the next.
    Injector injector;
};

} // namespace

TEST_F(RuntimeInjectorTest, RegistersEveryServiceComponentOfTheListedObjects)
{
    Engine::GameObject& board = MakeObject("Board");
    board.AddComponent<Decoration>();
    auto& grid = board.AddComponent<GridManager>();
    auto& pool = board.AddComponent<PoolManager>();
    RuntimeInjector& runtimeInjector = MakeRuntimeInjector();
    // The null entry is ignored silently, and one object may supply several services, here the
    // grid and the pool.
    runtimeInjector.injectionObjects = {nullptr, &board};

    Engine::LogCapture capture;
    ASSERT_TRUE(runtimeInjector.Setup());
    EXPECT_EQ(injector.GetInjectionObject<GridManager>(), &grid);
    EXPECT_EQ(injector.GetInjectionObject<PoolManager>(), &pool);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(RuntimeInjectorTest, TwoServicesOfOneClassStopTheSetUpAtTheSecond)
{
    // Component order decides which one is kept; the services after it are not registered.
    Engine::GameObject& first = MakeObject("First");
    auto& kept = first.AddComponent<GridManager>();
    Engine::GameObject& second = MakeObject("Second");
    second.AddComponent<GridManager>();
    second.AddComponent<PoolManager>();
    RuntimeInjector& runtimeInjector = MakeRuntimeInjector();
    runtimeInjector.injectionObjects = {&first, &second};

    Engine::LogCapture capture;
    EXPECT_FALSE(runtimeInjector.Setup());
    EXPECT_EQ(injector.GetInjectionObject<GridManager>(), &kept);
    EXPECT_EQ(injector.GetInjectionObject<PoolManager>(), nullptr);
    // This line is written by the failed lookup just above, so the lookup has to come first.
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "PoolManager :: Object isn't injected!"));
}

TEST_F(RuntimeInjectorTest, AddInjectionObjectReachesTheRegistry)
{
    RewardTimer timer;
    RuntimeInjector& runtimeInjector = MakeRuntimeInjector();
    // An empty injectionObjects list still counts as a successful Setup.
    ASSERT_TRUE(runtimeInjector.Setup());
    runtimeInjector.AddInjectionObject(timer);
    EXPECT_EQ(injector.GetInjectionObject<RewardTimer>(), &timer);
}

TEST_F(RuntimeInjectorTest, WithoutARegistryItReportsAndDoesNothing)
{
    RewardTimer timer;
    // The component is made directly because MakeRuntimeInjector would set the registry pointer
    // that this test needs to be absent.
    auto& runtimeInjector = MakeObject("Root").AddComponent<RuntimeInjector>();
    Engine::LogCapture capture;
    EXPECT_FALSE(runtimeInjector.Setup());
    runtimeInjector.AddInjectionObject(timer);
    // One line comes from Setup and one from AddInjectionObject.
    EXPECT_EQ(capture.Lines().size(), 2u);
}
