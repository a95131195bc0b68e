/*
 * Drives a ball selector through touches and checks both the selection it holds and the events it
 * raises. The fixture subscribes to three selector events and turns each into a text such as
 * "selected 0,1", so a test can compare the order and the cell of what happened. Balls are made on
 * demand by row and column and stay the same objects for the whole test. Tests that care only
 * about the last step clear the event list after their setup.
 */
#include "board/BallsSelector.h"
#include "board/BallController.h"
#include "board/BoardBuilder.h"
#include "engine/scene/GameObject.h"
#include "support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

namespace
{

using Model::BallType;

class BallsSelectorTest : public Support::RuntimeFixture
{
protected:
    BallsSelectorTest()
    {
        _connections.emplace_back(
            selector.OnBallSelected.Subscribe([this](auto* b) { Record("selected", b); }));
        _connections.emplace_back(selector.OnChainComplete.Subscribe([this](auto* b) { Record("loop", b); }));
        _connections.emplace_back(
            selector.OnBallDeselect.Subscribe([this](auto* b) { Record("deselect", b); }));
    }

    // The first call for a cell creates its ball and later calls return the same pointer. Setup
    // runs on each call, so asking again for a cell without a type turns its ball back to Red.
    Gameplay::BallController* At(int row, int column, BallType type = BallType::Red)
    {
        auto key = std::make_pair(row, column);
        auto it = _balls.find(key);
        if (it == _balls.end())
        {
            auto& object =
                Managers::BoardBuilder::MakeBallPrefab(50.0f).Instantiate(runtime, &runtime.canvas());
            it = _balls.emplace(key, object.GetComponent<Gameplay::BallController>()).first;
        }
        it->second->Setup(Model::BallData(type, "ball", {}, {}, 1, row, column));
        return it->second;
    }

    // Touches as the board does: only what the adjacency rule allows reaches Select.
    void Touch(Gameplay::BallController* ball)
    {
        if (selector.IsCanSelect(*ball))
        {
            selector.Select(ball);
        }
    }

    // Selects the top-left square clockwise from (0,0), one step short of closing it; its events are dropped.
    std::array<Gameplay::BallController*, 4> SelectSquare()
    {
        // Each cell is one step from the one before, so the adjacency rule lets all four through,
        // and the last, (1,0), is again beside (0,0).
        const std::array<Gameplay::BallController*, 4> square{At(0, 0), At(0, 1), At(1, 1), At(1, 0)};
        for (auto* ball : square)
        {
            Touch(ball);
        }
        events.clear();
        return square;
    }

    void Record(const char* what, Gameplay::BallController* ball)
    {
        const auto data = ball->BallData();
        events.push_back(std::string(what) + " " + std::to_string(data.Row()) + "," +
                         std::to_string(data.Column()));
    }

    // Turns "no selection yet" into an empty list, so tests can compare with plain vectors. A test
    // that must tell the two apart asks SelectedBalls itself.
    std::vector<Gameplay::BallController*> Selection() const
    {
        return selector.SelectedBalls().value_or(std::vector<Gameplay::BallController*>{});
    }

    Gameplay::BallsSelector selector;
    std::vector<std::string> events;

private:
    std::map<std::pair<int, int>, Gameplay::BallController*> _balls;
    // Declared after the selector and the event list and so destroyed before them, as the handlers
    // write to this fixture.
    std::vector<Engine::ScopedConnection> _connections;
};

TEST_F(BallsSelectorTest, OnlyOrthogonalNeighboursOfTheLastBallCanBeSelected)
{
    auto* start = At(2, 2);
    EXPECT_TRUE(selector.IsCanSelect(*At(5, 5))); // anything starts a selection
    selector.Select(start);
    struct Case
    {
        int row;
        int column;
        bool can;
    };
    const Case cases[] = {{3, 2, true},  {1, 2, true},  {2, 1, true},  {2, 3, true},  {3, 3, false},
                          {1, 1, false}, {3, 1, false}, {4, 2, false}, {2, 4, false}, {2, 2, false}};
    // Asking does not select, so each case is judged against (2,2): (3,2) is one row away and
    // allowed, (3,3) differs in both row and column and is refused.
    for (const Case& c : cases)
    {
        EXPECT_EQ(selector.IsCanSelect(*At(c.row, c.column)), c.can) << c.row << "," << c.column;
    }
}

TEST_F(BallsSelectorTest, ExtendsAndStepsBackWhenThePreviousBallIsTouched)
{
    auto* a = At(0, 0);
    auto* b = At(0, 1);
    auto* c = At(0, 2);
    Touch(a);
    Touch(b);
    Touch(c);
    Touch(c); // repeats on the last ball change nothing
    EXPECT_EQ(Selection(), (std::vector{a, b, c}));
    // b is the ball before the last, so touching it removes c instead of adding b twice. The event
    // names b, the ball touched, not c, which leaves.
    Touch(b);
    EXPECT_EQ(Selection(), (std::vector{a, b}));
    EXPECT_EQ(events,
              (std::vector<std::string>{"selected 0,0", "selected 0,1", "selected 0,2", "deselect 0,1"}));
}

TEST_F(BallsSelectorTest, ClosingASquareRaisesTheLoopAndKeepsTheSelection)
{
    const auto [a, b, c, d] = SelectSquare();
    // The first ball is beside the last one and already selected: this gives one loop event and no
    // fifth entry.
    Touch(a);
    EXPECT_EQ(events, (std::vector<std::string>{"loop 0,0"}));
    EXPECT_EQ(Selection(), (std::vector{a, b, c, d}));
    EXPECT_TRUE(selector.IsFirstSelected());
}

TEST_F(BallsSelectorTest, InALoopTheBallBeforeTheLastStillStepsBack)
{
    const auto [a, b, c, d] = SelectSquare();
    // c is also selected and beside the last ball, but its place just before d makes this a step
    // back and not a loop.
    Touch(c);
    EXPECT_EQ(events, (std::vector<std::string>{"deselect 1,1"}));
    EXPECT_EQ(Selection(), (std::vector{a, b, c}));
}

TEST_F(BallsSelectorTest, ASingleBallIsSwappedForANeighbourOfAnotherKind)
{
    auto* red = At(0, 0, BallType::Red);
    auto* blue = At(0, 1, BallType::Blue);
    Touch(red);
    events.clear();
    Touch(blue);
    // Both events carry the cell of the blue ball; the red one that drops out is not named.
    EXPECT_EQ(events, (std::vector<std::string>{"deselect 0,1", "selected 0,1"}));
    EXPECT_EQ(Selection(), (std::vector{blue}));
    // The new kind rules from now on.
    auto* blue2 = At(1, 1, BallType::Blue);
    Touch(blue2);
    EXPECT_EQ(Selection(), (std::vector{blue, blue2}));
}

TEST_F(BallsSelectorTest, TwoBallsIgnoreANeighbourOfAnotherKind)
{
    auto* a = At(0, 0, BallType::Red);
    auto* b = At(0, 1, BallType::Red);
    Touch(a);
    Touch(b);
    events.clear();
    // The green ball is beside b, so adjacency alone would admit it; with two balls selected its
    // kind rules it out and no swap happens.
    Touch(At(0, 2, BallType::Green));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Selection(), (std::vector{a, b}));
}

TEST_F(BallsSelectorTest, TheSelectionIsNothingBeforeTheFirstAndEmptyAfterComplete)
{
    EXPECT_FALSE(selector.SelectedBalls().has_value());
    EXPECT_FALSE(selector.IsFirstSelected());
    Touch(At(0, 0));
    Touch(At(1, 0));
    // The caller gets its own list: emptying it leaves the two selected balls in place.
    auto copy = *selector.SelectedBalls();
    copy.clear();
    EXPECT_EQ(selector.SelectedCount(), 2);
    selector.Complete();
    ASSERT_TRUE(selector.SelectedBalls().has_value());
    EXPECT_TRUE(selector.SelectedBalls()->empty());
    EXPECT_FALSE(selector.IsFirstSelected());
    // After Complete any ball starts a new selection.
    EXPECT_TRUE(selector.IsCanSelect(*At(5, 5)));
}

} // namespace
