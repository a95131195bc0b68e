#include "app/GameManager.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

class GameManagerTest : public Support::RuntimeFixture
{
};

TEST_F(GameManagerTest, StartsFromTheSavedProgress)
{
    std::ofstream(persistentPath / "save.json") << R"({"completedLevelsCount":4,"bombsCount":2})";
    auto& manager = MakeObject("Game").AddComponent<Managers::GameManager>();
    EXPECT_EQ(manager.DataManager(), nullptr);
    manager.LoadData();
    ASSERT_NE(manager.DataManager(), nullptr);
    EXPECT_EQ(manager.CurrentLvlId(), 4);
    EXPECT_EQ(manager.DataManager()->Data().BombsCount(), 2);
    manager.SetCurrentLvlId(9);
    EXPECT_EQ(manager.CurrentLvlId(), 9);
}

TEST_F(GameManagerTest, AFirstStartPlaysTheFirstLevel)
{
    auto& manager = MakeObject("Game").AddComponent<Managers::GameManager>();
    manager.LoadData();
    EXPECT_EQ(manager.CurrentLvlId(), 0);
    EXPECT_EQ(manager.DataManager()->Data().BombsCount(), 15);
}

} // namespace
