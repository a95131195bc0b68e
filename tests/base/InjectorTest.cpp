/*
 * Exercises a registry that maps the short name of a class to a pointer to one service. Setup
 * empties the map, adds the listed services in order, then the injectionAssets, and stops at the
 * first name already taken, while AddInjectionObject overwrites an existing entry.
 * GetInjectionObject finds the entry by name and still checks that the object is of the requested
 * class; otherwise it logs an error and returns null. The tests own the services as local objects
 * declared before the injector, so the stored pointers stay valid while it is used.
 */
#include "base/Injector.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using Services::IInjectionObject;
using Services::Injector;

// Test-only classes in an anonymous namespace, so they never clash with the game's services.
namespace
{
namespace Fakes
{
class LevelManager : public IInjectionObject
{
};
class UIManager : public IInjectionObject
{
};
} // namespace Fakes

namespace OtherFakes
{
// Same short name as Fakes::LevelManager on purpose.
class LevelManager : public IInjectionObject
{
};
} // namespace OtherFakes

class RewardTimer : public IInjectionObject
{
};
// A template puts a second qualified name inside the angle brackets of its own type name, which
// the name shortening has to cope with.
template <typename T> class Holder : public IInjectionObject
{
};
} // namespace

TEST(Injector, ShortTypeNameDropsNamespacesAndEnclosingClasses)
{
    // A class declared inside a function carries that function in its full name as well, so Inner
    // has more than plain namespaces in front of it.
    struct Local
    {
        struct Inner
        {
        };
    };
    EXPECT_EQ(Injector::ShortTypeName(typeid(Fakes::LevelManager)), "LevelManager");
    EXPECT_EQ(Injector::ShortTypeName(typeid(RewardTimer)), "RewardTimer");
    EXPECT_EQ(Injector::ShortTypeName(typeid(Local::Inner)), "Inner");
    // Only the qualifiers before the angle bracket are dropped. Cutting at the last "::" of the
    // whole string would leave "UIManager>" instead.
    EXPECT_EQ(Injector::ShortTypeName(typeid(Holder<Fakes::UIManager>)),
              "Holder<(anonymous namespace)::Fakes::UIManager>");
}

TEST(Injector, FindsServicesByTheirRealClassName)
{
    Fakes::LevelManager levels;
    Fakes::UIManager ui;
    Injector injector;
    ASSERT_TRUE(injector.Setup({&levels, &ui}));

    Engine::LogCapture capture;
    EXPECT_EQ(injector.GetInjectionObject<Fakes::LevelManager>(), &levels);
    EXPECT_EQ(injector.GetInjectionObject<Fakes::UIManager>(), &ui);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(Injector, MissingServiceLogsAndGivesNothing)
{
    Fakes::UIManager ui;
    Injector injector;
    Engine::LogCapture capture;

    // Before any set-up the registry simply has nothing.
    EXPECT_EQ(injector.GetInjectionObject<RewardTimer>(), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "RewardTimer :: Object isn't injected!"));

    capture.Clear();
    injector.Setup({&ui});
    // A filled map must answer for an unknown class just as the empty one did above.
    EXPECT_EQ(injector.GetInjectionObject<Fakes::LevelManager>(), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "LevelManager :: Object isn't injected!"));
}

TEST(Injector, SameShortNameInAnotherNamespaceSharesOneEntry)
{
    Fakes::LevelManager managersLevels;
    OtherFakes::LevelManager otherLevels;
    Injector injector;
    injector.Setup({&managersLevels});
    // Both classes shorten to "LevelManager", so this call replaces the entry that Setup made.
    injector.AddInjectionObject(otherLevels);

    Engine::LogCapture capture;
    EXPECT_EQ(injector.GetInjectionObject<OtherFakes::LevelManager>(), &otherLevels);
    // The name is found, but the object behind it is of the other class, so the lookup must give
    // null and not a pointer of the wrong type. The message differs from the one for an absent
    // name, which tells the two failures apart.
    EXPECT_EQ(injector.GetInjectionObject<Fakes::LevelManager>(), nullptr);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "Please Inject LevelManager before using!"));
}

TEST(Injector, AddingASecondObjectOfAClassReplacesTheFirst)
{
    RewardTimer first;
    RewardTimer second;
    Injector injector;
    injector.AddInjectionObject(first);
    injector.AddInjectionObject(second);
    // Adding by hand does not refuse a repeated name, unlike Setup.
    EXPECT_EQ(injector.GetInjectionObject<RewardTimer>(), &second);
}

TEST(Injector, SetupAgainStartsFromAnEmptyMap)
{
    Fakes::LevelManager levels;
    Fakes::UIManager ui;
    RewardTimer timer;
    Injector injector;
    injector.Setup({&levels});
    injector.AddInjectionObject(timer);

    // The second Setup drops what the first one registered and also the timer added by hand, so
    // hand-added objects must be added again after each Setup.
    ASSERT_TRUE(injector.Setup({&ui}));

    Engine::LogCapture capture;
    EXPECT_EQ(injector.GetInjectionObject<Fakes::UIManager>(), &ui);
    EXPECT_EQ(injector.GetInjectionObject<Fakes::LevelManager>(), nullptr);
    EXPECT_EQ(injector.GetInjectionObject<RewardTimer>(), nullptr);
}

TEST(Injector, RepeatedNameStopsSetupKeepingTheServicesBeforeIt)
{
    Fakes::LevelManager levels;
    OtherFakes::LevelManager sameName;
    Fakes::UIManager ui;
    RewardTimer asset;
    Injector injector;
    injector.injectionAssets = {&asset};
    Engine::LogCapture capture;

    // The first service is stored, the second has the same short name and ends the run, so neither
    // the third nor the asset is reached. What was stored before the failure is not rolled back.
    EXPECT_FALSE(injector.Setup({&levels, &sameName, &ui}));

    EXPECT_FALSE(capture.Lines().empty());
    EXPECT_EQ(capture.Lines().front().level, Engine::LogLevel::Error);
    capture.Clear();
    EXPECT_EQ(injector.GetInjectionObject<Fakes::LevelManager>(), &levels);
    EXPECT_EQ(injector.GetInjectionObject<Fakes::UIManager>(), nullptr);
    EXPECT_EQ(injector.GetInjectionObject<RewardTimer>(), nullptr);
}

TEST(Injector, SetupRegistersAssetsAfterTheListedServices)
{
    Fakes::LevelManager levels;
    RewardTimer asset;
    Fakes::LevelManager sameClassAsset;
    Injector injector;
    // A null asset is passed over and does not make Setup fail.
    injector.injectionAssets = {nullptr, &asset};
    ASSERT_TRUE(injector.Setup({&levels}));
    EXPECT_EQ(injector.GetInjectionObject<RewardTimer>(), &asset);

    // An asset whose name a listed service already took is refused.
    injector.injectionAssets = {&sameClassAsset};
    Engine::LogCapture capture;
    // The map is emptied first, so registering the same service again is no clash; the failure
    // comes from the asset, which is added after it.
    EXPECT_FALSE(injector.Setup({&levels}));
    EXPECT_EQ(injector.GetInjectionObject<Fakes::LevelManager>(), &levels);
}
